// SPDX-License-Identifier: GPL-3.0-or-later
// The help window as the program opens it: the page per command and context number, links,
// the contents and the index, one window a run, and missing folders and pages.
#include "tests/support/temp_folder.h"
#include "ui/help/help.h"
#include "ui/help/help_browser.h"
#include "ui/help/help_viewer.h"
#include "ui/toolkit/ez.h"
#include "ui/toolkit/ez_fonts.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// An unset variable gives an empty string here, so the path becomes "/assets/Help/" from the root.
// Every folder this file passes to SetHelpFolder ends in a slash.
std::string shippedHelpFolder() {
    return qEnvironmentVariable("QUILLMARK_SOURCE_DIR").toStdString() + "/assets/Help/";
}

// This calls GETHELP as the program does, with topic 0 by default. As the tests below show,
// command 1 opens the contents, 2 the index and 15 the page for a context number.
void help(int32_t command, int32_t topic = 0) {
    GETHELP(command, topic);
}

// The result is null whenever no help window is open, which the tests after closing the window or
// pressing Escape rely on.
HelpViewer* viewer() {
    return CurrentHelpViewer();
}
// The target is a file name relative to the help folder, with "#anchor" kept when the link had
// one.
std::string shownTarget() {
    return viewer()->browser()->currentTarget().toStdString();
}
std::string shownTitle() {
    return viewer()->browser()->documentTitle().toStdString();
}
std::string shownText() {
    return viewer()->browser()->toPlainText().toStdString();
}

// Deferred deletes are sent first, so a window that was closed and scheduled for deletion is gone
// before viewer() is asked again. Then all pending events are handled.
void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Clicks the link whose text is `text` on the page shown, as a user would with the mouse.
void clickLink(const QString& text) {
    QTextBrowser* browser = viewer()->browser();
    QTextCursor found = browser->document()->find(text);
    // find gives a null cursor when the text is not on the page shown, and the test stops there.
    ASSERT_FALSE(found.isNull()) << text.toStdString();
    QTextCursor middle(browser->document());
    // The click aims at the middle of the link's text, so it lands inside the link rather than on
    // an edge.
    middle.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
    browser->ensureCursorVisible();
    // cursorRect is in viewport coordinates, which is what the mouse click on viewport() expects.
    const QPoint at = browser->cursorRect(middle).center();
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, at);
    settle();
}

class HelpWindowTest : public ::testing::Test {
  protected:
    // Every test starts on the shipped help pages; HelpFixtureTest swaps in its own folder.
    void SetUp() override { SetHelpFolder(shippedHelpFolder()); }
    // Deleting the viewer after each test means the next test starts with no window; deleting a
    // null viewer does nothing.
    void TearDown() override {
        delete viewer();
        settle();
    }
};

TEST_F(HelpWindowTest, EachContextNumberOpensItsPage) {
    const struct {
        int32_t topic;
        const char* page;
        const char* title;
    } cases[] = {
        {10, "client.html", "Client Information"},
        {15, "main-window.html", "The Planner Window"},
        {20, "profiles.html", "Business Profiles and the Months"},
        {35, "budget.html", "Budget Allocation"},
        {60, "options.html", "Options"},
        {80, "toolbar.html", "The Toolbar"},
        {105, "profile-editor.html", "The Business Profile Editor"},
    };
    // All topics are shown one after another in the same window, and each is checked by both its
    // target and the page's <title>.
    for (const auto& c : cases) {
        help(15, c.topic);
        ASSERT_NE(viewer(), nullptr);
        EXPECT_EQ(shownTarget(), c.page) << c.topic;
        EXPECT_EQ(shownTitle(), c.title) << c.topic;
    }
}

TEST_F(HelpWindowTest, ContentsCommandShowsTheContentsPageAndList) {
    // The window first shows budget.html, so the contents command has to switch back to
    // index.html, select tab 0 and mark the contents entry for that page.
    help(15, 35);
    help(1);
    EXPECT_EQ(shownTarget(), "index.html");
    EXPECT_EQ(shownTitle(), "Quillmark Help");
    EXPECT_EQ(viewer()->tabs()->currentIndex(), 0);
    EXPECT_GT(viewer()->contentsList()->count(), 5);
    // The contents entry of the page shown is the one marked.
    ASSERT_NE(viewer()->contentsList()->currentItem(), nullptr);
    // Each contents item keeps its target in Qt::UserRole, and that is what is compared here.
    EXPECT_EQ(viewer()->contentsList()->currentItem()->data(Qt::UserRole).toString().toStdString(),
              "index.html");
}

TEST_F(HelpWindowTest, IndexCommandShowsTheKeywordsAndKeepsThePageShown) {
    // With no window open yet, the index command still shows index.html on the page side. The
    // second round below shows that it leaves an existing page, options.html, in place.
    help(2);
    EXPECT_EQ(viewer()->tabs()->currentIndex(), 1);
    EXPECT_EQ(shownTarget(), "index.html"); // a first opening has a page to show
    EXPECT_GT(viewer()->keywordList()->count(), 20);
    help(15, 60);
    help(2);
    EXPECT_EQ(viewer()->tabs()->currentIndex(), 1);
    EXPECT_EQ(shownTarget(), "options.html");
}

TEST_F(HelpWindowTest, ANumberWithoutATopicOpensTheContents) {
    // Topic 0 falls back to the contents page rather than leaving the window unopened.
    help(15, 0); // F1 before any part of the program has set a topic
    ASSERT_NE(viewer(), nullptr);
    EXPECT_EQ(shownTarget(), "index.html");
}

TEST_F(HelpWindowTest, OtherCommandsOpenNothing) {
    // 14 and 16 are the neighbours of the context command 15; none of these commands creates a
    // window.
    for (int32_t command : {0, 3, 14, 16, -1}) {
        help(command, 35);
        EXPECT_EQ(viewer(), nullptr) << command;
    }
}

TEST_F(HelpWindowTest, OneWindowARunRaisedAndRestoredWhenAskedAgain) {
    help(1);
    HelpViewer* first = viewer();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->windowTitle().toStdString(), "Quillmark Help");
    first->showMinimized();
    // Asking again reuses the same object, restores it from minimized and moves it to the new
    // page.
    help(15, 20);
    EXPECT_EQ(viewer(), first);
    EXPECT_FALSE(first->isMinimized());
    EXPECT_EQ(shownTarget(), "profiles.html");

    first->close(); // the user closes it: the next call opens a new one
    // settle lets the closed window be deleted, after which viewer() is null and the next call
    // builds a new window.
    settle();
    EXPECT_EQ(viewer(), nullptr);
    help(15, 80);
    ASSERT_NE(viewer(), nullptr);
    EXPECT_EQ(shownTarget(), "toolbar.html");
}

TEST_F(HelpWindowTest, HelpOpenedFromAModalDialogCanBeUsed) {
    help(1); // open before the dialog: the dialog blocks it at first
    bool blocked = false;
    // The spy records the WindowBlocked and WindowUnblocked events Qt sends to the viewer. It
    // returns false so the viewer still receives them.
    struct BlockSpy : QObject {
        bool* blocked;
        explicit BlockSpy(bool* b) : blocked(b) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::WindowBlocked) *blocked = true;
            if (e->type() == QEvent::WindowUnblocked) *blocked = false;
            return false;
        }
    } spy(&blocked);
    viewer()->installEventFilter(&spy);

    QDialog dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    // blockedAfterHelp starts true so that the check below fails if the timer never ran.
    bool blockedBeforeHelp = false, blockedAfterHelp = true;
    // A zero-delay timer runs inside dialog.exec()'s event loop, once the dialog is modal and the
    // viewer already blocked.
    QTimer::singleShot(0, &dialog, [&] {
        blockedBeforeHelp = blocked;
        help(15, 60); // the dialog's Help button
        settle();
        blockedAfterHelp = blocked;
        dialog.accept();
    });
    dialog.exec();
    EXPECT_TRUE(blockedBeforeHelp);
    EXPECT_FALSE(blockedAfterHelp);
    EXPECT_EQ(shownTarget(), "options.html");
    viewer()->removeEventFilter(&spy);
}

// A small help folder of our own, for links and missing pages.
class HelpFixtureTest : public HelpWindowTest {
  protected:
    TempFolder folder;
    // This SetUp replaces HelpWindowTest::SetUp and sets the folder itself at the end. The index
    // links to an existing anchor and to a missing page, contents.txt also lists gone.html, and
    // "Slider" is the only keyword starting with "sl".
    void SetUp() override {
        folder.write("index.html", "<html><head><title>Fixture contents</title></head><body>"
                                   "<p><a href=\"second.html#part\">Go to the second page</a></p>"
                                   "<p><a href=\"gone.html\">A page that is gone</a></p></body></html>");
        folder.write("second.html", "<html><head><title>Second page</title></head><body>"
                                    "<p><a href=\"index.html\">Back to the contents</a></p>"
                                    "<h2 id=\"part\">Part</h2><h2 id=\"slider\">Slider</h2></body></html>");
        folder.write("contents.txt", "Contents|index.html\r\nSecond page|second.html\r\nGone|gone.html\r\n");
        folder.write("keywords.txt", "Part of the second page|second.html#part\nSlider|second.html#slider\n"
                                     "Search|index.html\n");
        SetHelpFolder(folder.path().string() + "/");
    }
};

TEST_F(HelpFixtureTest, LinksLeadFromPageToPage) {
    help(1);
    EXPECT_EQ(shownTitle(), "Fixture contents");
    clickLink(QStringLiteral("Go to the second page"));
    EXPECT_EQ(shownTarget(), "second.html#part");
    EXPECT_EQ(shownTitle(), "Second page");
    // Row 1 is "Second page" in contents.txt. It is marked even though the target shown carries
    // "#part" and the entry does not.
    EXPECT_EQ(viewer()->contentsList()->currentRow(), 1); // the contents follow the page
    clickLink(QStringLiteral("Back to the contents"));
    EXPECT_EQ(shownTarget(), "index.html");
}

TEST_F(HelpFixtureTest, ABrokenLinkShowsWhatIsMissing) {
    help(1);
    clickLink(QStringLiteral("A page that is gone"));
    EXPECT_EQ(shownTarget(), "gone.html");
    // The message page also has to name the missing file, checked on the next line.
    EXPECT_NE(shownText().find("This help page is missing"), std::string::npos) << shownText();
    EXPECT_NE(shownText().find("gone.html"), std::string::npos);
}

TEST_F(HelpFixtureTest, AContextPageMissingFromTheFolderShowsAMessage) {
    // Context 35 maps to budget.html, which this folder does not have.
    help(15, 35);
    ASSERT_NE(viewer(), nullptr);
    EXPECT_NE(shownText().find("This help page is missing"), std::string::npos) << shownText();
    EXPECT_NE(shownText().find("budget.html"), std::string::npos);
}

TEST_F(HelpFixtureTest, ContentsEntriesOpenTheirPages) {
    help(1);
    QListWidget* contents = viewer()->contentsList();
    // Gone is counted too: an entry is listed whether or not its page exists.
    ASSERT_EQ(contents->count(), 3);
    EXPECT_EQ(contents->item(1)->text().toStdString(), "Second page");
    QTest::mouseClick(contents->viewport(), Qt::LeftButton, {},
                      contents->visualItemRect(contents->item(1)).center());
    EXPECT_EQ(shownTarget(), "second.html");
    QTest::mouseClick(contents->viewport(), Qt::LeftButton, {},
                      contents->visualItemRect(contents->item(0)).center());
    EXPECT_EQ(shownTarget(), "index.html");
}

TEST_F(HelpFixtureTest, TheIndexFindsAKeywordAsItIsTypedAndOpensIt) {
    help(2);
    QLineEdit* box = viewer()->keywordBox();
    // Typing the lower-case "sl" selects "Slider", so matching does not depend on case. Return
    // then opens the selected entry's target.
    QTest::keyClicks(box, QStringLiteral("sl"));
    ASSERT_NE(viewer()->keywordList()->currentItem(), nullptr);
    EXPECT_EQ(viewer()->keywordList()->currentItem()->text().toStdString(), "Slider");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(shownTarget(), "second.html#slider");
    // "slx" matches nothing, and the earlier selection is kept instead of being cleared.
    QTest::keyClicks(box, QStringLiteral("x")); // "slx" matches nothing: the choice stays
    EXPECT_EQ(viewer()->keywordList()->currentItem()->text().toStdString(), "Slider");
}

TEST_F(HelpWindowTest, AMissingHelpFolderShowsAClearMessage) {
    TempFolder parent;
    // A Help folder inside a fresh temporary folder, which has never been created.
    const std::string missing = parent.path().string() + "/Help/";
    SetHelpFolder(missing);
    // The contents, index and context commands each still open the window, with a message naming
    // the folder's path; both lists stay empty.
    for (int32_t command : {1, 2, 15}) {
        help(command, 35);
        ASSERT_NE(viewer(), nullptr) << command;
        EXPECT_NE(shownText().find("The help pages are missing"), std::string::npos) << shownText();
        EXPECT_NE(shownText().find(parent.path().string()), std::string::npos) << shownText();
    }
    EXPECT_EQ(viewer()->contentsList()->count(), 0);
    EXPECT_EQ(viewer()->keywordList()->count(), 0);
}

} // namespace

namespace {

class HelpKeysAndLooks : public HelpWindowTest {
  protected:
    void SetUp() override {
        HelpWindowTest::SetUp();
        // This registers font 6, which EzFont(6) returns in the font test below.
        EZ_DEFFONT(6, "Segoe UI", 9.0F, ""); // registered at start-up, as the program does
    }
    static void activate() {
        // Making the viewer the active window lets key clicks reach its focus widget.
        QApplication::setActiveWindow(viewer());
        settle();
    }
};

TEST_F(HelpKeysAndLooks, AltNPutsTheFocusInTheIndexSearchBox) {
    help(1);
    activate();
    viewer()->contentsList()->setFocus();
    // Alt+N, pressed while the contents list has the focus, must switch to the index tab and put
    // the focus in the keyword box.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
    settle();
    EXPECT_EQ(viewer()->tabs()->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), viewer()->keywordBox());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("opt"));
    ASSERT_NE(viewer()->keywordList()->currentItem(), nullptr);
    EXPECT_TRUE(viewer()->keywordList()->currentItem()->text().startsWith(QStringLiteral("opt"),
                                                                          Qt::CaseInsensitive));
}

TEST_F(HelpKeysAndLooks, EscapeClosesTheWindow) {
    help(1);
    activate();
    // When no widget has the focus, the key goes to the viewer itself.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : viewer(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(viewer(), nullptr);
}

// One family throughout: the window's own widgets and every text of the page shown are in the
// program's font (the family that stands in for "Segoe UI").
TEST_F(HelpKeysAndLooks, TheWindowAndItsPagesUseTheProgramsFont) {
    // QFontInfo gives the family actually used, which may not be "Segoe UI" on a system without
    // that font.
    const QString family = QFontInfo(EzFont(6)).family();
    for (int32_t context : {10, 35, 60}) {
        help(15, context);
        for (const QWidget* widget : viewer()->findChildren<QWidget*>())
            EXPECT_EQ(QFontInfo(widget->font()).family(), family)
                << widget->metaObject()->className() << " " << widget->objectName().toStdString();
        const QTextDocument* page = viewer()->browser()->document();
        EXPECT_EQ(QFontInfo(page->defaultFont()).family(), family);
        for (QTextBlock block = page->begin(); block != page->end(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                // Fragments that name families of their own are resolved on top of the default
                // font, so the family actually used is what gets compared.
                if (!format.hasProperty(QTextFormat::FontFamilies)) continue; // the page's default font
                QFont font = page->defaultFont();
                font.setFamilies(format.fontFamilies().toStringList());
                EXPECT_EQ(QFontInfo(font).family(), family) << it.fragment().text().toStdString();
            }
        }
    }
}

} // namespace

namespace {

// Every entry of both lists shows whole in the window's first size: none is cut off at the list's
// right edge, where the reader would have to scroll sideways to find its end.
TEST_F(HelpKeysAndLooks, EveryListEntryShowsWhole) {
    help(1);
    viewer()->show();
    settle();
    for (QListWidget* list : {viewer()->contentsList(), viewer()->keywordList()}) {
        viewer()->tabs()->setCurrentIndex(list == viewer()->contentsList() ? 0 : 1);
        settle();
        ASSERT_GT(list->count(), 0);
        for (int row = 0; row < list->count(); ++row) {
            const QRect item = list->visualItemRect(list->item(row));
            // The text starts after the item's margin, as Qt's item delegate draws it.
            const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
            const int needed = margin + list->fontMetrics().horizontalAdvance(list->item(row)->text());
            // The viewport width is the visible width, so an entry whose end passes it would need
            // sideways scrolling to read.
            EXPECT_LE(item.left() + needed, list->viewport()->width())
                << list->item(row)->text().toStdString() << " needs " << needed;
        }
    }
}

} // namespace
