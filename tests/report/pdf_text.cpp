// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/report/pdf_text.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

namespace {

// Runs a program and returns everything it wrote to standard output. An empty string stands for
// every kind of failure, so a caller cannot tell a failed run from a program that printed nothing.
// The wait is capped at 30000 ms.
std::string Output(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // A timeout, a crash or a nonzero exit code all give the empty result. Output is read only
    // once the process has ended, and standard error is never looked at.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput().toStdString();
}

} // namespace

std::string PdfText(const QString& pdfFile) {
    // With "-" as the output file, pdftotext writes to standard output. "-layout" keeps the
    // columns where they stand on the page.
    return Output(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfFile, QStringLiteral("-")});
}

std::string PdfInfo(const QString& pdfFile) {
    std::string kept;
    // A failed pdfinfo run gives an empty string here, so the loop never runs and the result is
    // empty.
    const std::string info = Output(QStringLiteral("pdfinfo"), {pdfFile});
    size_t start = 0;
    // The loop walks the output one line at a time. A last line with no newline is still taken,
    // because substr with npos runs to the end, and then the loop stops.
    while (start < info.size()) {
        const size_t end = info.find('\n', start);
        const std::string line =
            info.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // rfind with a start of 0 only looks at position 0, so it is a prefix test. Kept lines
        // stay in pdfinfo's order, and each ends with "\n" so a test can compare the result to a
        // fixed string.
        if (line.rfind("Pages:", 0) == 0 || line.rfind("Page size:", 0) == 0) kept += line + "\n";
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return kept;
}

// pdfinfo is run here directly, not through Output, because a run that wrote anything to standard
// error must also count as a failure. "-enc UTF-8" asks for the values in UTF-8.
std::string PdfProperties(const QString& pdfFile) {
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdfFile});
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0 || !process.readAllStandardError().isEmpty())
        return {};
    std::string kept;
    // Each kept line is rebuilt as the key with its colon, one space, and the value with its
    // padding trimmed. For example, "Title:     Yearly Proposal" becomes "Title: Yearly Proposal".
    // The empty piece after the last newline matches no prefix.
    for (const QByteArray& line : process.readAllStandardOutput().split('\n'))
        if (line.startsWith("Title:") || line.startsWith("Author:") || line.startsWith("Creator:"))
            kept += line.left(line.indexOf(':') + 1).toStdString() + " " +
                    line.mid(line.indexOf(':') + 1).trimmed().toStdString() + "\n";
    return kept;
}

QImage PdfPicture(const QString& pdfFile, int dotsPerInch) {
    // The temporary folder and the picture in it are removed when this function returns, after
    // QImage has read the file.
    QTemporaryDir folder;
    const QString prefix = folder.filePath(QStringLiteral("page"));
    QProcess process;
    process.setStandardErrorFile(QProcess::nullDevice());
    // "-singlefile" draws only the first page and names the file as the prefix plus ".pgm", with
    // no page number. "-gray" is what makes the output a PGM.
    process.start(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-r"), QString::number(dotsPerInch), QStringLiteral("-gray"),
                   QStringLiteral("-singlefile"), pdfFile, prefix});
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
    // A missing file gives a null QImage, and converting it stays null.
    return QImage(prefix + QStringLiteral(".pgm")).convertToFormat(QImage::Format_Grayscale8);
}

// Returns the mean absolute difference per pixel. For example, 2x1 pictures with bytes {10,200}
// and {20,190} give (10+10)/2 = 5. A null first picture, or pictures of different sizes, give 255,
// the largest mean possible.
double MeanDifference(const QImage& a, const QImage& b) {
    if (a.isNull() || a.size() != b.size()) return 255;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar* rowA = a.constScanLine(y);
        // One byte is read per pixel, so both pictures must be Format_Grayscale8, as PdfPicture
        // returns them. The pictures are read by scan line because rows may be padded.
        const uchar* rowB = b.constScanLine(y);
        for (int x = 0; x < a.width(); ++x)
            sum += rowA[x] > rowB[x] ? rowA[x] - rowB[x] : rowB[x] - rowA[x];
    }
    return sum / (static_cast<double>(a.width()) * a.height());
}

std::vector<PdfWord> PdfWords(const QString& pdfFile) {
    // "-bbox" wraps each word in a <word> element that carries its box, and "-f 1 -l 1" limits the
    // output to the first page.
    const QString page = QString::fromStdString(
        Output(QStringLiteral("pdftotext"),
               {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                QStringLiteral("1"), pdfFile, QStringLiteral("-")}));
    // The pattern needs the attributes in the order xMin, yMin, xMax, yMax, with values made only
    // of digits and dots. Any element that differs is skipped without notice. Being static, the
    // pattern is compiled once.
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<PdfWord> words;
    for (const QRegularExpressionMatch& m : word.globalMatch(page)) {
        QString text = m.captured(5);
        // "&amp;" is replaced last, so "&amp;lt;" becomes "&lt;" rather than "<".
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&#39;"), QStringLiteral("'"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        // Captures 1 to 4 fill the box in the struct's field order, right after the text.
        words.push_back({text.toStdString(), m.captured(1).toDouble(), m.captured(2).toDouble(),
                         m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return words;
}
