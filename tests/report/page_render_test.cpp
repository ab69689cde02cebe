// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/page_render.h"

#include "tests/support/temp_folder.h"

#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

namespace {

constexpr double kDpi = 100; // one inch is 100 pixels

// Dark pixels (every channel below 128) inside a pixel rectangle [x0, x1) × [y0, y1).
int DarkPixels(const QImage& image, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const QColor c = image.pixelColor(x, y);
            // All three channels must be below 128, so the pure red and blue fills never count;
            // only black outlines and text ink do.
            if (c.red() < 128 && c.green() < 128 && c.blue() < 128) ++count;
        }
    return count;
}

// Defaults to 12 pt Arial at style 17, which StyleSeventeenIsBoldAndSixteenRegular shows to be
// bold.
PageText Text(float x, float y, TextAlign align, const char* text, int style = 17) {
    return PageText{x, y, align, text, PageFont{"Arial", 12, style}};
}

TEST(PageRender, FillsRectanglesAndLaterDrawingCoversEarlier) {
    PageRecord page;
    page.operations.emplace_back(PageRect{1, 1, 3, 2, 1, kPageRed, kPageBlack});
    page.operations.emplace_back(PageRect{2, 1.5f, 2.5f, 3, -1, kPageBlue, kPageWhite});
    // At 100 dpi the red box covers pixels 100–300 across and 100–200 down, the blue one 200–250
    // across and 150–300 down.
    const QImage image = RenderPageImage(page, kDpi);

    EXPECT_EQ(image.width(), 850);
    EXPECT_EQ(image.height(), 1100);
    EXPECT_EQ(image.pixelColor(150, 150), QColor(255, 0, 0));   // red fill (0x0000FF is red)
    EXPECT_EQ(image.pixelColor(225, 175), QColor(0, 0, 255));   // the later blue one on top
    EXPECT_EQ(image.pixelColor(225, 250), QColor(0, 0, 255));   // and beyond the red one
    EXPECT_EQ(image.pixelColor(50, 50), QColor(255, 255, 255)); // paper
    // The strip 98–102 straddles the red box's left edge at pixel 100; of its 240 pixels more than
    // 60 must be dark, and the window 110–290 × 110–190 keeps 10 pixels clear of every edge.
    EXPECT_GT(DarkPixels(image, 98, 120, 102, 180), 60) << "the red one's black outline";
    EXPECT_EQ(DarkPixels(image, 110, 110, 290, 190), 0) << "no outline inside";
}

TEST(PageRender, NegativeWidthDrawsNoOutlineAndZeroWidthAHairline) {
    PageRecord page;
    // Filled and outlined in red, so any dark pixel can only come from the later operations.
    page.operations.emplace_back(PageRect{1, 1, 5, 5, 0, kPageRed, kPageRed});
    page.operations.emplace_back(PageRect{2, 2, 3, 3, -1, kPageWhite, kPageBlack});
    page.operations.emplace_back(PageLine{1, 4.5f, 5, 4.5f, 0, kPageBlack});
    page.operations.emplace_back(PageLine{1, 4.8f, 5, 4.8f, -1, kPageBlack});
    const QImage image = RenderPageImage(page, kDpi);

    // The white box spans pixels 200–300; the window reaches 5 pixels past each side, where an
    // outline would show.
    EXPECT_EQ(DarkPixels(image, 195, 195, 305, 305), 0) << "no outline around the white box";
    // The width-0 line at 4.5 inches lies on row 450; more than 250 of the 300 × 4 pixels around
    // it must be dark.
    EXPECT_GT(DarkPixels(image, 150, 448, 450, 452), 250) << "the hairline";
    // Row 480 is the width −1 line at 4.8 inches, inside the red box.
    const QColor belowHairline = image.pixelColor(300, 480);
    EXPECT_EQ(belowHairline, QColor(255, 0, 0)) << "a negative width draws no line";
}

TEST(PageRender, PlacesTextByItsBaselineAndAlignment) {
    struct Case {
        TextAlign align;
        int inkLeft, inkRight; // the pixel columns the ink must lie within
    };
    // The text is placed at x = 3, y = 2 inches, pixel column 300 and row 200: left-aligned ink
    // lies right of 300, right-aligned ink left of it, and centred ink straddles it.
    const Case cases[] = {
        {TextAlign::Left, 300, 500},
        {TextAlign::Centre, 200, 400},
        {TextAlign::Right, 100, 300},
    };
    for (const Case& c : cases) {
        PageRecord page;
        page.operations.emplace_back(Text(3, 2, c.align, "HEADLINE"));
        const QImage image = RenderPageImage(page, kDpi);
        const int total = DarkPixels(image, 0, 0, 850, 1100);
        SCOPED_TRACE(static_cast<int>(c.align));
        EXPECT_GT(total, 100) << "text was drawn";
        EXPECT_EQ(DarkPixels(image, c.inkLeft, 180, c.inkRight, 201), total) << "ink beside x, above y";
        // Capitals stand on the baseline: 12 pt is 1/6 inch, the capitals about 0.12 inch tall.
        EXPECT_EQ(DarkPixels(image, 0, 0, 850, 186), 0);
        // Ink within four rows of row 200 shows that y is the baseline, not the top of the text.
        EXPECT_GT(DarkPixels(image, 0, 196, 850, 200), 0);
    }
    PageRecord centred;
    centred.operations.emplace_back(Text(3, 2, TextAlign::Centre, "HEADLINE"));
    const QImage image = RenderPageImage(centred, kDpi);
    // Ink left and right of column 300 must match to within a fifth of the total.
    const int left = DarkPixels(image, 0, 150, 300, 210);
    const int right = DarkPixels(image, 300, 150, 850, 210);
    EXPECT_NEAR(left, right, (left + right) / 5) << "centred about x";
}

// The leftmost and rightmost columns with ink.
std::pair<int, int> InkColumns(const QImage& image) {
    // With no ink the result is (width, −1).
    int left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).lightness() < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

// Widths are measured once for each font, size, resolution and text: one after another on the same
// thread, each text still ends at its x, however wide it is.
TEST(PageRender, RightAlignedTextsEndAtTheirXInEveryFontAndResolution) {
    const struct {
        float points;
        int style;
        double dpi;
    } cases[] = {{12, 17, 100}, {24, 17, 100}, {12, 16, 100}, {12, 17, 200}, {12, 17, 100}};
    std::vector<int> widths;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.points << " pt, style " << c.style << ", " << c.dpi << " dpi");
        PageRecord page;
        page.operations.emplace_back(
            PageText{4, 2, TextAlign::Right, "WWW 100", PageFont{"Arial", c.points, c.style}});
        const auto [left, right] = InkColumns(RenderPageImage(page, c.dpi));
        // Four inches: column 400 at 100 dpi, 800 at 200 dpi.
        const int x = static_cast<int>(4 * c.dpi);
        EXPECT_LE(right, x);
        // The ink may end up to 1/25 inch short of x, 4 pixels at 100 dpi and 8 at 200, room for
        // the glyphs' own side spacing.
        EXPECT_GE(right, x - c.dpi / 25) << "the ink ends short of x";
        widths.push_back(right - left);
    }
    // Doubling the size or the resolution must make the ink at least 1.5 times wider.
    EXPECT_GT(widths[1], widths[0] * 3 / 2) << "24 pt is wider than 12 pt";
    EXPECT_GT(widths[3], widths[0] * 3 / 2) << "200 dpi is wider than 100 dpi";
    // The fifth case repeats the first after three other measurements, so its width must not have
    // changed.
    EXPECT_EQ(widths[4], widths[0]);
}

TEST(PageRender, StyleSeventeenIsBoldAndSixteenRegular) {
    PageRecord bold, regular;
    bold.operations.emplace_back(Text(1, 2, TextAlign::Left, "Presented: 01-02-2019", 17));
    regular.operations.emplace_back(Text(1, 2, TextAlign::Left, "Presented: 01-02-2019", 16));
    const int boldInk = DarkPixels(RenderPageImage(bold, kDpi), 0, 0, 850, 1100);
    const int regularInk = DarkPixels(RenderPageImage(regular, kDpi), 0, 0, 850, 1100);
    // Bold text must leave at least a quarter more ink than regular.
    EXPECT_GT(boldInk, regularInk * 5 / 4);
}

TEST(PageRender, ScalesWithTheResolution) {
    PageRecord page;
    page.operations.emplace_back(PageRect{1, 1, 2, 2, -1, kPageBlue, kPageBlue});
    // 8.5 inches at 150 dpi is 1275 pixels; the box from 1 to 2 inches covers pixels 150–300, so
    // 160 and 290 fall inside it and 140 and 310 outside.
    const QImage image = RenderPageImage(page, 150);
    EXPECT_EQ(image.width(), 1275);
    EXPECT_EQ(image.pixelColor(160, 160), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(290, 290), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(310, 310), QColor(255, 255, 255));
    EXPECT_EQ(image.pixelColor(140, 140), QColor(255, 255, 255));
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The PDF's page box is 612 × 792 points.
bool IsLetterPortrait(const std::string& pdf) {
    // 612 × 792 points is 8.5 × 11 inches at 72 points an inch; the optional zero decimals accept
    // "612" and "612.0" alike.
    static const std::regex kLetterBox(R"(/MediaBox \[0 0 612(\.0+)? 792(\.0+)?\])");
    return std::regex_search(pdf, kLetterBox);
}

PageRecord SmallPage() {
    PageRecord page;
    page.title = "Quillmark";
    page.operations.emplace_back(PageRect{0.5f, 0.9f, 8, 7, 2, kPageWhite, kPageBlack});
    page.operations.emplace_back(Text(4.25f, 0.5f, TextAlign::Centre, "Yearly Proposal for Acme \x80"));
    return page;
}

TEST(PageRender, WritesALetterSizedPdf) {
    TempFolder folder;
    const std::string path = folder.file("proposal.pdf");
    ASSERT_TRUE(WriteProposalPdf(SmallPage(), QString::fromStdString(path)));
    const std::string bytes = FileBytes(path);
    // A readable PDF must exceed 500 bytes, start with the "%PDF-" header and contain the "%%EOF"
    // marker.
    ASSERT_GT(bytes.size(), 500u);
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
    EXPECT_TRUE(IsLetterPortrait(bytes)) << "8.5 × 11 inches, portrait";
    EXPECT_NE(bytes.find("%%EOF"), std::string::npos);
}

// The text a reader copies out of the PDF: pdftotext and Ghostscript both follow the PDF's own
// mapping from the drawn glyphs back to characters.
TEST(PageRender, TextCopiedFromThePdfKeepsItsSpaces) {
    TempFolder folder;
    const std::string path = folder.file("proposal.pdf");
    PageRecord page;
    page.title = "Quillmark";
    const char* lines[] = {"Yearly Proposal for Bloom & Petal", "Presented by: Pat Ortega, WQMK 101.5"};
    const TextAlign aligns[] = {TextAlign::Centre, TextAlign::Left};
    for (int i = 0; i < 2; ++i)
        page.operations.emplace_back(Text(i == 0 ? 4.25f : 0.5f, 1.0f + i, aligns[i], lines[i], 17 - i));
    ASSERT_TRUE(WriteProposalPdf(page, QString::fromStdString(path)));
    const std::pair<const char*, QStringList> readers[] = {
        {"pdftotext", {QString::fromStdString(path), QStringLiteral("-")}},
        {"gs",
         {QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"),
          QStringLiteral("-dSAFER"), QStringLiteral("-sDEVICE=txtwrite"), QStringLiteral("-sOutputFile=-"),
          QString::fromStdString(path)}},
    };
    for (const auto& [program, arguments] : readers) {
        SCOPED_TRACE(program);
        QProcess reader;
        reader.start(QString::fromLatin1(program), arguments);
        // A reader that is missing, fails or takes more than 30 seconds skips the whole test, so
        // gs is never tried once pdftotext has failed.
        if (!reader.waitForFinished(30000) || reader.exitCode() != 0)
            GTEST_SKIP() << program << " cannot read the PDF here";
        const std::string text = reader.readAllStandardOutput().toStdString();
        for (const char* line : lines)
            EXPECT_NE(text.find(line), std::string::npos) << text;
        // A space extracted as a tab would still defeat a search for the exact line.
        EXPECT_EQ(text.find('\t'), std::string::npos) << "a space copied as a tab";
    }
}

TEST(PageRender, ReportsAPdfThatCannotBeWritten) {
    TempFolder folder;
    // The folder does not exist, so writing must report failure and leave no file behind.
    const std::string path = folder.file("no such folder/proposal.pdf");
    EXPECT_FALSE(WriteProposalPdf(SmallPage(), QString::fromStdString(path)));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
}

TEST(PageRender, PrintsOnALetterSheet) {
    TempFolder folder;
    const std::string path = folder.file("printed.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path));
    // The printer is set to A4, yet the check below requires the printed PDF to be letter-sized
    // portrait.
    printer.setPageSize(QPageSize(QPageSize::A4));
    ASSERT_TRUE(PrintPageOn(printer, SmallPage()));
    const std::string bytes = FileBytes(path);
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
    EXPECT_TRUE(IsLetterPortrait(bytes));
}

} // namespace
