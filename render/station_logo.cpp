// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/station_logo.h"

#include "core/prefs/station_details.h"

#include "core/files/safe_file.h"
#include "core/text/cp1252.h"
#include "core/text/file_name.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <optional>

#include <cmath>

namespace {

constexpr int kPageLogoDotsPerInch = 600;

LogoRead Problem(std::string why) {
    return {std::nullopt, std::move(why)};
}

bool AcceptedFormat(const QByteArray& format) {
    return format == "png" || format == "jpeg" || format == "jpg" || format == "svg";
}

std::string SizeText(const QSize& size) {
    return std::to_string(size.width()) + " \xD7 " + std::to_string(size.height()) + " pixels";
}

// The picture's size scaled to fit the bounds with its proportions kept. Pixels are never
// enlarged; a drawing (SVG) is drawn as large as the bounds allow, so it prints sharp.
QSize FittedSize(const QSize& own, int maxWidth, int maxHeight, bool drawing) {
    if (!drawing && own.width() <= maxWidth && own.height() <= maxHeight) return own;
    const double scale =
        std::min(static_cast<double>(maxWidth) / own.width(), static_cast<double>(maxHeight) / own.height());
    return QSize(std::max(1, static_cast<int>(std::lround(own.width() * scale))),
                 std::max(1, static_cast<int>(std::lround(own.height() * scale))));
}

// A link to something inside the drawing itself ("#id") or carried in the link ("data:").
bool LinksInside(QStringView link) {
    const QStringView trimmed = link.trimmed();
    return trimmed.startsWith(u'#') || trimmed.startsWith(u"data:", Qt::CaseInsensitive);
}

bool IsLinkAttribute(const QXmlStreamAttribute& attribute) {
    const QStringView name = attribute.qualifiedName();
    return name == u"href" || name.endsWith(u":href");
}

// The drawing with every link to another file taken out: an <image> that shows a file is left
// out whole, any other link to a file is dropped. Files a drawing links are never read, so that
// none (a FIFO, a device, a file too large) can hang the program; pictures carried inside the
// drawing are kept. Comments, processing instructions and the document type go too. Nothing when
// the drawing is not well-formed XML.
std::optional<QByteArray> DrawingWithoutLinkedFiles(const QByteArray& svg) {
    QXmlStreamReader reader(svg);
    reader.setNamespaceProcessing(false);
    QByteArray out;
    QXmlStreamWriter writer(&out);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument:
            writer.writeStartDocument();
            break;
        case QXmlStreamReader::EndDocument:
            writer.writeEndDocument();
            break;
        case QXmlStreamReader::StartElement: {
            const QXmlStreamAttributes attributes = reader.attributes();
            const bool showsFile = reader.qualifiedName().endsWith(u"image") &&
                                   std::any_of(attributes.begin(), attributes.end(), [](const auto& a) {
                                       return IsLinkAttribute(a) && !LinksInside(a.value());
                                   });
            if (showsFile) {
                reader.skipCurrentElement();
                break;
            }
            writer.writeStartElement(reader.qualifiedName().toString());
            for (const QXmlStreamAttribute& attribute : attributes)
                if (!IsLinkAttribute(attribute) || LinksInside(attribute.value()))
                    writer.writeAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
            break;
        }
        case QXmlStreamReader::EndElement:
            writer.writeEndElement();
            break;
        case QXmlStreamReader::Characters:
            if (reader.isCDATA())
                writer.writeCDATA(reader.text().toString());
            else
                writer.writeCharacters(reader.text().toString());
            break;
        default: // comments, processing instructions, the document type, entity references
            break;
        }
    }
    if (reader.hasError()) return std::nullopt;
    return out;
}

} // namespace

LogoRead ReadStationLogo(const std::string& path, int maxWidth, int maxHeight) {
    if (path.empty()) return {};
    const FileRead file = ReadFileSafely(FromFileName(path), static_cast<std::size_t>(kLogoMaxFileBytes));
    if (file.status == FileRead::Status::Missing) return Problem("the file does not exist");
    if (!file.ok()) return Problem(file.reason);
    if (file.bytes.empty()) return Problem("the file is empty");

    QByteArray bytes = QByteArray::fromStdString(file.bytes);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    if (QImageReader::imageFormat(&buffer) == "svg") {
        std::optional<QByteArray> drawing = DrawingWithoutLinkedFiles(bytes);
        if (!drawing) return Problem("the picture cannot be read (it is not well-formed)");
        buffer.close();
        bytes = *drawing;
        buffer.setBuffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
    }
    QImageReader reader(&buffer);
    if (!AcceptedFormat(reader.format())) return Problem("it is not a PNG, JPEG or SVG picture");
    const QSize own = reader.size();
    if (!own.isValid() || own.isEmpty()) return Problem("the picture cannot be read");
    // A picture that is decoded whole before it is scaled must fit in memory first.
    // (JPEG is decoded at a fraction of its size, a drawing at the size it is drawn; a PNG is
    // decoded whole and scaled afterwards.)
    const bool decodesScaled = reader.format() != "png";
    if (!decodesScaled && static_cast<long long>(own.width()) * own.height() > kLogoMaxDecodedPixels)
        return Problem("the picture is too large (" + SizeText(own) + ")");

    const QSize drawn = FittedSize(own, maxWidth, maxHeight, reader.format() == "svg");
    if (drawn != own) reader.setScaledSize(drawn);
    QImage image = reader.read();
    if (image.isNull())
        return Problem("the picture cannot be read (" + ToShownCp1252(reader.errorString()) + ")");
    if (image.size() != drawn) image = image.scaled(drawn, Qt::KeepAspectRatio, Qt::SmoothTransformation);

    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    // Stored without compression: the bytes live only until the page is drawn, and the PDF
    // compresses the picture itself.
    if (!image.save(&out, "PNG", 100)) return Problem("the picture cannot be converted");
    return {StationLogo{png.toStdString(), image.width(), image.height()}, {}};
}

LogoRead ReadLogoForPage(const std::string& path) {
    const auto dots = [](float inches) {
        return static_cast<int>(std::lround(inches * kPageLogoDotsPerInch));
    };
    return ReadStationLogo(path, dots(kLogoSpace.right - kLogoSpace.left),
                           dots(kLogoSpace.bottom - kLogoSpace.top));
}

StationForPage LoadStationForPage(const std::string& settingsFile) {
    const StationDetails details = LoadStationDetails(settingsFile);
    StationForPage station;
    station.page.footerFields = FooterFields(details);
    LogoRead logo = ReadLogoForPage(details.logo);
    station.page.logo = std::move(logo.logo);
    station.logoFile = details.logo;
    station.logoProblem = logo.problem;
    return station;
}

QString LogoLeftOutLine(const StationForPage& station) {
    return QStringLiteral("the logo ") + FromFileName(station.logoFile) + QStringLiteral(" is left out: ") +
           FromCp1252(station.logoProblem);
}
