// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/page_render.h"

#include "core/text/cp1252.h"
#include "render/page_fonts.h"

#include <QBuffer>
#include <QColor>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace {

constexpr double kPointsPerInch = 72.0;

QColor ColourOf(PageColour colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

// Draws one recorded operation; holds the scale from inches to painter units.
class OperationPainter {
  public:
    OperationPainter(QPainter& painter, double dotsPerInch) : painter_(painter), dpi_(dotsPerInch) {}

    void operator()(const PageRect& rect) const {
        const QRectF area(At(rect.left, rect.top), At(rect.right, rect.bottom));
        painter_.fillRect(area.normalized(), ColourOf(rect.fill));
        if (rect.width < 0) return;
        painter_.setPen(PenFor(rect.width, rect.line));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawRect(area.normalized());
    }

    void operator()(const PageLine& line) const {
        if (line.width < 0) return;
        painter_.setPen(PenFor(line.width, line.colour));
        painter_.drawLine(At(line.x1, line.y1), At(line.x2, line.y2));
    }

    void operator()(const PageText& text) const {
        if (text.font.points <= 0 || text.text.empty()) return;
        const QFont& font = FontFor(text.font);
        const QString line = FromCp1252(text.text);
        QPointF baseline = At(text.x, text.y);
        if (text.align != TextAlign::Left) { // a left-aligned text needs no measuring
            const double advance = AdvanceOf(text, font, line);
            baseline.rx() -= text.align == TextAlign::Centre ? advance / 2 : advance;
        }
        painter_.setFont(font);
        painter_.setPen(Qt::black);
        painter_.drawText(baseline, line);
    }

    void operator()(const PageImage& picture) const {
        QImage image;
        if (!image.loadFromData(reinterpret_cast<const uchar*>(picture.encoded.data()),
                                static_cast<int>(picture.encoded.size())))
            return;
        // A logo keeps its sharp edges: the PDF stores it without lossy compression.
        painter_.setRenderHint(QPainter::LosslessImageRendering);
        painter_.drawImage(
            QRectF(At(picture.left, picture.top), At(picture.right, picture.bottom)).normalized(), image);
    }

  private:
    QPointF At(float x, float y) const { return QPointF(x * dpi_, y * dpi_); }

    // The width of a text in its font, remembered on each thread: a page sets the same amounts,
    // percentages and labels many times over, a batch the same labels on every page, and each
    // measurement shapes the text afresh.
    double AdvanceOf(const PageText& text, const QFont& font, const QString& line) const {
        thread_local std::unordered_map<std::string, double> widths;
        std::string key = text.font.face;
        const auto append = [&key](const auto& value) {
            key.append(reinterpret_cast<const char*>(&value), sizeof value);
        };
        append(text.font.points);
        append(text.font.style);
        append(dpi_);
        append(painter_.device()->logicalDpiY());
        key += text.text;
        if (const auto known = widths.find(key); known != widths.end()) return known->second;
        if (widths.size() >= 1024) widths.clear(); // a bounded memory for batches of any size
        return widths[key] = QFontMetricsF(font, painter_.device()).horizontalAdvance(line);
    }

    // One Qt font for each page font: a page draws a hundred texts in a handful of fonts, and Qt
    // looks a new font object up in its font database again.
    const QFont& FontFor(const PageFont& pageFont) const {
        for (const auto& [known, font] : fonts_)
            if (known == pageFont) return font;
        return fonts_
            .emplace_back(pageFont,
                          QtFontFor(pageFont, dpi_ / kPointsPerInch, painter_.device()->logicalDpiY()))
            .second;
    }

    // Width in points; 0 is the device's thinnest line (a cosmetic pen).
    QPen PenFor(float width, PageColour colour) const {
        QPen pen(ColourOf(colour));
        pen.setWidthF(width * dpi_ / kPointsPerInch);
        pen.setCapStyle(Qt::SquareCap);
        pen.setJoinStyle(Qt::MiterJoin);
        return pen;
    }

    QPainter& painter_;
    double dpi_;
    mutable std::vector<std::pair<PageFont, QFont>> fonts_;
};

} // namespace

void PaintPage(const PageRecord& page, QPainter& painter, double dotsPerInch, size_t pageIndex) {
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const OperationPainter paintOne(painter, dotsPerInch);
    for (const PageOperation& operation : PageOperations(page, pageIndex))
        std::visit(paintOne, operation);
    painter.restore();
}

QImage RenderPageImage(const PageRecord& page, double dotsPerInch, size_t pageIndex) {
    const int width = static_cast<int>(std::ceil(kPageWidthInches * dotsPerInch));
    const int height = static_cast<int>(std::ceil(kPageHeightInches * dotsPerInch));
    QImage image(width, height, QImage::Format_RGB32);
    const int dotsPerMetre = static_cast<int>(std::lround(dotsPerInch / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintPage(page, painter, dotsPerInch, pageIndex);
    return image;
}

namespace {

// Qt's PDF fonts map each drawn glyph back to the first character that the font draws with it. Qt
// draws a tab with the space glyph, so the space glyph is mapped back to the tab, and text copied
// or searched in the PDF has tabs for its spaces. The maps (ToUnicode CMaps) are written
// uncompressed; the tab is put right in them byte for byte, so that no offset in the file moves.
// No page text draws a tab of its own, so every glyph mapped to the tab is the space glyph.
void MapSpaceGlyphBackToSpace(QByteArray& pdf) {
    static const QByteArray tab = QByteArrayLiteral("<0009>"), space = QByteArrayLiteral("<0020>");
    qsizetype at = 0;
    while ((at = pdf.indexOf("begincmap", at)) >= 0) {
        const qsizetype end = pdf.indexOf("endcmap", at);
        if (end < 0) return;
        // Line by line: "<first> <last> [<char> ...]" (a range given char by char), "<first> <last>
        // <char>" (a range counting up from one char) or "<glyph> <char>" (a single glyph). Only the
        // chars are changed, never the glyph numbers before them.
        for (qsizetype line = at; line < end;) {
            qsizetype next = pdf.indexOf('\n', line);
            if (next < 0 || next > end) next = end;
            const QByteArray text = pdf.mid(line, next - line).trimmed();
            const qsizetype bracket = pdf.indexOf('[', line);
            if (bracket >= 0 && bracket < next) {
                for (qsizetype i = pdf.indexOf(tab, bracket); i >= 0 && i < next; i = pdf.indexOf(tab, i + 1))
                    pdf.replace(i, tab.size(), space);
            } else if (text.endsWith(tab) && (text.count('<') == 2 || text.left(6) == text.mid(7, 6))) {
                const qsizetype i = pdf.lastIndexOf(tab, next);
                if (i >= line) pdf.replace(i, tab.size(), space);
            }
            line = next + 1;
        }
        at = end;
    }
}

// A PDF text string: UTF-16 big-endian with its byte-order mark, in hexadecimal.
QByteArray PdfTextString(const QString& text) {
    QByteArray utf16 = QByteArrayLiteral("\xFE\xFF");
    for (const QChar ch : text) {
        utf16.append(static_cast<char>(ch.unicode() >> 8));
        utf16.append(static_cast<char>(ch.unicode() & 0xFF));
    }
    return '<' + utf16.toHex().toUpper() + '>';
}

// The number after `key` (e.g. "/Size ") in `text` from `from` on; -1 when there is none.
qsizetype NumberAfter(const QByteArray& text, const QByteArray& key, qsizetype from) {
    const qsizetype at = text.indexOf(key, from);
    if (at < 0) return -1;
    qsizetype end = at + key.size();
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
        ++end;
    bool ok = false;
    const qsizetype number = text.mid(at + key.size(), end - at - key.size()).toLongLong(&ok);
    return ok ? number : -1;
}

// Qt's PDF writer has no author: the document information is given again with it, as an update
// appended to the file (a new information object, its cross-reference section and a trailer that
// points back to Qt's), so that no offset in the file moves. Left as it is when Qt's trailer is
// not as expected.
void AddAuthor(QByteArray& pdf, const QString& author) {
    const qsizetype trailer = pdf.lastIndexOf("trailer");
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    if (trailer < 0 || startxref < trailer) return;
    const qsizetype size = NumberAfter(pdf, "/Size ", trailer);
    const qsizetype info = NumberAfter(pdf, "/Info ", trailer);
    const qsizetype root = NumberAfter(pdf, "/Root ", trailer);
    const qsizetype previous = NumberAfter(pdf, "startxref\n", startxref);
    if (size < 1 || info < 1 || root < 1 || previous < 0) return;
    const QByteArray header = QByteArray::number(info) + " 0 obj\n";
    qsizetype object = pdf.indexOf("\n" + header);
    if (object < 0) return;
    object += 1 + header.size();
    const qsizetype open = pdf.indexOf("<<", object), end = pdf.indexOf("endobj", object);
    if (open < 0 || end < open) return;
    const QByteArray fields = pdf.mid(open + 2, end - open - 2).trimmed(); // "... >>"
    if (!fields.endsWith(">>")) return;
    const qsizetype newObject = pdf.size();
    pdf += QByteArray::number(size) + " 0 obj\n<<\n/Author " + PdfTextString(author) + "\n" + fields +
           "\nendobj\n";
    const qsizetype xref = pdf.size();
    pdf += "xref\n" + QByteArray::number(size) + " 1\n" +
           QByteArray::number(newObject).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<<\n/Size " + QByteArray::number(size + 1) + "\n/Info " + QByteArray::number(size) +
           " 0 R\n/Root " + QByteArray::number(root) + " 0 R\n/Prev " + QByteArray::number(previous) +
           "\n>>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
}

void SetLetterPage(QPagedPaintDevice& device) {
    // The page is drawn for US Letter portrait from the paper's corner.
    device.setPageLayout(
        QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
}

} // namespace

std::optional<QByteArray> ProposalPdfBytes(const PageRecord& page) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        SetLetterPage(writer);
        writer.setTitle(FromCp1252(page.info.title.empty() ? page.title : page.info.title));
        writer.setCreator(QStringLiteral("Quillmark"));
        QPainter painter;
        if (!painter.begin(&writer)) return std::nullopt;
        for (size_t index = 0; index < PageCount(page); ++index) {
            if (index > 0 && !writer.newPage()) return std::nullopt;
            PaintPage(page, painter, writer.resolution(), index);
        }
        if (!painter.end()) return std::nullopt;
    }
    MapSpaceGlyphBackToSpace(bytes);
    if (!page.info.author.empty()) AddAuthor(bytes, FromCp1252(page.info.author));
    return bytes;
}

FileResult WriteProposalPdf(const PageRecord& page, const QString& path, PendingFolderSyncs* later) {
    // The page is made whole in memory first, then written by the program's safe writer, so a
    // failed write never leaves half a PDF in place of the one that was there.
    const std::optional<QByteArray> bytes = ProposalPdfBytes(page);
    if (!bytes) return FileResult::Failed("the page could not be drawn");
    return WriteFileAtomically(path, std::string_view(bytes->constData(), static_cast<size_t>(bytes->size())),
                               later);
}
