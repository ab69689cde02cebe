// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/rtf/shown_document.h"

#include "core/rtf/rtf_to_html.h"

#include <QTextBlock>
#include <ostream>

// Runs the RTF through RtfToHtml and lets QTextDocument parse the HTML, so tests check what Qt
// would actually display rather than the HTML string; the caller owns the returned document.
std::unique_ptr<QTextDocument> Show(std::string_view rtf) {
    auto document = std::make_unique<QTextDocument>();
    document->setHtml(RtfToHtml(rtf));
    return document;
}

// Collects one entry per text block in document order; an empty document still holds one empty
// block, so it yields a single empty string.
QStringList Paragraphs(const QTextDocument& document) {
    QStringList paragraphs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        paragraphs << block.text();
    return paragraphs;
}

// Joins blocks with '\n', so "{\rtf1 a\par b}" becomes "a\nb" (with a trailing empty block adding
// a final '\n').
QString ShownText(std::string_view rtf) {
    return Paragraphs(*Show(rtf)).join(u'\n');
}

// Finds the first fragment whose own text contains the searched text; text split across fragments
// of different formats is not found and gives std::nullopt.
std::optional<Look> LookOf(const QTextDocument& document, const QString& text) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.text().contains(text)) continue;
            const QTextCharFormat format = fragment.charFormat();
            Look look;
            // Weights at or above QFont::Bold count as bold.
            look.bold = format.fontWeight() >= QFont::Bold;
            look.italic = format.fontItalic();
            look.underline = format.fontUnderline();
            look.points = format.fontPointSize();
            // The colour stays empty when no foreground brush is set, so an unset colour reads
            // differently from an explicit one.
            if (format.foreground().style() != Qt::NoBrush) look.colour = format.foreground().color().name();
            return look;
        }
    }
    return std::nullopt;
}

// Keeps ASCII 0x20 to 0x7E as is and writes every other UTF-16 unit as <U+hex>, e.g. 'é' becomes
// <U+E9> and '\n' becomes <U+A>, so failure messages stay readable.
std::string Printable(const QString& text) {
    std::string out;
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
            out += static_cast<char>(c.unicode());
        else
            out += "<U+" + QString::number(c.unicode(), 16).toUpper().toStdString() + ">";
    }
    return out;
}

// Lets gtest print a Look in assertion messages as, e.g., "bold 14pt colour '#c80000'".
std::ostream& operator<<(std::ostream& out, const Look& look) {
    return out << (look.bold ? "bold " : "") << (look.italic ? "italic " : "")
               << (look.underline ? "underline " : "") << look.points << "pt colour '"
               << look.colour.toStdString() << "'";
}
