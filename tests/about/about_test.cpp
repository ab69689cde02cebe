// SPDX-License-Identifier: GPL-3.0-or-later
// The About dialog "AB" on real widgets: the two pages and the button between them, its texts,
// the history from History.rtf, and closing.
#include "core/plan/profile_store.h"
#include "core/rtf/rtf_reader.h"
#include "core/rtf/rtf_to_html.h"
#include "tests/support/temp_folder.h"
#include "ui/about/about.h"
#include "ui/about/about_ids.h"
#include "ui/toolkit/ez.h"
#include "ui/toolkit/ez_testing.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <regex>

namespace {

// A small rich-text history: a font table, a bold version line, and a line with the hex escape
// \'80, which the history test expects to read back as the single byte "\x80".
const std::string kFixture = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\n"
                             "{\\b Version 3.0.0.0}\\par\n"
                             "Faster printing of the proposal\\par\n"
                             "The euro sign \\'80 in money texts\\par\n"
                             "}";

// False when the widget does not exist. Visibility is judged relative to the dialog's window, so
// the result reflects the page shown and not whether the window is on screen.
bool shown(int32_t id) {
    const QWidget* widget = eztest::Widget(kAboutForm, id);
    return widget && widget->isVisibleTo(eztest::Window(kAboutForm));
}

// Which page the dialog shows, from what is visible.
int32_t pageShown() {
    // The information page needs all five of its widgets and no history. The history page needs
    // the history and none of the five. Any mixture gives 0.
    const bool info = shown(kAboutProgramName) && shown(kAboutVersionLine) && shown(kAboutCopyright) &&
                      shown(kAboutFreeNote) && shown(kAboutThanks);
    const bool anyInfo = shown(kAboutProgramName) || shown(kAboutVersionLine) || shown(kAboutCopyright) ||
                         shown(kAboutFreeNote) || shown(kAboutThanks);
    const bool history = shown(kAboutHistoryView);
    if (info && !history) return kAboutInfoPage;
    if (history && !anyInfo) return kAboutHistoryPage;
    return 0; // a mixture: neither page as it should be
}

// An id of 0 reads the form's own caption, as the first test checks.
std::string text(int32_t id) {
    return EZ_GETTEXT(kAboutForm, id);
}

class AboutTest : public ::testing::Test {
  protected:
    TempFolder assets;

    void SetUp() override {
        // Events and design requests reach the About handlers only for the "AB" form. Other forms
        // are ignored.
        eztest::Install(
            [](const std::string& form, int32_t& id, int32_t& message, int32_t& value, int32_t& cancel) {
                if (form == kAboutForm) AboutEvents(id, message, value, cancel);
            },
            [](const std::string& form) {
                if (form == kAboutForm) DesignAbout();
            });
        // History text reaches the view after RTF-to-HTML conversion, which is why the tests
        // expect no raw control words.
        EzSetRichTextReader([](const std::string& rtf) { return RtfToHtml(rtf).toUtf8().toStdString(); });
        // The folder is passed with a trailing slash as a prefix. It starts empty, so there is no
        // history unless a test writes one before opening the dialog.
        SetAboutSources(assets.path().string() + "/", "3.0.0.0");
    }
    void TearDown() override { eztest::Reset(); }

    // Opens the dialog and runs the script while it is up; the dialog is closed afterwards with
    // its Close button unless the script closed it.
    void withAbout(const std::function<void()>& script) {
        bool ran = false;
        // The script runs only if the dialog comes up modal. `ran` catches the case where it never
        // did.
        eztest::OnModal(kAboutForm, [&] {
            ran = true;
            script();
            // The Close button is pressed here only if the script left the dialog open, so
            // ShowAbout can return.
            if (eztest::FormExists(kAboutForm)) eztest::Click(kAboutForm, kAboutCloseButton);
        });
        ShowAbout("");
        ASSERT_TRUE(ran);
        // Whichever way it closed, the form must be gone once ShowAbout returns.
        ASSERT_FALSE(eztest::FormExists(kAboutForm));
    }
};

TEST_F(AboutTest, OpensOnTheInformationPageWithItsTexts) {
    withAbout([] {
        EXPECT_EQ(pageShown(), kAboutInfoPage);
        EXPECT_TRUE(shown(kAboutCloseButton) && shown(kAboutPageButton) && shown(kAboutFrame));
        EXPECT_EQ(text(kAboutPageButton), "&View Program History");
        EXPECT_EQ(text(0), "About Quillmark\x99");
        EXPECT_EQ(text(kAboutProgramName), "Quillmark\x99");
        // The date only has to have the two-digit, two-digit, four-digit shape. No particular date
        // is checked.
        EXPECT_TRUE(std::regex_match(
            text(kAboutVersionLine),
            std::regex("Version 3\\.0\\.0\\.0 \x97 Released [01][0-9]-[0-3][0-9]-20[0-9][0-9]")))
            << text(kAboutVersionLine);
        // One license everywhere: the one the program is given under (LICENSE, the package).
        EXPECT_EQ(text(kAboutCopyright), "Copyright \xA9 2018\x96"
                                         "2026 Quillmark Software|License: GPL-3.0-or-later");
        const std::string note = text(kAboutFreeNote);
        // Exactly one separator, so the note has two parts and the second is the fixed line.
        EXPECT_EQ(std::count(note.begin(), note.end(), '|'), 1) << note;
        EXPECT_TRUE(note.ends_with("|Visit our web site for other helpful programs.")) << note;
        const std::string thanks = text(kAboutThanks);
        // Two separators give three lines, and the last one names the program.
        EXPECT_EQ(std::count(thanks.begin(), thanks.end(), '|'), 2) << thanks; // three lines
        EXPECT_TRUE(thanks.ends_with("of Quillmark\x99.")) << thanks;
    });
}

TEST_F(AboutTest, ThePageButtonSwitchesPagesAndNamesTheOtherOne) {
    withAbout([] {
        // Each press toggles the page and renames the button after the page it would show next.
        eztest::Click(kAboutForm, kAboutPageButton);
        EXPECT_EQ(pageShown(), kAboutHistoryPage);
        EXPECT_EQ(text(kAboutPageButton), "&View Program Info");
        EXPECT_TRUE(shown(kAboutCloseButton) && shown(kAboutFrame));
        eztest::Click(kAboutForm, kAboutPageButton);
        EXPECT_EQ(pageShown(), kAboutInfoPage);
        EXPECT_EQ(text(kAboutPageButton), "&View Program History");
        eztest::Click(kAboutForm, kAboutPageButton);
        EXPECT_EQ(pageShown(), kAboutHistoryPage);
    });
}

// Closing on the history page must not carry over. The next opening starts again on the
// information page.
TEST_F(AboutTest, ClosingOnTheHistoryPageAndOpeningAgainStartsOnTheInformationPage) {
    withAbout([] {
        eztest::Click(kAboutForm, kAboutPageButton);
        ASSERT_EQ(pageShown(), kAboutHistoryPage);
        eztest::Click(kAboutForm, kAboutCloseButton);
        EXPECT_FALSE(eztest::FormExists(kAboutForm));
    });
    withAbout([] {
        EXPECT_EQ(pageShown(), kAboutInfoPage);
        EXPECT_EQ(text(kAboutPageButton), "&View Program History");
        eztest::Click(kAboutForm, kAboutPageButton); // the first press still leads to the history
        EXPECT_EQ(pageShown(), kAboutHistoryPage);
    });
}

TEST_F(AboutTest, TheHistoryPageShowsTheTextOfHistoryRtf) {
    assets.write("History.rtf", kFixture);
    withAbout([] {
        const std::string history = text(kAboutHistoryView);
        EXPECT_NE(history.find("Version 3.0.0.0"), std::string::npos) << history;
        EXPECT_NE(history.find("Faster printing of the proposal"), std::string::npos) << history;
        EXPECT_NE(history.find("The euro sign \x80 in money texts"), std::string::npos) << history;
        EXPECT_EQ(history.find("\\par"), std::string::npos) << history; // read as rich text, not shown raw
    });
}

TEST_F(AboutTest, TheProgramsOwnHistoryNamesThisVersion) {
    // Reads the history shipped in the source tree, found through an environment variable, rather
    // than the test's temporary folder.
    SetAboutSources(qEnvironmentVariable("QUILLMARK_SOURCE_DIR").toStdString() + "/assets/", "3.0.0.0");
    withAbout([] {
        const std::string history = text(kAboutHistoryView);
        EXPECT_NE(history.find("Version 3.0.0.0"), std::string::npos) << history;
        EXPECT_EQ(history.find("\\rtf"), std::string::npos);
    });
}

TEST_F(AboutTest, AHistoryLargerThanAnyViewLimitIsShownWhole) {
    std::string rtf = "{\\rtf1\\ansi ";
    // Repeats the line until the text passes 200 KiB. The check allows for converted text shorter
    // than the raw RTF, but needs more than 150 KiB and the last line, so a cut-off view fails.
    while (rtf.size() < 200 * 1024)
        rtf += "Release notes of an older version, kept for the record.\\par\n";
    rtf += "The last line of the history\\par}";
    assets.write("History.rtf", rtf);
    withAbout([] {
        const std::string history = text(kAboutHistoryView);
        EXPECT_GT(history.size(), 150U * 1024);
        EXPECT_NE(history.find("The last line of the history"), std::string::npos);
    });
}

TEST_F(AboutTest, AMissingOrBrokenHistoryLeavesThePageEmpty) {
    // Each case builds its own folder: no file, an empty file, plain text, or a folder named like
    // the file. Each must give an empty view.
    const struct {
        const char* name;
        std::function<void(const TempFolder&)> make;
    } cases[] = {
        {"no file", [](const TempFolder&) {}},
        {"an empty file", [](const TempFolder& f) { f.write("History.rtf", ""); }},
        {"not rich text",
         [](const TempFolder& f) { f.write("History.rtf", "Version 3.0.0.0\nplain notes\n"); }},
        {"a folder of that name",
         [](const TempFolder& f) { std::filesystem::create_directory(f.path() / "History.rtf"); }},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        c.make(folder);
        SetAboutSources(folder.path().string() + "/", "3.0.0.0");
        withAbout([&] {
            EXPECT_EQ(text(kAboutHistoryView), "") << c.name;
            // Even with nothing to show, the button must still reach the history page.
            eztest::Click(kAboutForm, kAboutPageButton); // the empty page still opens and closes
            EXPECT_EQ(pageShown(), kAboutHistoryPage) << c.name;
        });
    }
}

// The file is rewritten between two openings. The second opening must show only the new text, so a
// history kept from the first opening fails.
TEST_F(AboutTest, TheHistoryIsReadAgainAtEachOpening) {
    assets.write("History.rtf", "{\\rtf1 First history\\par}");
    withAbout([] { EXPECT_NE(text(kAboutHistoryView).find("First history"), std::string::npos); });
    assets.write("History.rtf", "{\\rtf1 Second history\\par}");
    withAbout([] {
        EXPECT_NE(text(kAboutHistoryView).find("Second history"), std::string::npos);
        EXPECT_EQ(text(kAboutHistoryView).find("First history"), std::string::npos);
    });
}

} // namespace

namespace {

TEST_F(AboutTest, EscapeClosesTheDialogOnEitherPage) {
    for (bool historyPage : {false, true}) {
        SCOPED_TRACE(historyPage ? "history page" : "information page");
        bool closed = false;
        withAbout([&] {
            if (historyPage) eztest::Click(kAboutForm, kAboutPageButton);
            // Escape goes to whichever widget has focus, and Settle lets the close be handled.
            // `closed` is recorded before withAbout's own Close press could close the dialog
            // instead.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            eztest::Settle();
            closed = !eztest::FormExists(kAboutForm);
        });
        EXPECT_TRUE(closed);
    }
}

// The history shipped with the program tells the truth about it: the built-in profiles it names
// exist and are as many as it says, and the total is not said to follow the typing.
TEST(ShippedHistory, NamesOnlyRealBuiltInProfilesAndHowTheTotalIsWorkedOut) {
    QFile file(QStringLiteral(QM_ASSETS_DIR "/History.rtf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString text;
    // Joins each paragraph's runs and ends each paragraph with a newline, giving the history's
    // plain text without formatting.
    for (const RtfParagraph& paragraph : ReadRtf(file.readAll().toStdString()).paragraphs) {
        for (const RtfRun& run : paragraph.runs)
            text += run.text;
        text += QLatin1Char('\n');
    }
    ProfileStore store;
    BuildDefaultProfiles(store);
    const int builtIns = ProfilesInUse(store) - 1; // row 0 is "None"
    // The count in the code and the "Forty-one" in the text must agree, so a profile added or
    // removed on either side alone fails.
    EXPECT_EQ(builtIns, 41);
    EXPECT_TRUE(text.contains(QStringLiteral("Forty-one built-in Business Profiles")));
    // Every name given as an example ("from A to B, among them C, D and E.") is a built-in one.
    const QRegularExpression examples(
        QStringLiteral("from ([^,.]+) to ([^,.]+), among them ([^,.]+), ([^,.]+) and ([^,.]+)\\."));
    const QRegularExpressionMatch match =
        examples.match(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    ASSERT_TRUE(match.hasMatch()) << text.toStdString();
    for (int i = 1; i <= 5; ++i) {
        // Typographic apostrophes (U+2019) become straight ones and runs of whitespace collapse,
        // so names compare with the store's. An index of at least 1 means a real built-in profile,
        // not row 0.
        const std::string name =
            match.captured(i).replace(QChar(0x2019), QLatin1Char('\'')).simplified().toStdString();
        EXPECT_GE(FindProfileIgnoringCase(store, name), 1) << name;
    }
    // The history must not say the total follows the typing, and it must name SHA-256.
    EXPECT_FALSE(text.contains(QStringLiteral("as you type")));
    EXPECT_TRUE(text.contains(QStringLiteral("SHA-256")));
}

} // namespace
