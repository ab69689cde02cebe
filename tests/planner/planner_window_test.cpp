// SPDX-License-Identifier: GPL-3.0-or-later
// The planner window as it opens, its command states, its help topics and its placement.
#include "tests/planner/planner_fixture.h"
#include "ui/about/about_ids.h"
#include "ui/help/help.h"
#include "ui/help/help_browser.h"
#include "ui/help/help_topics.h"
#include "ui/help/help_viewer.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSlider>
#include <QWidget>

using namespace qm;

namespace {

// Adds nothing to PlannerFixture; the tests below use its helpers as they are.
class PlannerWindow : public PlannerFixture {};

// Defaults with no saved settings: Base 65 plus Events 25 make 90, the slider's maximum, and the
// remaining 10 is Opportunity. The slider stands at Base. With None chosen, every month and the
// total read 0.0, and Print, Edit and Clear are all off.
TEST_F(PlannerWindow, FirstRunShowsTheDefaults) {
    open();
    EXPECT_EQ(text(kBase), "65");
    EXPECT_EQ(text(kEvents), "25");
    EXPECT_EQ(text(kOpportunity), "10");
    auto* slider = qobject_cast<QSlider*>(eztest::Widget(kForm, kSlider));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->minimum(), 0);
    EXPECT_EQ(slider->maximum(), 90);
    EXPECT_EQ(slider->value(), 65);
    EXPECT_EQ(EZ_GETATTR(kForm, kProfile, "ISel"), 0);
    EXPECT_EQ(text(kProfile), "None");
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(text(MonthField(m)), "0.0") << m;
    EXPECT_EQ(text(kTotal), "0.0");
    EXPECT_FALSE(eztest::MenuEnabled(kForm, kMenuPrint));
    EXPECT_FALSE(editEnabled());
    EXPECT_FALSE(clearEnabled());
    EXPECT_FALSE(eztest::ToolbarEnabled(kForm, kPrintButton));
    // Text 0 of the form is its caption.
    EXPECT_EQ(EZ_GETTEXT(kForm, 0), "Quillmark");
}

TEST_F(PlannerWindow, ControlsCarryTheirAccessibleNames) {
    open();
    const std::pair<int32_t, const char*> names[] = {{kClient, "Name"},
                                                     {kStation, "Station"},
                                                     {kSalesrep, "Salesrep"},
                                                     {kDate, "Date"},
                                                     {kStartMonth, "Start Month"},
                                                     {kYear, "Year"},
                                                     {kBudget, "Budget"},
                                                     {kRate, "Avg Rate"},
                                                     {MonthField(1), "Jan"},
                                                     {MonthField(12), "Dec"},
                                                     {kBase, "Base"},
                                                     {kEvents, "Events"},
                                                     {kOpportunity, "Opportunity"},
                                                     {kProfile, "Business Profile"},
                                                     {kSlider, "Base/Events split"},
                                                     {kPrintButton, "Print"},
                                                     {kExitButton, "Exit"}};
    // The id is streamed so that a failing row names its control.
    for (const auto& [id, name] : names)
        EXPECT_EQ(eztest::Widget(kForm, id)->accessibleName().toStdString(), name) << id;
}

// Saved FormWid and FormHgt of 120 by 40 are ignored. The size read back stays near 76.25 by
// 16.75, within small tolerances.
TEST_F(PlannerWindow, KeepsItsDesignedSizeWhateverIsSaved) {
    setting("QM", "FormWid", "120");
    setting("QM", "FormHgt", "40");
    open();
    float w = 0, h = 0;
    EZ_GETSIZE(kForm, w, h, 0);
    EXPECT_NEAR(w, 76.25F, 0.15F);
    EXPECT_NEAR(h, 16.75F, 0.1F);
}

// Edit and Clear follow the profile alone, while Print also needs the fields fillClient fills.
// Each step checks one of these rules on its own.
TEST_F(PlannerWindow, PrintNeedsTheFourFieldsAndATotalOfExactly100) {
    open();
    chooseProfile("Florists");
    EXPECT_EQ(text(kTotal), "100.0");
    EXPECT_TRUE(editEnabled());
    EXPECT_TRUE(clearEnabled());
    EXPECT_FALSE(printEnabled());
    fillClient();
    EXPECT_TRUE(printEnabled());
    // Blanks only count as empty once the field is left (it is trimmed).
    enter(kStation, "   ");
    EXPECT_EQ(text(kStation), "");
    EXPECT_FALSE(printEnabled());
    enter(kStation, "WQMK");
    EXPECT_TRUE(printEnabled());
    // A total that shows "100.0" without being 100: Print by the label, Edit and Clear by the sum.
    enter(MonthField(1), "6.54");
    EXPECT_EQ(text(MonthField(1)), "6.5");
    // The focus is moved to March first, so overwriting February never leaves February, and its
    // 9.64 stays unrounded.
    eztest::Focus(kForm, MonthField(3));
    eztest::ReplaceText(kForm, MonthField(2), "9.64"); // February's text not yet normalised
    eztest::ReplaceText(kForm, MonthField(3), "");
    // March is emptied, then typed into; Tab leaves it before the total is read.
    type(MonthField(3), "7.7");
    eztest::Tab();
    EXPECT_EQ(text(kTotal), "100.0");
    EXPECT_TRUE(printEnabled());
    EXPECT_FALSE(editEnabled());
    EXPECT_FALSE(clearEnabled());
}

// Going back to None after Florists zeroes all twelve months and turns Print off, even though the
// client fields are still filled.
TEST_F(PlannerWindow, ChoosingNoneDisablesTheProfileCommands) {
    open();
    fillClient();
    chooseProfile("Florists");
    EXPECT_TRUE(printEnabled());
    chooseProfile("None");
    EXPECT_FALSE(printEnabled());
    EXPECT_FALSE(editEnabled());
    EXPECT_FALSE(clearEnabled());
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(text(MonthField(m)), "0.0");
}

// Each focused control reports its topic through HelpContext(): 10 for the client block, 20 for
// the months and the profile, and 35 for the split fields and the slider.
TEST_F(PlannerWindow, HelpTopicFollowsThePartInUse) {
    open();
    const std::pair<int32_t, int32_t> topics[] = {{kClient, 10},       {kBudget, 10},  {kStartMonth, 10},
                                                  {MonthField(4), 20}, {kProfile, 20}, {kBase, 35},
                                                  {kOpportunity, 35},  {kSlider, 35}};
    for (const auto& [id, topic] : topics) {
        eztest::Focus(kForm, id);
        EXPECT_EQ(HelpContext(), topic) << id;
    }
    // The help-context event is sent straight to PlannerEvents, with its arguments held in
    // variables. Id kToolbar gives topic 80, and id 0 gives 15.
    int32_t id = kToolbar, message = kEzHelpContext, value = 0, cancel = 0;
    PlannerEvents(id, message, value, cancel);
    EXPECT_EQ(HelpContext(), 80);
    id = 0;
    PlannerEvents(id, message, value, cancel);
    EXPECT_EQ(HelpContext(), 15);
}

// Print, Clear and Exit have tooltips, and the bar itself has none. The split fields and the
// slider explain their right-click reset.
TEST_F(PlannerWindow, ToolbarAnswersTooltipsAndTurnsEnterIntoTab) {
    open();
    EXPECT_EQ(eztest::Tooltip(kForm, kPrintButton), "Print");
    EXPECT_EQ(eztest::Tooltip(kForm, kClearButton), "Clear Profile");
    EXPECT_EQ(eztest::Tooltip(kForm, kExitButton), "Exit");
    EXPECT_EQ(eztest::Tooltip(kForm, kToolbar), "");
    EXPECT_EQ(eztest::Tooltip(kForm, kBase), "Right-click to restore default values");
    EXPECT_EQ(eztest::Tooltip(kForm, kOpportunity), "Right-click to restore default values");
    EXPECT_EQ(eztest::Tooltip(kForm, kSlider),
              "Move slider to adjust Base/Opportunity ratios, right-click to reset to default values");
    // A key event to PlannerEvents carries the key in value and returns the result there: Escape
    // comes back as 0, and Enter comes back as Tab.
    for (int32_t key : {kEzKeyEscape, kEzKeyEnter}) {
        int32_t id = kToolbar, message = kEzKey, value = key, cancel = 0;
        PlannerEvents(id, message, value, cancel);
        EXPECT_EQ(value, key == kEzKeyEscape ? 0 : kEzKeyTab);
    }
}

// One license everywhere: the status bar names the one the program is given under.
TEST_F(PlannerWindow, TheStatusBarNamesTheLicense) {
    open();
    // The first QLabel of the status bar holds the notice.
    const QList<QLabel*> parts = eztest::Widget(kForm, kStatusBar)->findChildren<QLabel*>();
    ASSERT_FALSE(parts.isEmpty());
    const QString notice = parts.front()->text();
    EXPECT_TRUE(notice.contains(QStringLiteral("License: GPL-3.0-or-later"))) << notice.toStdString();
    EXPECT_FALSE(notice.contains(QStringLiteral("All rights reserved"))) << notice.toStdString();
}

TEST_F(PlannerWindow, ExitClosesTheWindowAndSavesItsPlacement) {
    open();
    // Exit from the toolbar unloads the form and writes LastCol and LastRow to the settings file.
    eztest::ClickToolbar(kForm, kExitButton);
    EXPECT_FALSE(eztest::FormExists(kForm));
    EXPECT_NE(GETINI(Paths().settingsFile, "QM", "LastCol", ""), "");
    EXPECT_NE(GETINI(Paths().settingsFile, "QM", "LastRow", ""), "");
    // The client is not remembered with the option off.
    EXPECT_EQ(GETINI(Paths().settingsFile, "Info", "Client", "absent"), "absent");
}

// The commands that open the program's other windows, from the menu, the toolbar and F1.
struct WindowCommand {
    // Also used as the test's name suffix, through the name generator below.
    const char* name;
    int32_t menuItem;      // 0: from the toolbar
    int32_t toolbarButton; // 0: from the menu
    bool f1InBudget;       // F1 pressed with the focus in Budget
    const char* helpPage;  // the help page shown, or nullptr when About opens
};

// One case per WindowCommand; only the routes set in a case are taken.
class PlannerCommands : public PlannerFixture, public ::testing::WithParamInterface<WindowCommand> {};

TEST_P(PlannerCommands, OpenTheirWindows) {
    const WindowCommand& c = GetParam();
    // Help pages come from the source tree's assets, so QUILLMARK_SOURCE_DIR must be set for the
    // help cases to find them.
    SetHelpFolder(qEnvironmentVariable("QUILLMARK_SOURCE_DIR").toStdString() + "/assets/Help/");
    open();
    bool aboutOpened = false;
    // Only an About case expects a modal form. Its handler records that the form came and unloads
    // it, so the menu command returns.
    if (!c.helpPage)
        eztest::OnModal(kAboutForm, [&] {
            aboutOpened = true;
            EZ_UNLOADFORM(kAboutForm);
        });
    if (c.menuItem) eztest::ClickMenu(kForm, c.menuItem);
    if (c.toolbarButton) eztest::ClickToolbar(kForm, c.toolbarButton);
    // F1 is pressed with Budget focused, a client-block control, and client.html is expected.
    if (c.f1InBudget) {
        eztest::Focus(kForm, kBudget);
        eztest::PressShortcut(kForm, QKeySequence(Qt::Key_F1));
    }
    // Settle lets the help window appear before the test looks for it.
    eztest::Settle();
    if (c.helpPage) {
        HelpViewer* viewer = CurrentHelpViewer();
        ASSERT_NE(viewer, nullptr) << "no help window";
        EXPECT_TRUE(viewer->isVisible());
        EXPECT_EQ(viewer->browser()->currentTarget().toStdString(), c.helpPage);
        // The viewer is deleted so that it does not outlive the case.
        delete viewer;
    } else {
        EXPECT_TRUE(aboutOpened);
        EXPECT_FALSE(eztest::FormExists(kAboutForm));
    }
    EXPECT_TRUE(eztest::FormExists(kForm)) << "the planner stays open";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlannerCommands,
    ::testing::Values(WindowCommand{"HelpContentsFromTheMenu", kMenuHelpContents, 0, false, "index.html"},
                      WindowCommand{"HelpFromTheToolbar", 0, kHelpButton, false, "index.html"},
                      WindowCommand{"F1InTheBudget", 0, 0, true, "client.html"},
                      WindowCommand{"AboutFromTheMenu", kMenuAbout, 0, false, nullptr}),
    [](const ::testing::TestParamInfo<WindowCommand>& param) { return std::string(param.param.name); });

TEST_F(PlannerWindow, ExitFromTheMenuClosesTheWindow) {
    open();
    eztest::ClickMenu(kForm, kMenuExit);
    EXPECT_FALSE(eztest::FormExists(kForm));
}

// Placement cases: what is saved, and where the window opens.
struct PlacementCase {
    // Used as the test name, made valid by the generator below.
    const char* name;
    // A null col or row leaves that setting unwritten.
    const char* col;
    const char* row;
    // If true, the frame must be centred on the screen's available area; if false, EZ_GETPOS must
    // read back col and row.
    bool centred;
};

class PlannerPlacement : public PlannerFixture, public ::testing::WithParamInterface<PlacementCase> {};

// Centred means the frame's centre lies within 2 pixels of the available area's centre on both
// axes. A kept place must be read back by EZ_GETPOS within 0.2 of the saved numbers.
TEST_P(PlannerPlacement, OpensWhereItWasOrCentred) {
    const PlacementCase& c = GetParam();
    if (c.col) setting("QM", "LastCol", c.col);
    if (c.row) setting("QM", "LastRow", c.row);
    open();
    QWidget* window = eztest::Window(kForm);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint centreOffset = window->frameGeometry().center() - screen.center();
    if (c.centred) {
        EXPECT_LE(std::abs(centreOffset.x()), 2) << c.name;
        EXPECT_LE(std::abs(centreOffset.y()), 2) << c.name;
    } else {
        float col = 0, row = 0;
        EZ_GETPOS(kForm, col, row, 0);
        EXPECT_NEAR(col, std::stof(c.col), 0.2F) << c.name;
        EXPECT_NEAR(row, std::stof(c.row), 0.2F) << c.name;
    }
}

// Row 0 is taken as nothing saved, while column 0 is a real place. A column of 4000 is off screen
// and also gives the centre.
INSTANTIATE_TEST_SUITE_P(Cases, PlannerPlacement,
                         ::testing::Values(PlacementCase{"nothing saved", nullptr, nullptr, true},
                                           PlacementCase{"row 0 counts as none", "5", "0", true},
                                           PlacementCase{"column 0 is kept", "0", "3", false},
                                           PlacementCase{"a saved place", "4", "2", false},
                                           PlacementCase{"off screen", "4000", "2", true}),
                         [](const ::testing::TestParamInfo<PlacementCase>& param) {
                             // Test names may hold only letters, digits and underscores, so every
                             // other character becomes '_': "row 0 counts as none" becomes
                             // row_0_counts_as_none.
                             std::string n = param.param.name;
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// Saving measures the window with its frame and menu bar; so does restoring: a place where only
// the client area would fit does not open the window across the screen's bottom edge.
TEST_F(PlannerWindow, AWindowNeverOpensPartlyOffTheScreen) {
    // beyondClient is the height in rows that the frame and menu bar add. The saved row makes row
    // plus clientHeight plus beyondClient end half of beyondClient below the screen's bottom. For
    // a screen of 50 rows, a client 16.75 high and beyondClient 2, the row is 32.25, which ends at
    // 51 with the frame and at 49 without it.
    open();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize outer = eztest::Window(kForm)->frameGeometry().size();
    float clientWidth = 0, clientHeight = 0;
    EZ_GETSIZE(kForm, clientWidth, clientHeight, 0);
    const float beyondClient = EZ_CY(outer.height()) - clientHeight;
    ASSERT_GT(beyondClient, 0.5F); // the menu bar at least
    // Reset and Install restart the dispatch, so the second open() reads the settings written
    // next.
    eztest::Reset();
    eztest::Install(EventDispatch, DesignDispatch);
    const float row = EZ_CY(screen.height()) - clientHeight - beyondClient / 2;
    setting("QM", "LastCol", "2");
    setting("QM", "LastRow", std::to_string(row));
    open();
    const QRect opened = eztest::Window(kForm)->frameGeometry();
    EXPECT_TRUE(screen.contains(opened)) << opened.bottom() << " below " << screen.bottom();
}

// A year typed with two digits is read with the pivot, and Enter leaves the field at once.
TEST_F(PlannerWindow, ATwoDigitYearTypedInTheYearIsKeptAndEnterLeaves) {
    open();
    // The focus comes in by Tab, the way a user reaches the field from the keyboard.
    eztest::Focus(kForm, kYear, Qt::TabFocusReason);
    type(kYear, "19");
    eztest::Key(kForm, kYear, Qt::Key_Return);
    EXPECT_NE(EZ_GETFOCUSID(), kYear);
    // All eight outputs are filled, but only the year is checked: 19 must read as 2019.
    int16_t month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0, ms = 0, weekday = 0;
    EZ_GETDATETIME(kForm, kYear, month, day, year, hour, minute, second, ms, weekday);
    EXPECT_EQ(year, 2019);
}

// The window is moved half past the screen's right edge and 30 pixels above its top, then closed
// by its close box, which saves the placement. Row comes back 0, and the column puts the frame's
// right edge on the screen's right edge. The saved width is the designed 76.25 columns.
TEST_F(PlannerWindow, SavingPullsAWindowBackOnScreen) {
    open();
    QWidget* window = eztest::Window(kForm);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const int outerWidth = window->frameGeometry().width();
    window->move(screen.width() - outerWidth / 2, -30);
    eztest::CloseBox(kForm);
    const float col = std::stof(GETINI(Paths().settingsFile, "QM", "LastCol", "-1"));
    const float row = std::stof(GETINI(Paths().settingsFile, "QM", "LastRow", "-1"));
    const float width = std::stof(GETINI(Paths().settingsFile, "QM", "FormWid", "0"));
    EXPECT_FLOAT_EQ(row, 0.0F);
    // The right edge touches the screen's right edge (outer width in columns).
    EXPECT_NEAR(col, EZ_CX(screen.width() - outerWidth), 0.2F);
    EXPECT_NEAR(width, 76.25F, 0.15F);
}

} // namespace
