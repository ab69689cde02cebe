// SPDX-License-Identifier: GPL-3.0-or-later
// The station on the page: the logo read within its limits and placed in its space at the top
// left, clear of the headline; the footer line with the set details, fitted to the page.
#include "core/report/page_text_width.h"
#include "core/report/proposal.h"
#include "render/station_logo.h"
#include "tests/report/page_capture.h"
#include "tests/report/proposal_fixture.h"
#include "tests/support/temp_folder.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

namespace {

// Encodes the image in the named Qt image format into memory and returns the bytes, as a logo file
// on disk would hold them.
std::string Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

// Fills the whole image with 200,0,200, the same colour the test drawing uses as #c800c8.
QImage Filled(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(200, 0, 200));
    return image;
}

// Bitwise CRC-32 with the reflected polynomial 0xEDB88320, the checksum PNG chunks carry; the
// forged header needs it so the reader meets a valid chunk and can judge it by its size alone. "0u
// - (crc & 1u)" is all ones when the low bit is set and zero otherwise, so the polynomial is
// applied only then. For an empty string the result is ~0xFFFFFFFF, that is 0.
std::uint32_t Crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The 8-byte signature and the header of a PNG that says it is width × height pixels, followed
// by too little data: a reader that trusted the header would try to find gigabytes.
std::string PngHeaderOnly(std::uint32_t width, std::uint32_t height) {
    const std::string real = Encoded(Filled(1, 1), "png");
    // 33 bytes: the 8-byte signature, the 4-byte length, the 4-byte chunk type, 13 bytes of IHDR
    // data and the 4-byte CRC.
    std::string header = real.substr(0, 33); // signature, IHDR length, type, data and CRC
    // Writes the value big-endian, most significant byte first, as PNG stores its numbers.
    auto put = [&header](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            header[at + i] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
    };
    // Width sits at offset 16 (8 + 4 + 4) and height right after it at 20.
    put(16, width);
    put(20, height);
    // The CRC covers the chunk type and its data, 4 + 13 = 17 bytes from offset 12, and is stored
    // at 29 right after them.
    put(29, Crc32(header.substr(12, 17)));
    // The rest of the real 1 × 1 file follows, so far less data comes than the header promises.
    return header + real.substr(33);
}

// Whatever width and height it claims, the drawing keeps a 300 by 100 viewBox, so its proportions
// are always 3:1.
std::string Svg(const std::string& width, const std::string& height) {
    return "<svg xmlns='http://www.w3.org/2000/svg' width='" + width + "' height='" + height +
           "' viewBox='0 0 300 100'><rect width='300' height='100' fill='#c800c8'/></svg>";
}

struct LogoCase {
    const char* name;
    std::string bytes;         // the file's contents; "(folder)" and "(fifo)" make those instead
    int width = 0, height = 0; // the logo read, when one is
    const char* problem = "";  // the start of the reason, when none is
};

class StationLogoFiles : public ::testing::Test {
  protected:
    TempFolder folder;

    // Makes the case's file in the temporary folder and returns its path; "(missing)" makes
    // nothing, so that path does not exist.
    std::string make(const LogoCase& c) const {
        const std::string path = folder.file(c.name);
        if (c.bytes == "(folder)")
            std::filesystem::create_directory(path);
        else if (c.bytes == "(fifo)")
            ::mkfifo(path.c_str(), 0600);
        else if (c.bytes != "(missing)")
            folder.write(c.name, c.bytes);
        return path;
    }
};

// The expected sizes fit a 900 × 330 pixel limit: the 300 × 600 photo is bound by the height, 330
// / 600 = 0.55, giving 165 × 330; the 3000 × 500 picture is bound by the width, 900 / 3000 = 0.3,
// giving 900 × 150; a 3:1 drawing fills 900 × 300.
TEST_F(StationLogoFiles, EveryFileIsReadWithinItsLimitsOrRefusedWithAReason) {
    const std::string png = Encoded(Filled(800, 200), "png");
    const std::vector<LogoCase> cases{
        {"wide.png", png, 800, 200},
        {"photo.jpg", Encoded(Filled(300, 600), "jpeg"), 165, 330},
        // A drawing is drawn as large as the space allows, whatever size it gives itself.
        {"drawing.svg", Svg("30", "10"), 900, 300},
        {"huge-drawing.svg", Svg("60000", "20000"), 900, 300},
        // Pixels are never enlarged; more than the space holds are scaled down.
        {"tiny.png", Encoded(Filled(2, 1), "png"), 2, 1},
        {"big.png", Encoded(Filled(3000, 500), "png"), 900, 150},
        {"huge.png", PngHeaderOnly(20000, 20000), 0, 0, "the picture is too large (20000 \xD7 20000 pixels)"},
        {"corrupt.png", png.substr(0, png.size() / 2) + std::string(200, '\x5A'), 0, 0,
         "the picture cannot be read"},
        {"notes.png", "Not a picture at all, only some words.\n", 0, 0,
         "it is not a PNG, JPEG or SVG picture"},
        {"empty.png", "", 0, 0, "the file is empty"},
        {"icon.bmp", Encoded(Filled(10, 10), "bmp"), 0, 0, "it is not a PNG, JPEG or SVG picture"},
        {"folder.png", "(folder)", 0, 0, "it is a folder, not a file"},
        {"pipe.png", "(fifo)", 0, 0, "it is a pipe, not a file"},
        {"gone.png", "(missing)", 0, 0, "the file does not exist"},
    };
    for (const LogoCase& c : cases) {
        const LogoRead read = ReadLogoForPage(make(c));
        // A positive width marks a case that must read; the rest must be refused.
        if (c.width > 0) {
            ASSERT_TRUE(read.logo) << c.name << ": " << read.problem;
            EXPECT_EQ(read.problem, "") << c.name;
            EXPECT_EQ(read.logo->pixelWidth, c.width) << c.name;
            EXPECT_EQ(read.logo->pixelHeight, c.height) << c.name;
            // Every logo that is read, JPEG and SVG included, is decoded here as PNG.
            const QImage decoded = QImage::fromData(QByteArray::fromStdString(read.logo->png), "PNG");
            EXPECT_EQ(decoded.size(), QSize(c.width, c.height)) << c.name;
        } else {
            EXPECT_FALSE(read.logo) << c.name;
            EXPECT_FALSE(read.problem.empty()) << c.name;
            // rfind at position 0 is a starts-with test: the problem may say more after the listed
            // start.
            EXPECT_EQ(read.problem.rfind(c.problem, 0), 0u) << c.name << ": " << read.problem;
        }
    }
}

// A drawing that links other files: the linked files are never read, so a FIFO (which would block
// its reader until a writer came) cannot hang the program, and a linked picture is not drawn;
// a picture carried inside the drawing is. The read runs apart and is bounded: a hang fails the
// test, and the FIFO is then opened for writing so that the reader comes back.
TEST_F(StationLogoFiles, FilesADrawingLinksAreNeverRead) {
    const std::string fifo = folder.file("pipe.png");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string red = Encoded(Filled(4, 4), "png");
    folder.write("red.png", red);
    // A data URI holds the same PNG in base64, so the drawing carries the picture inside itself.
    const std::string carried =
        "data:image/png;base64," + QByteArray::fromStdString(red).toBase64().toStdString();
    const auto drawing = [](const std::string& href) {
        return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
               "width='30' "
               "height='10' viewBox='0 0 300 100'><image x='0' y='0' width='300' height='100' xlink:href='" +
               href + "'/></svg>";
    };
    const struct {
        const char* name;
        std::string href;
        bool drawn; // the linked picture shows
    } cases[] = {
        {"fifo.svg", fifo, false},
        {"fifo-url.svg", "file://" + fifo, false},
        {"linked.svg", folder.file("red.png"), false},
        {"carried.svg", carried, true},
    };
    for (const auto& c : cases) {
        const std::string path = folder.write(c.name, drawing(c.href));
        // Reads on a separate thread so that a read stuck on the FIFO cannot stall the test
        // itself; it gets ten seconds.
        auto reading = std::async(std::launch::async, [path] { return ReadLogoForPage(path); });
        if (reading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ADD_FAILURE() << c.name << ": reading the logo hangs";
            // A non-blocking open for writing succeeds only while a reader has the FIFO open; it
            // releases the stuck reader, and closing at once leaves that reader at end of file.
            const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) ::close(writer);
            // The thread must finish before the next case and before the folder is removed.
            reading.wait();
            continue;
        }
        const LogoRead read = reading.get();
        ASSERT_TRUE(read.logo) << c.name << ": " << read.problem;
        const QImage image = QImage::fromData(QByteArray::fromStdString(read.logo->png), "PNG");
        // A picture that is not drawn leaves the middle transparent; the carried 4 × 4 picture
        // covers the whole 300 × 100 viewBox, so its middle is opaque.
        const QColor middle = image.pixelColor(image.width() / 2, image.height() / 2);
        EXPECT_EQ(middle.alpha() > 0, c.drawn) << c.name;
    }
}

// An empty path means no logo was set, which is not a problem.
TEST(StationLogo, NoPathIsNoLogoAndNoProblem) {
    const LogoRead read = ReadLogoForPage("");
    EXPECT_FALSE(read.logo);
    EXPECT_EQ(read.problem, "");
}

// The capture collects the pages built while it is in scope; an empty record comes back when none
// was made, so the callers' checks fail rather than crash.
PageRecord Record(const StationOnPage& station, PlanFieldTexts plan = FloristsPlan()) {
    PageCapture capture;
    EXPECT_TRUE(BuildProposal(PlanFromFields(plan), station));
    return capture.pages.empty() ? PageRecord{} : capture.pages.front();
}

// Keeps only the image operations, in page order.
std::vector<PageImage> Images(const PageRecord& page) {
    std::vector<PageImage> found;
    for (const PageOperation& operation : page.operations)
        if (const auto* image = std::get_if<PageImage>(&operation)) found.push_back(*image);
    return found;
}

// Where a text's letters may reach: its advance across, and the face's ascent and descent.
struct Extent {
    float left, top, right, bottom;
};
Extent ExtentOf(const PageText& text) {
    const float width = TextWidthInches(text.text, text.font);
    const float left = text.align == TextAlign::Centre  ? text.x - width / 2
                       : text.align == TextAlign::Right ? text.x - width
                                                        : text.x;
    const float em = text.font.points / 72.0f;
    return {left, text.y - 0.905f * em, left + width, text.y + 0.212f * em};
}

// Strict comparisons: a text that only touches the logo's edge does not count as overlapping it.
bool Overlap(const Extent& a, const PageImage& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

StationLogo LogoOfSize(int width, int height) {
    return {Encoded(Filled(width, height), "png"), width, height};
}

// Wide, tall, single-pixel and square logos, each with the usual client and with a very long one
// that widens the headline.
TEST(StationOnThePage, TheLogoFitsItsSpaceWithItsProportionsAndTouchesNoText) {
    PlanFieldTexts longClient = FloristsPlan();
    longClient.client =
        "The Very Long Named Garden Centre, Nursery and Florist Emporium of the Harbour District";
    for (const auto& [width, height] :
         std::vector<std::pair<int, int>>{{900, 330}, {4000, 100}, {100, 4000}, {1, 1}, {500, 500}}) {
        for (const PlanFieldTexts& plan : {FloristsPlan(), longClient}) {
            const PageRecord page = Record({{}, LogoOfSize(width, height)}, plan);
            const std::vector<PageImage> images = Images(page);
            ASSERT_EQ(images.size(), 1u);
            const PageImage& logo = images.front();
            EXPECT_NEAR(logo.left, kLogoSpace.left, kPlaces);
            EXPECT_NEAR(logo.top, kLogoSpace.top, kPlaces);
            EXPECT_LE(logo.right, kLogoSpace.right + kPlaces);
            EXPECT_LE(logo.bottom, kLogoSpace.bottom + kPlaces);
            // Scaled to fit: one side reaches the edge of its space.
            EXPECT_TRUE(std::abs(logo.right - kLogoSpace.right) < kPlaces ||
                        std::abs(logo.bottom - kLogoSpace.bottom) < kPlaces);
            // The tolerance grows with the ratio: for 4000 × 100 the ratio is 40 and the tolerance
            // 0.04.
            EXPECT_NEAR((logo.right - logo.left) / (logo.bottom - logo.top),
                        static_cast<float>(width) / static_cast<float>(height), 1e-3f * width / height);
            for (const PageText& text : Texts(page))
                EXPECT_FALSE(Overlap(ExtentOf(text), logo)) << width << "x" << height << ": " << text.text;
        }
    }
}

TEST(StationOnThePage, TheFooterJoinsTheSetDetailsExactlyAsTyped) {
    // Quotes, commas, high bytes and braces are all to reach the footer unchanged, joined by the
    // separator byte with a space on each side.
    const std::vector<std::string> fields{"WQMK 101.5 \"The Harbour\"", "12 Quay St, Portsmouth",
                                          "\x80 \xA3 \xA9 {brace}", "www.wqmk.example"};
    const PageRecord page = Record({fields, std::nullopt});
    const std::string joined = "WQMK 101.5 \"The Harbour\" \xB7 12 Quay St, Portsmouth \xB7 \x80 \xA3 \xA9 "
                               "{brace} \xB7 www.wqmk.example";
    const std::optional<PageText> footer = FindText(page, joined);
    ASSERT_TRUE(footer);
    EXPECT_EQ(footer->align, TextAlign::Centre);
    EXPECT_NEAR(footer->x, 4.25f, kPlaces);
    EXPECT_NEAR(footer->y, 10.75f, kPlaces);
    EXPECT_EQ(footer->font.face, "Arial");
    EXPECT_EQ(footer->font.points, 8.0f);
    // The station has no logo, so the page holds no image.
    EXPECT_TRUE(Images(page).empty());
}

TEST(StationOnThePage, LongDetailsAreShortenedToThePageWidthAndEachKeepsItsStart) {
    const std::vector<std::string> fields{std::string(2000, 'N'), "(555) 010-2030", std::string(2000, 'w')};
    const PageRecord page = Record({fields, std::nullopt});
    // The footer is found by its baseline at 10.75 inches, since its shortened text cannot be
    // known beforehand.
    const std::vector<PageText> footers = [&] {
        std::vector<PageText> found;
        for (const PageText& text : Texts(page))
            if (std::abs(text.y - 10.75f) < kPlaces) found.push_back(text);
        return found;
    }();
    ASSERT_EQ(footers.size(), 1u);
    const PageText& footer = footers.front();
    // The font may shrink, but not below 6 points, and the line must fit in 7.5 inches.
    EXPECT_GE(footer.font.points, 6.0f);
    EXPECT_LE(TextWidthInches(footer.text, footer.font), 7.5f + kPlaces);
    EXPECT_EQ(footer.text.rfind("NNN", 0), 0u) << footer.text;
    // Each long field keeps its start and ends in the byte \x85 before the separator, while the
    // short middle field stays whole; the field of w's keeps its first letters.
    EXPECT_NE(footer.text.find("\x85 \xB7 (555) 010-2030 \xB7 www"), std::string::npos) << footer.text;
    EXPECT_EQ(footer.text.back(), '\x85');
}

// With a footer but no logo, every other text keeps its order, place and font, and the footer is
// added as the last one.
TEST(StationOnThePage, AFooterAloneLeavesTheRestOfThePageAsItWas) {
    const std::vector<PageText> without = Texts(RecordProposal(FloristsPlan()));
    const std::vector<PageText> with = Texts(Record({{"WQMK"}, std::nullopt}));
    ASSERT_EQ(with.size(), without.size() + 1);
    for (std::size_t i = 0; i < without.size(); ++i) {
        EXPECT_EQ(with[i].text, without[i].text);
        EXPECT_EQ(with[i].x, without[i].x) << with[i].text;
        EXPECT_EQ(with[i].y, without[i].y) << with[i].text;
        EXPECT_EQ(with[i].font, without[i].font) << with[i].text;
    }
    EXPECT_EQ(with.back().text, "WQMK");
}

} // namespace
