// SPDX-License-Identifier: GPL-3.0-or-later
// The "Station & Contact" dialog over the planner: opening from the Plan menu, what its save
// stores and when it asks, files that cannot be written, the logo's preview for good and bad
// pictures, texts that the settings file must keep whole, Browse, keys and help.
#include "tests/prefs/station_fixture.h"

#include "core/text/cp1252.h"
#include "render/station_logo.h"
#include "ui/help/help.h"
#include "ui/help/help_browser.h"
#include "ui/help/help_topics.h"
#include "ui/help/help_viewer.h"
#include "ui/planner/planner_layout.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>

#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <ostream>

using namespace sc;

// Prints a StationDetails in braces with its seven texts separated by " | ", the form googletest
// uses for it when an EXPECT_EQ on saved() fails.
void PrintTo(const StationDetails& d, std::ostream* out) {
    *out << '{' << d.logo << " | " << d.name << " | " << d.address << " | " << d.phone << " | " << d.web
         << " | " << d.repEmail << " | " << d.repPhone << '}';
}

namespace {

// An empty subclass, so these tests run as their own suite over StationFixture's planner, data
// folder and answered questions.
class StationDialogWindow : public StationFixture {};

// A PNG file that says it is 20000 × 20000 pixels: a real header and a few rows of its pixels.
std::string HugePngBytes() {
    // CRC-32 as PNG chunks need it: the reflected polynomial 0xEDB88320, with 0U - (c & 1U) giving
    // all ones when the low bit is set and zero otherwise, so the polynomial is XORed in only for
    // a set bit.
    const auto crc = [](const std::string& bytes) {
        uint32_t c = 0xFFFFFFFFU;
        for (unsigned char b : bytes) {
            c ^= b;
            for (int k = 0; k < 8; ++k)
                c = (c >> 1) ^ (0xEDB88320U & (0U - (c & 1U)));
        }
        return c ^ 0xFFFFFFFFU;
    };
    // PNG stores every length and size as four big-endian bytes; this builds them high byte first.
    const auto be32 = [](uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    // A chunk is its body's length, then type and body, then a CRC over type and body only, so the
    // length never counts the type's four bytes.
    const auto chunk = [&](const std::string& type, const std::string& body) {
        return be32(static_cast<uint32_t>(body.size())) + type + body + be32(crc(type + body));
    };
    // The IHDR body: width and height 20000, bit depth 8, colour type 2 (RGB), then compression,
    // filter and interlace 0.
    const std::string header = be32(20000) + be32(20000) + std::string{8, 2, 0, 0, 0};
    // qCompress gives a zlib stream after four bytes of length.
    const QByteArray rows = qCompress(QByteArray(4 * 60001, '\0')).mid(4);
    // After the eight-byte PNG signature come IHDR, the compressed rows and an empty IEND. An RGB
    // row of 20000 pixels takes 1 + 3 × 20000 = 60001 bytes with its filter byte, so only four
    // rows of the 20000 are given.
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", rows.toStdString()) +
           chunk("IEND", "");
}

// Every field, with the detail it shows.
constexpr std::array<std::pair<int32_t, std::string StationDetails::*>, 7> kFields{{
    {kLogo, &StationDetails::logo},
    {kName, &StationDetails::name},
    {kAddress, &StationDetails::address},
    {kPhone, &StationDetails::phone},
    {kWeb, &StationDetails::web},
    {kRepEmail, &StationDetails::repEmail},
    {kRepPhone, &StationDetails::repPhone},
}};

// Checks where the menu item sits, that its access key is unused elsewhere in menu 1, and what the
// dialog shows when it opens.
TEST_F(StationDialogWindow, PlanMenuOpensItWithTheStoredDetails) {
    // The item sits right after Options, with an access key of its own in the Plan menu.
    const auto menus = qm::PlannerMenus();
    const auto options =
        std::find_if(menus.begin(), menus.end(), [](auto& m) { return m.id == qm::kMenuOptions; });
    // Options must not be the last item, or options + 1 could not be read.
    ASSERT_NE(options + 1, menus.end());
    EXPECT_EQ((options + 1)->id, qm::kMenuStation);
    // "&&" is a literal ampersand in the caption; only "&i" marks an access key.
    EXPECT_STREQ((options + 1)->caption, "Stat&ion && Contact...");
    EXPECT_EQ((options + 2)->id, qm::kMenuExportTable);
    std::string keys;
    for (const auto& m : menus) {
        const std::string caption = m.caption;
        // Collects each access key of menu 1's captions in lower case; the step of at + 2 skips
        // past a doubled "&&". For "Stat&ion && Contact..." the '&' at 4 adds 'i', the one at 8 is
        // followed by '&' and is skipped, and the search from 10 ends.
        for (std::size_t at = caption.find('&');
             m.menu == 1 && at != std::string::npos && at + 1 < caption.size();
             at = caption.find('&', at + 2))
            if (caption[at + 1] != '&') keys += static_cast<char>(std::tolower(caption[at + 1]));
    }
    // Sorting puts equal keys side by side, so std::unique returns the end only when no key
    // repeats.
    std::string unique = keys;
    std::sort(unique.begin(), unique.end());
    EXPECT_EQ(std::unique(unique.begin(), unique.end()), unique.end()) << keys;
    EXPECT_NE(keys.find('i'), std::string::npos);

    // Written before openPlanner, so the dialog reads these values from the settings file when it
    // opens.
    setting("Station", "Name", "WQMK 101.5");
    setting("Station", "RepEmail", "pat@wqmk.example");
    openPlanner();
    inStation([] {
        EXPECT_EQ(EZ_GETTEXT(kForm, 0), "Station & Contact");
        // The dialog is owned by the planner window rather than being a top-level window of its
        // own.
        EXPECT_EQ(eztest::Window(kForm)->parentWidget(), eztest::Window(qm::kForm));
        EXPECT_EQ(field(kName), "WQMK 101.5");
        EXPECT_EQ(field(kRepEmail), "pat@wqmk.example");
        EXPECT_EQ(field(kLogo), "");
        EXPECT_EQ(logoStatus(), "No logo");
        EXPECT_TRUE(preview().isNull());
        // Nothing has been typed yet, so Save starts disabled.
        EXPECT_FALSE(saveEnabled());
        eztest::Click(kForm, kCancel);
    });
    // False when the steps closed the dialog themselves; the fixture sets it only when it has to
    // unload the dialog.
    EXPECT_FALSE(leftOpen);
    // Cancel without a change closes at once, with no question asked.
    EXPECT_TRUE(questions.empty());
}

TEST_F(StationDialogWindow, TypingEnablesSaveAndSaveStoresEveryDetail) {
    openPlanner();
    // A 30 × 10 PNG written in the data folder; the call returns its path.
    const std::string logo = pngLogo("logo.png", 30, 10);
    StationDetails expected{logo,      "WQMK", "12 Main St", "555-0100", "wqmk.example", "pat@wqmk.example",
                            "555-0199"};
    inStation([&] {
        // Each field in turn gets its detail, and Save must be enabled after every entry, the
        // first one included.
        for (const auto& [id, detail] : kFields) {
            enter(kForm, id, expected.*detail);
            EXPECT_TRUE(saveEnabled()) << id;
        }
        eztest::Click(kForm, kSave);
        EXPECT_FALSE(dialogOpen());
    });
    EXPECT_FALSE(leftOpen);
    EXPECT_TRUE(questions.empty());
    // saved() reads the settings file again, so this compares what was written, not what the
    // dialog holds.
    EXPECT_EQ(saved(), expected);
    // Reads the raw key, showing that each detail is written under its own key in the Station
    // section.
    EXPECT_EQ(stored("Station", "RepPhone"), "555-0199");

    // The next opening shows them, with Save disabled again; a field cleared is stored empty.
    inStation([&] {
        for (const auto& [id, detail] : kFields)
            EXPECT_EQ(field(id), expected.*detail) << id;
        EXPECT_FALSE(saveEnabled());
        // Ctrl+A selects the whole text, so Delete empties the field.
        eztest::Focus(kForm, kWeb);
        QTest::keyClick(eztest::Widget(kForm, kWeb), Qt::Key_A, Qt::ControlModifier);
        eztest::Key(kForm, kWeb, Qt::Key_Delete);
        eztest::Click(kForm, kSave);
        EXPECT_FALSE(dialogOpen());
    });
    expected.web.clear();
    EXPECT_EQ(saved(), expected);
}

TEST_F(StationDialogWindow, LeavingWithoutSavingWritesNothing) {
    setting("Station", "Name", "WQMK");
    openPlanner();
    // Snapshot of the settings file, compared byte for byte at the end.
    const std::string before = settingsBytes();
    struct Way {
        const char* name;
        bool changed;
        std::function<void()> close;
    };
    // Only the third way changes a field; with Cancel even that change closes without a question,
    // as the empty question list shows.
    const Way ways[] = {{"close box, untouched", false, [] { eztest::CloseBox(kForm); }},
                        {"Cancel, untouched", false, [] { eztest::Click(kForm, kCancel); }},
                        {"Cancel after a change", true, [] { eztest::Click(kForm, kCancel); }}};
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        inStation([&] {
            eztest::Focus(kForm, kName); // visiting a field changes nothing
            eztest::Tab();
            if (way.changed) enter(kForm, kName, "Other");
            // Focus and Tab alone leave Save disabled; only typing enables it.
            EXPECT_EQ(saveEnabled(), way.changed);
            way.close();
            EXPECT_FALSE(dialogOpen());
        });
        EXPECT_FALSE(leftOpen);
    }
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(settingsBytes(), before);
}

TEST_F(StationDialogWindow, ClosingWithAChangeAsksAndFollowsTheAnswer) {
    struct Case {
        const char* name;
        int32_t button; // 0: the question put away with Escape
        bool staysOpen;
        bool saved;
    };
    // Answer 1 saves and closes, 2 discards and closes, 3 and Escape keep the dialog open with the
    // typed text.
    const Case cases[] = {{"Yes", 1, false, true},
                          {"No", 2, false, false},
                          {"Cancel", 3, true, false},
                          {"Escape", 0, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openPlanner();
        const std::string before = settingsBytes();
        questions.clear();
        // Queued before the dialog opens, so the question raised by the close box finds its answer
        // waiting.
        answer(c.button);
        inStation([&] {
            eztest::Focus(kForm, kPhone);
            eztest::Type(kForm, kPhone, "555-0100"); // not left: the question takes the focus
            eztest::CloseBox(kForm);
            EXPECT_EQ(dialogOpen(), c.staysOpen);
            // A dialog that closed has nothing left to check; the remaining steps run only when it
            // stayed open.
            if (!dialogOpen()) return;
            EXPECT_EQ(field(kPhone), "555-0100");
            EXPECT_TRUE(saveEnabled());
            // Cancel after the question was refused closes without asking again, so exactly one
            // question is counted.
            eztest::Click(kForm, kCancel);
            EXPECT_FALSE(dialogOpen());
        });
        EXPECT_FALSE(leftOpen);
        ASSERT_EQ(questions.size(), 1U);
        EXPECT_EQ(questions[0], "Save your changes before you exit?");
        if (c.saved)
            EXPECT_EQ(saved().phone, "555-0100");
        else
            EXPECT_EQ(settingsBytes(), before);
        // Each case starts from a closed planner and an empty QMK.ini, so one case's save cannot
        // leak into the next.
        closeAll();
        data.write("QMK.ini", "");
    }
}

TEST_F(StationDialogWindow, ASettingsFileThatCannotBeWrittenIsToldAndKeepsTheDialog) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> spoil;
        const char* reason;
        bool toldAtStart; // a settings file that cannot be read is told when the window starts
    };
    // The first case leaves a file that can be read but not written; the second puts a folder
    // where the file should be, which already fails when the settings are read at start.
    const Case cases[] = {
        {"read-only file", [](const fs::path& f) { fs::permissions(f, fs::perms::owner_read); },
         "the file is read-only", false},
        {"folder", [](const fs::path& f) { fs::remove(f), fs::create_directory(f); }, "folder", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = data.path() / "QMK.ini";
        setting("Station", "Name", "WQMK");
        c.spoil(file);
        // The extra answer dismisses the "Settings Not Read" notice raised while the planner
        // opens.
        if (c.toldAtStart) answer(1); // "Settings Not Read"
        openPlanner();
        questions.clear();
        titles.clear();
        // Answers the save failure's notice, the only question counted after the clears.
        answer(1); // the notice
        inStation([] {
            enter(kForm, kName, "KQMK");
            eztest::Click(kForm, kSave);
            // A failed save keeps the dialog open with the typed name and Save still enabled, so
            // nothing typed is lost.
            EXPECT_TRUE(dialogOpen());
            EXPECT_TRUE(saveEnabled());
            EXPECT_EQ(field(kName), "KQMK");
        });
        EXPECT_TRUE(leftOpen);
        ASSERT_EQ(questions.size(), 1U);
        EXPECT_EQ(titles[0], "Station Details Not Saved");
        // The notice names the file's full path, followed by a colon and the reason.
        EXPECT_NE(questions[0].find("could not be written to " + file.string() + ": "), std::string::npos)
            << questions[0];
        EXPECT_NE(questions[0].find(c.reason), std::string::npos) << questions[0];
        closeAll();
        // Write permission is given back so that remove_all can delete the file or folder before
        // the next case.
        fs::permissions(file, fs::perms::owner_all);
        fs::remove_all(file);
    }
}

TEST_F(StationDialogWindow, LogoPreviewShowsThePictureOrSaysWhyNot) {
    // A 300 × 100 picture, which should be shown with an aspect of 3.
    const std::string wide = pngLogo("wide.png", 300, 100);
    const std::string svg =
        data.write("logo.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
                               "<rect width='40' height='20' fill='red'/></svg>");
    std::filesystem::create_directory(data.path() / "folder");
    const std::string corrupt =
        data.write("corrupt.png", std::string("\x89PNG\r\n\x1a\n", 8) + "not a picture");
    const std::string text = data.write("notes.png", "Station notes, not a picture.\n");
    const std::string huge = data.write("huge.png", HugePngBytes());
    const std::string fifo = data.file("fifo.png");
    // A named pipe with mode 0600; mkfifo returns 0 when it succeeds.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        double aspect;       // width / height of the picture shown; 0: none is shown
        const char* problem; // a part of the status text
    };
    // Two pictures are shown; each of the others must leave the preview empty, with its reason in
    // the status text.
    const Case cases[] = {
        {wide, 3.0, ""},
        {svg, 2.0, ""},
        {data.file("missing.png"), 0, "the file does not exist"},
        {data.file("folder"), 0, "folder"},
        {corrupt, 0, "cannot be read"},
        {text, 0, "not a PNG, JPEG or SVG picture"},
        {huge, 0, "the picture is too large (20000 \xD7 20000 pixels)"},
        {fifo, 0, "pipe"},
        {"", 0, "No logo"},
    };
    openPlanner();
    inStation([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.path);
            enter(kForm, kLogo, c.path); // the preview follows when the field is left
            const QPixmap shown = preview();
            if (c.aspect > 0) {
                ASSERT_FALSE(shown.isNull());
                // 0.05 allows for rounding when the picture is scaled down to whole pixels.
                EXPECT_NEAR(static_cast<double>(shown.width()) / shown.height(), c.aspect, 0.05);
                const QSize box = eztest::Widget(kForm, kPreview)->contentsRect().size();
                // Fitting keeps the aspect, so at least one side fills the box. For a 200 × 100
                // box, the 300 × 100 picture would become about 200 × 67.
                EXPECT_TRUE(shown.width() == box.width() || shown.height() == box.height()); // scaled to fit
                EXPECT_LE(shown.width(), box.width());
                EXPECT_LE(shown.height(), box.height());
                EXPECT_EQ(logoStatus(), "");
            } else {
                EXPECT_TRUE(shown.isNull());
                EXPECT_NE(logoStatus().find(c.problem), std::string::npos) << logoStatus();
            }
            // The status is read out with its text.
            EXPECT_EQ(eztest::Widget(kForm, kLogoStatus)->accessibleName(),
                      QStringLiteral("Logo status: ") + FromCp1252(logoStatus()));
        }
        eztest::Click(kForm, kCancel);
    });
}

// Pasted texts must come back from the file exactly as the field holds them.
TEST_F(StationDialogWindow, TextsAreKeptExactlyOrNotAtAll) {
    struct Case {
        const char* name;
        std::string typed;
        std::string kept; // what the field holds and the file gives back
    };
    const std::string x2000(2000, 'x');
    // The field keeps at most 999 characters, so 2000 'x's are cut to 999. Each '\r' and each '\n'
    // becomes one space, so "\r\n" turns into two spaces.
    const Case cases[] = {
        {"code page 1252 symbols", "\x80 12 \xA3 3 \xA9 WQMK", "\x80 12 \xA3 3 \xA9 WQMK"},
        {"quotes and commas", "\"The River\", 101.5", "\"The River\", 101.5"},
        {"a quoted text", "\"The River\"", "\"The River\""},
        {"single quotes", "'WQMK'", "'WQMK'"},
        {"markup", "{b}Bold{f7} | a\\b", "{b}Bold{f7} | a\\b"},
        {"2,000 characters", x2000, x2000.substr(0, 999)},
        {"line breaks", "12 Main St\nSpringfield\r\nUSA", "12 Main St Springfield  USA"},
    };
    openPlanner();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        inStation([&] {
            // Pasted, as a long text would be.
            eztest::Focus(kForm, kAddress);
            // The bytes are converted from code page 1252 to a QString, so a paste holds the
            // characters those bytes stand for.
            QApplication::clipboard()->setText(FromCp1252(c.typed));
            QTest::keyClick(eztest::Widget(kForm, kAddress), Qt::Key_V, Qt::ControlModifier);
            // Lets queued events run before the field is read.
            eztest::Settle();
            EXPECT_EQ(field(kAddress), c.kept);
            eztest::Click(kForm, kSave);
            EXPECT_FALSE(dialogOpen());
        });
        EXPECT_TRUE(questions.empty());
        EXPECT_EQ(saved().address, c.kept);
    }
}

TEST_F(StationDialogWindow, ATextTheFileCannotKeepWholeIsNotSaved) {
    // 999 characters between quotes: stored inside another pair they would be cut.
    const std::string quoted = "\"" + std::string(997, 'q') + "\"";
    ASSERT_EQ(quoted.size(), 999U);
    openPlanner();
    const std::string before = settingsBytes();
    // Answers the "Station Details Not Saved" notice.
    answer(1);
    inStation([&] {
        eztest::Focus(kForm, kName);
        QApplication::clipboard()->setText(FromCp1252(quoted));
        QTest::keyClick(eztest::Widget(kForm, kName), Qt::Key_V, Qt::ControlModifier);
        eztest::Click(kForm, kSave);
        EXPECT_TRUE(dialogOpen());
        // Focus goes back to the name field, so the text can be shortened at once.
        EXPECT_EQ(EZ_GETFOCUSID(), kName);
    });
    ASSERT_EQ(questions.size(), 1U);
    EXPECT_EQ(titles[0], "Station Details Not Saved");
    EXPECT_EQ(questions[0], "The station name is too long to be kept.");
    // The refused save leaves the file untouched.
    EXPECT_EQ(settingsBytes(), before);
}

TEST_F(StationDialogWindow, ALongerValueWrittenByHandIsShownWholeAndKept) {
    const std::string long1500(1500, 'w');
    // 1500 characters, more than a typed field keeps; a value read from the file is shown whole
    // and written back unchanged when another field is saved.
    data.write("QMK.ini", "[Station]\r\nWeb=" + long1500 + "\r\n");
    openPlanner();
    inStation([&] {
        EXPECT_EQ(field(kWeb), long1500);
        enter(kForm, kName, "WQMK");
        eztest::Click(kForm, kSave);
        EXPECT_FALSE(dialogOpen());
    });
    EXPECT_EQ(saved().web, long1500);
    EXPECT_EQ(saved().name, "WQMK");
}

TEST_F(StationDialogWindow, TypedCharactersBeyondTheCodePageAreRefusedAsElsewhere) {
    openPlanner();
    inStation([] {
        eztest::Focus(kForm, kName);
        // As a keyboard layout sends them: text without a key of its own.
        for (QChar ch : QStringLiteral("Radio \u65E5\u672C \u20AC")) {
            // Key code 0 carrying only text, as a layout sends characters that have no key of
            // their own.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(eztest::Widget(kForm, kName), &press);
        }
        // The characters that were kept still count as a change.
        EXPECT_TRUE(saveEnabled());
        eztest::Click(kForm, kSave);
    });
    // What the files cannot hold is refused as it is typed, never stored as "?".
    EXPECT_EQ(saved().name, "Radio  \x80");
}

TEST_F(StationDialogWindow, BrowseFillsTheLogoFieldAndThePreview) {
    const std::string first = pngLogo("first.png", 40, 20);
    std::filesystem::create_directory(data.path() / "art");
    // Taller than it is wide, the opposite of the 40 × 20 first logo, so the preview's shape shows
    // which picture is drawn.
    const std::string chosen = pngLogo("art/chosen.png", 20, 40);
    setting("Station", "Logo", first);
    std::vector<std::string> startFolders;
    std::string answerGiven;
    // Takes the place of the file dialog: it records the folder each Browse starts in and returns
    // answerGiven, where an empty answer means cancelled. TearDown removes it again.
    SetLogoChooserForTesting([&](const std::string& folder) {
        startFolders.push_back(folder);
        return answerGiven;
    });
    openPlanner();
    // Answers the notice raised when Browse returns the overlong path.
    answer(1); // the too long path's notice
    inStation([&] {
        ASSERT_FALSE(preview().isNull());
        EXPECT_GT(preview().width(), preview().height());
        answerGiven = ""; // cancelled: nothing changes
        eztest::Click(kForm, kBrowse);
        EXPECT_EQ(field(kLogo), first);
        EXPECT_FALSE(saveEnabled());
        // 1 + 999 + 4 = 1004 characters, longer than the 999 a field keeps, so the path is refused
        // with a notice instead of being cut.
        answerGiven = "/" + std::string(999, 'p') + ".png"; // a path the file cannot keep: refused, not cut
        eztest::Click(kForm, kBrowse);
        EXPECT_EQ(field(kLogo), first);
        EXPECT_FALSE(saveEnabled());
        answerGiven = chosen;
        eztest::Click(kForm, kBrowse);
        EXPECT_EQ(field(kLogo), chosen);
        EXPECT_TRUE(saveEnabled());
        ASSERT_FALSE(preview().isNull());
        EXPECT_LT(preview().width(), preview().height());
        eztest::Click(kForm, kSave);
    });
    // Each of the three clicks asks the chooser, the cancelled and the refused ones included.
    ASSERT_EQ(startFolders.size(), 3U);
    EXPECT_EQ(startFolders[0], data.path().string()); // the folder of the logo set
    EXPECT_EQ(saved().logo, chosen);
    // Only the overlong path raised a notice; cancelling raised none.
    ASSERT_EQ(titles.size(), 1U);
    EXPECT_EQ(titles[0], "Logo Not Chosen");
}

TEST_F(StationDialogWindow, ALogoOfAnyNameIsChosenKeptAndDrawn) {
    struct Case {
        const char* what;
        std::string folder, file; // UTF-8, as the file system names them
        bool storedAsCp1252;      // QMK.ini keeps it in code page 1252 bytes, as older versions did
    };
    // Only the third case is stored in code page 1252 bytes; the other names are stored in UTF-8
    // as they stand.
    const Case cases[] = {
        {"Japanese", "\xE6\x97\xA5\xE6\x9C\xAC", "\xE3\x83\xAD\xE3\x82\xB4.png", false},
        {"a Cyrillic folder", "\xD0\x94\xD0\xBE\xD0\xBA\xD1\x83\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x82\xD1\x8B",
         "logo.png", false},
        {"code page 1252", "Caf\xC3\xA9", "Caf\xC3\xA9.png", true},
        {"code page 1252 bytes that are UTF-8", "\xC3\x83\xC2\xA9", "\xC3\x83\xC2\xA9.png", false},
    };
    std::vector<std::string> startFolders;
    std::string answerGiven;
    SetLogoChooserForTesting([&](const std::string& folder) {
        startFolders.push_back(folder);
        return answerGiven;
    });
    openPlanner();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::create_directory(data.path() / c.folder);
        const std::string logo = pngLogo(c.folder + "/" + c.file, 40, 20);
        answerGiven = logo;
        inStation([&] {
            eztest::Click(kForm, kBrowse);
            EXPECT_TRUE(saveEnabled());
            EXPECT_FALSE(preview().isNull()) << logoStatus();
            eztest::Click(kForm, kSave);
        });
        EXPECT_FALSE(leftOpen);
        EXPECT_EQ(saved().logo, logo);
        // The raw key holds code page 1252 bytes only when the name can be written that way;
        // otherwise it keeps the UTF-8 path.
        EXPECT_EQ(stored("Station", "Logo"),
                  c.storedAsCp1252 ? ToCp1252(QString::fromStdString(logo)) : logo);
        // Opened again: the logo shows, Browse starts in its folder, and Save is not offered.
        startFolders.clear();
        // An empty answer cancels Browse, so this opening changes nothing and Save stays disabled.
        answerGiven = "";
        inStation([&] {
            EXPECT_FALSE(preview().isNull()) << logoStatus();
            eztest::Click(kForm, kBrowse);
            EXPECT_FALSE(saveEnabled());
        });
        // Exactly one Browse ran, and it started in the folder holding the stored logo.
        EXPECT_EQ(startFolders, std::vector<std::string>{(data.path() / c.folder).string()});
        // And the page carries it.
        const StationForPage station = LoadStationForPage(Paths().settingsFile);
        EXPECT_EQ(station.logoProblem, "");
        EXPECT_TRUE(station.page.logo.has_value());
    }
    // No case raised "Logo Not Chosen".
    EXPECT_TRUE(titles.empty());
}

TEST_F(StationDialogWindow, KeysTabOrderAndNames) {
    openPlanner();
    inStation([] {
        eztest::Focus(kForm, kLogo);
        // Starts at the logo field; ten Tabs should run once round the dialog and come back to it.
        std::vector<int32_t> visited = {EZ_GETFOCUSID()};
        for (int i = 0; i < 10; ++i) {
            eztest::Tab();
            visited.push_back(EZ_GETFOCUSID());
        }
        // Save, disabled, takes no stop.
        const std::vector<int32_t> expected = {kLogo,     kBrowse,   kName,   kAddress, kPhone, kWeb,
                                               kRepEmail, kRepPhone, kCancel, kHelp,    kLogo};
        EXPECT_EQ(visited, expected);

        eztest::Focus(kForm, kName);
        // Return in a text field moves on to the next field instead of closing the dialog.
        eztest::Key(kForm, kName, Qt::Key_Return);
        EXPECT_EQ(EZ_GETFOCUSID(), kAddress);
        // Escape does not close the dialog here.
        eztest::Key(kForm, kAddress, Qt::Key_Escape);
        EXPECT_TRUE(dialogOpen());
        eztest::Focus(kForm, kCancel);
        eztest::Key(kForm, kCancel, Qt::Key_Return); // moves on instead of pressing it
        EXPECT_TRUE(dialogOpen());
        EXPECT_EQ(EZ_GETFOCUSID(), kHelp);

        // Every control is known by a name, and fits inside the dialog.
        const QRect client = eztest::Widget(kForm, kLogo)->parentWidget()->rect();
        for (const ControlDesign& c : StationControls()) {
            QWidget* w = eztest::Widget(kForm, c.id);
            ASSERT_NE(w, nullptr) << c.id;
            // A control's name is its accessible name, else its "text" property, else its "title"
            // property.
            const QString name = w->accessibleName().isEmpty() ? w->property("text").toString().isEmpty()
                                                                     ? w->property("title").toString()
                                                                     : w->property("text").toString()
                                                               : w->accessibleName();
            EXPECT_FALSE(name.isEmpty()) << c.id;
            EXPECT_TRUE(client.contains(w->geometry())) << c.id;
        }
        eztest::Click(kForm, kCancel);
    });
    EXPECT_FALSE(leftOpen);
}

TEST_F(StationDialogWindow, HelpAndF1OpenTheStationPage) {
    // Help pages are read from the source tree's assets/Help folder.
    SetHelpFolder(qEnvironmentVariable("QUILLMARK_SOURCE_DIR").toStdString() + "/assets/Help/");
    const std::string page = HelpPageForContext(kHelpTopic);
    ASSERT_EQ(page, "station.html");
    // Gives "no help window" when no viewer exists, so a failed check shows that instead of
    // crashing on a null viewer.
    auto shownPage = [] {
        HelpViewer* viewer = CurrentHelpViewer();
        return viewer ? viewer->browser()->currentTarget().toStdString() : std::string("no help window");
    };
    openPlanner();
    inStation([&] {
        eztest::Focus(kForm, kWeb);
        // F1 opens the help page even with focus inside a text field.
        eztest::PressShortcut(kForm, QKeySequence(Qt::Key_F1));
        EXPECT_EQ(shownPage(), page);
        // Sends the open viewer to topic 35 before Help is clicked, so the page checked next must
        // come from the Help button.
        CurrentHelpViewer()->showTopic(35);
        eztest::Click(kForm, kHelp);
        EXPECT_EQ(shownPage(), page);
        EXPECT_TRUE(dialogOpen());
        eztest::Click(kForm, kCancel);
    });
    // Deletes the viewer the test opened, so it does not outlast the test.
    delete CurrentHelpViewer();
}

} // namespace
