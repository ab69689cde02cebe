// SPDX-License-Identifier: GPL-3.0-or-later
// Plans on the real planner window: Save Plan As, Open Plan, New Plan and Recent Plans; the
// unsaved-changes question on every way of leaving a plan; files that are not plans; a profile
// that changed since the plan was saved; a plan file dropped on the window; the plan file of the
// remembered client opened again at the next start.
#include "tests/client/planner_session.h"

#include "core/dates/dates.h"
#include "core/plan/number_text.h"
#include "core/plan/plan_file.h"
#include "core/text/cp1252.h"
#include "ui/msgbox/brace_group.h"
#include "ui/msgbox/dialog_markup.h"
#include "ui/planner/date_pickers.h"
#include "ui/planner/plan_commands.h"
#include "ui/planner/plan_dialogs.h"
#include "ui/planner/plan_window.h"
#include "ui/print/proposal_print.h"

#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QStatusBar>
#include <QUrl>

#include <filesystem>
#include <functional>
#include <map>

using namespace qm;

namespace {

// Planner window tests with plan files. The two plan file dialogs are replaced by hooks that hand
// out nextOpen and nextSave once each and then leave them empty. So each value answers one dialog,
// and any dialog the test did not prepare for gets Cancel.
class PlanWindow : public PlannerSession {
  protected:
    // The folder that plan files are written to and read from.
    TempFolder plans;
    std::string nextOpen, nextSave; // what the file dialogs answer; "" is Cancel

    void SetUp() override {
        PlannerSession::SetUp();
        // std::exchange returns the pending answer and empties it in one step.
        SetPlanDialogsForTesting(
            [this](const std::string&, const std::string&) { return std::exchange(nextOpen, ""); },
            [this](const std::string&, const std::string&) { return std::exchange(nextSave, ""); });
    }
    // The hooks are cleared before the session ends, so no later test meets this fixture's
    // dialogs.
    void TearDown() override {
        SetPlanDialogsForTesting({}, {});
        PlannerSession::TearDown();
    }

    // Fills every field a plan keeps. Florists makes the months total 100, which saving needs, and
    // Opportunity is set away from its default of 10.
    static void fillPlan(const std::string& client) {
        enter(kClient, client);
        enter(kStation, "WQMK");
        enter(kSalesrep, "Dana Reyes");
        eztest::PickDate(kForm, kDate, QDate(2025, 3, 5));
        choose(kStartMonth, "June");
        enter(kBudget, "12000");
        enter(kRate, "250");
        choose(kProfile, "Florists");
        enter(kOpportunity, "20");
    }
    // Saves the window's plan as `name` in the plans folder and returns its path.
    std::string saveAs(const std::string& name) {
        nextSave = plans.file(name);
        eztest::ClickMenu(kForm, kMenuSavePlanAs);
        return plans.file(name);
    }
    void openPlan(const std::string& path) {
        nextOpen = path;
        eztest::ClickMenu(kForm, kMenuOpenPlan);
    }
    // The text of the first QLabel in the status bar, or an empty string when there is none.
    static std::string status() {
        auto* bar = eztest::Widget(kForm, kStatusBar);
        const QList<QLabel*> parts = bar->findChildren<QLabel*>();
        return parts.isEmpty() ? "" : parts.front()->text().toStdString();
    }
    // The twelve month texts as shown, January first.
    static std::vector<std::string> months() {
        std::vector<std::string> texts;
        for (int m = 1; m <= 12; ++m)
            texts.push_back(text(MonthField(m)));
        return texts;
    }
};

// After Save As, the plan is the open one, unchanged, and named in the status bar with a leading
// space; Save has nothing to do. New Plan asks nothing for an unchanged plan. The edits after it
// make Open Plan ask once, No drops them, and the saved plan comes back.
TEST_F(PlanWindow, ASavedPlanOpensAsItWasSaved) {
    open();
    fillPlan("Rosie's Flowers");
    const std::vector<std::string> florists = months();
    const std::string file = saveAs("rosie.qmplan");
    EXPECT_EQ(OpenPlan().file, file);
    EXPECT_FALSE(OpenPlan().changed);
    EXPECT_EQ(status(), " Plan: rosie.qmplan");
    EXPECT_FALSE(eztest::MenuEnabled(kForm, kMenuSavePlan)) << "nothing to save";

    eztest::ClickMenu(kForm, kMenuNewPlan); // nothing unsaved: no question
    EXPECT_EQ(text(kProfile), "None");
    EXPECT_TRUE(OpenPlan().file.empty());
    enter(kClient, "Someone Else");
    enter(kBudget, "500");

    // The answer is set before the command that raises the question; asked then holds each dialog
    // shown, with its texts.
    answerNextDialog(2); // No: the new plan's changes go
    openPlan(file);
    ASSERT_EQ(asked.size(), 1u) << "the new plan's changes are asked about";
    EXPECT_EQ(asked[0].text1, "Save your changes before you exit?{f7}");
    EXPECT_EQ(text(kClient), "Rosie's Flowers");
    EXPECT_EQ(months(), florists);
    EXPECT_EQ(OpenPlan().file, file);
}

// Each field is read back after a new plan in between. The budget and rate come back in the
// currency format, the date as its day number, and the file stands once in the recent list.
TEST_F(PlanWindow, OpeningBringsEveryFieldBack) {
    open();
    fillPlan("Rosie's Flowers");
    const std::vector<std::string> florists = months();
    const std::string file = saveAs("rosie.qmplan");
    eztest::ClickMenu(kForm, kMenuNewPlan);
    EXPECT_EQ(text(kClient), ""); // a new plan is empty
    EXPECT_EQ(text(kBudget), "");
    enter(kClient, "Another client");
    // Answers the unsaved-changes question that the client change makes Open Plan ask.
    answerNextDialog(2);

    openPlan(file);
    EXPECT_EQ(text(kClient), "Rosie's Flowers");
    EXPECT_EQ(text(kStation), "WQMK");
    EXPECT_EQ(text(kSalesrep), "Dana Reyes");
    EXPECT_EQ(GETDT(kForm, kDate), JulianFromDate(3, 5, 2025));
    EXPECT_EQ(text(kStartMonth), "June");
    EXPECT_EQ(text(kBudget), "$12,000.00");
    EXPECT_EQ(text(kRate), "$250.00");
    EXPECT_EQ(text(kProfile), "Florists");
    EXPECT_EQ(months(), florists);
    EXPECT_EQ(text(kOpportunity), "20");
    EXPECT_EQ(text(kTotal), "100.0");
    EXPECT_FALSE(OpenPlan().changed);
    EXPECT_EQ(RecentPlans(), std::vector<std::string>{file});
}

// The ways of leaving a plan with unsaved changes.
struct Leaving {
    const char* name;
    std::function<void(PlanWindow&)> leave;
    // Exit and the close box end with the window gone once the question is answered Yes.
    bool windowCloses;
};

// Parameterised by way name; the Leaving itself is looked up in Ways().
class LeavingWays : public PlanWindow, public ::testing::WithParamInterface<const char*> {};

// Built once, on the first call. Recent clicks the second entry, which is other.qmplan once
// rosie.qmplan has been saved last.
const std::map<std::string, Leaving>& Ways() {
    static const std::map<std::string, Leaving> ways = {
        {"New", {"New", [](PlanWindow&) { eztest::ClickMenu(kForm, kMenuNewPlan); }, false}},
        {"Open", {"Open", [](PlanWindow&) { eztest::ClickMenu(kForm, kMenuOpenPlan); }, false}},
        {"Recent",
         {"Recent", [](PlanWindow&) { eztest::ClickMenu(kForm, kMenuFirstRecentPlan + 1); }, false}},
        {"Exit", {"Exit", [](PlanWindow&) { eztest::ClickMenu(kForm, kMenuExit); }, true}},
        {"CloseBox", {"CloseBox", [](PlanWindow&) { eztest::CloseBox(kForm); }, true}},
    };
    return ways;
}

// The two saves make the recent list rosie then other, with rosie the open plan. The budget change
// then marks the plan changed, and the status bar shows this after the file name.
TEST_P(LeavingWays, EveryWayOfLeavingAsksAndNothingIsLostWithoutANo) {
    const Leaving& way = Ways().at(GetParam());
    open();
    fillPlan("Other Client");
    const std::string other = saveAs("other.qmplan");
    fillPlan("Rosie's Flowers");
    const std::string file = saveAs("rosie.qmplan"); // the recent list: rosie, other
    const std::string saved = plans.read("rosie.qmplan");
    enter(kBudget, "15000");
    EXPECT_TRUE(OpenPlan().changed);
    EXPECT_EQ(status(), " Plan: rosie.qmplan \xE2\x80\x94 unsaved changes");

    // Cancel, and the dialog's close box: the plan stays with its changes, the file as it was.
    for (int answer : {3, kDismiss}) {
        answerNextDialog(answer);
        way.leave(*this);
        eztest::Settle();
        ASSERT_TRUE(eztest::FormExists(kForm)) << way.name;
        EXPECT_EQ(text(kBudget), "$15,000") << way.name;
        EXPECT_EQ(OpenPlan().file, file) << way.name;
        EXPECT_EQ(plans.read("rosie.qmplan"), saved) << way.name;
    }
    // Each attempt asks one question, the same each time. The first is checked for its title, for
    // its text naming the file, and for its buttons' markup.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].title, "Changes Not Saved");
    EXPECT_EQ(asked[0].text1, "Save changes to rosie.qmplan before you exit?{f7}");
    EXPECT_EQ(asked[0].buttons, "*{G,f7}|&Yes|&No|&Cancel");

    // Yes: the plan is saved, then left.
    nextOpen = other;
    answerNextDialog(1);
    way.leave(*this);
    eztest::Settle();
    // Yes saves before leaving, so in every way the file holds the new budget.
    const PlanRead read = ReadPlanFile(QString::fromStdString(file));
    ASSERT_TRUE(read.plan) << read.reason;
    EXPECT_EQ(read.plan->Info("Budget"), "15000") << way.name;
    EXPECT_EQ(eztest::FormExists(kForm), !way.windowCloses) << way.name;
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingWays, ::testing::Values("New", "Open", "Recent", "Exit", "CloseBox"));

// Ctrl+Shift+S is Save Plan As, Ctrl+S is Save, Ctrl+N is New Plan and Ctrl+O is Open Plan. The
// name typed lacks the ending, so the file made is keys.qmplan. Ctrl+N asks nothing, because
// Ctrl+S left nothing unsaved.
TEST_F(PlanWindow, TheKeysGiveTheCommands) {
    open();
    fillPlan("Rosie's Flowers");
    nextSave = plans.file("keys");
    eztest::PressShortcut(kForm, QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    const std::string file = plans.file("keys.qmplan"); // the suffix is added
    ASSERT_EQ(OpenPlan().file, file);
    enter(kBudget, "15000");
    eztest::PressShortcut(kForm, QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_FALSE(OpenPlan().changed);
    EXPECT_NE(plans.read("keys.qmplan").find("Budget=15000\r\n"), std::string::npos);
    eztest::PressShortcut(kForm, QKeySequence(QStringLiteral("Ctrl+N")));
    EXPECT_TRUE(OpenPlan().file.empty());
    nextOpen = file;
    eztest::PressShortcut(kForm, QKeySequence(QStringLiteral("Ctrl+O")));
    EXPECT_EQ(OpenPlan().file, file);
    EXPECT_EQ(text(kBudget), "$15,000.00");
}

// No leaves the file as it was saved and starts an empty, unchanged plan.
TEST_F(PlanWindow, NoLeavesThePlanWithoutSaving) {
    open();
    fillPlan("Rosie's Flowers");
    const std::string file = saveAs("rosie.qmplan");
    const std::string saved = plans.read("rosie.qmplan");
    enter(kBudget, "15000");
    answerNextDialog(2);
    eztest::ClickMenu(kForm, kMenuNewPlan);
    EXPECT_EQ(plans.read("rosie.qmplan"), saved);
    EXPECT_TRUE(OpenPlan().file.empty());
    EXPECT_FALSE(OpenPlan().changed);
}

// The recent list is newest first, and Plan1 under Recent Plans holds the newest. Once a.qmplan is
// removed, its entry, the second, gives Plan Not Found, answered with button 1. The entry is then
// dropped, the V query finds its menu item no longer visible, and the window keeps plan B.
TEST_F(PlanWindow, AMissingRecentPlanIsDroppedWithAWord) {
    open();
    fillPlan("A");
    const std::string a = saveAs("a.qmplan");
    fillPlan("B");
    const std::string b = saveAs("b.qmplan");
    ASSERT_EQ(RecentPlans(), (std::vector<std::string>{b, a}));
    EXPECT_EQ(stored("Recent Plans", "Plan1"), b);
    std::filesystem::remove(a);

    answerNextDialog(1);
    eztest::ClickMenu(kForm, kMenuFirstRecentPlan + 1);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, "Plan Not Found");
    EXPECT_EQ(RecentPlans(), std::vector<std::string>{b});
    EXPECT_EQ(text(kClient), "B") << "the window keeps its plan";
    EXPECT_EQ(EZ_ISCONTROL(kForm, kMenuFirstRecentPlan + 1, "V"), 0);
    EXPECT_EQ(EZ_ISCONTROL(kForm, kMenuFirstRecentPlan, "V"), 1);
}

// Two files that are not plans: binary bytes, and settings text with an [Info] section but no
// [Profile]. Each gives Plan Not Opened naming the file, and the open plan stays as it was,
// unchanged.
TEST_F(PlanWindow, AFileThatIsNotAPlanChangesNothing) {
    open();
    fillPlan("Rosie's Flowers");
    const std::string file = saveAs("rosie.qmplan");
    const std::string junk = plans.write("junk.qmplan", std::string("\x89PNG\r\n\x1A\n\0\0", 10));
    const std::string ini = plans.write("QMK.ini", "[Info]\r\nClient=Someone\r\n");
    for (const std::string& bad : {junk, ini}) {
        answerNextDialog(1);
        openPlan(bad);
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.back().title, "Plan Not Opened");
        EXPECT_NE(asked.back().text1.find(std::filesystem::path(bad).filename().string()), std::string::npos);
        EXPECT_EQ(text(kClient), "Rosie's Flowers");
        EXPECT_EQ(OpenPlan().file, file);
        EXPECT_FALSE(OpenPlan().changed);
    }
}

// Every plan notice shows the names of files and profiles as they are, whatever markup characters
// they hold: the text the user reads, line by line, holds the whole name.
TEST_F(PlanWindow, PlanNoticesShowNamesWithMarkupCharactersAsTheyAre) {
    // These names hold braces, bars and a backslash; the dialog texts use braces and bars as
    // markup, as in {f7} and the bars between buttons.
    const std::string planName = "Smith{f20} | Jones\\.qmplan";
    const std::string junkName = "Junk{b12}|.qmplan";
    const std::string otherName = "Gone{f6}|Shop.qmplan";
    const std::string profile = "Bob{s|Deli";
    open();
    fillPlan("Rosie's Flowers");
    const std::string file = saveAs(planName);
    std::string bytes = plans.read(planName);
    // "Name=Florists" is 13 characters, so only the profile name is replaced. The written copy
    // names a profile the list lacks.
    bytes.replace(bytes.find("Name=Florists"), 13, "Name=" + profile);
    const std::string other = plans.write(otherName, bytes); // its profile is not here
    const std::string junk = plans.write(junkName, "\x89PNG, not a plan");
    // Only the first save is listed, so the first recent item is planName.
    ASSERT_EQ(RecentPlans(), std::vector<std::string>{file});

    struct Case {
        const char* what;
        std::function<void()> act;
        std::string title, shownName;
    };
    // The cases run in order and depend on it. The third opens otherName, which stays open with
    // its profile missing, so the fourth's question names otherName.
    const Case cases[] = {
        {"a recent plan no longer there",
         [&] {
             std::filesystem::remove(file);
             eztest::ClickMenu(kForm, kMenuFirstRecentPlan);
         },
         "Plan Not Found", planName},
        {"a file that is not a plan", [&] { openPlan(junk); }, "Plan Not Opened", junkName},
        {"a profile not here", [&] { openPlan(other); }, "Profile Not Found", profile},
        {"unsaved changes",
         [&] {
             enter(kBudget, "15000");
             eztest::ClickMenu(kForm, kMenuNewPlan);
         },
         "Changes Not Saved", otherName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        asked.clear();
        // Cancel keeps the plan from being left; every other notice is answered with button 1.
        answerNextDialog(c.title == "Changes Not Saved" ? 3 : 1);
        c.act();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].title, c.title);
        // ParseTextBlock and ShownLines turn the markup into the lines the user sees. Joined line
        // by line, a name that the markup broke or swallowed would not be found whole.
        std::string read; // what the two text blocks show, line by line
        for (const std::string& block : {asked[0].text1, asked[0].text2})
            for (const std::string& line : ShownLines(ParseTextBlock(block).shown))
                read += line + "\n";
        EXPECT_NE(read.find(c.shownName), std::string::npos) << read;
    }
}

TEST_F(PlanWindow, AProfileChangedSinceTheSaveLetsTheUserChoose) {
    open();
    fillPlan("Rosie's Flowers");
    const std::vector<std::string> florists = months();
    const std::string file = saveAs("rosie.qmplan");
    // The plan's own percentages differ from the profile's here now.
    std::string bytes = plans.read("rosie.qmplan");
    const std::string jan = "Jan=" + florists[0] + "\r\n", feb = "Feb=" + florists[1] + "\r\n";
    const double sum = std::stod(florists[0]) + std::stod(florists[1]);
    bytes.replace(bytes.find(jan), jan.size(), "Jan=" + FormatNumber(sum - 1.0, "0.0") + "\r\n");
    bytes.replace(bytes.find(feb), feb.size(), "Feb=1.0\r\n");
    plans.write("rosie.qmplan", bytes);
    // plansOwn is what the window must show when the plan's own percentages are kept.
    const std::vector<std::string> plansOwn = [&] {
        std::vector<std::string> m = florists;
        m[0] = FormatNumber(sum - 1.0, "0.0");
        m[1] = "1.0";
        return m;
    }();

    // Answer 1 keeps the plan's own percentages, and answer 2 takes the profile's as they are now.
    // Both keep Florists chosen and a total of 100.0.
    for (int answer : {1, 2}) {
        eztest::ClickMenu(kForm, kMenuNewPlan);
        answerNextDialog(answer);
        openPlan(file);
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.back().title, "Profile Changed");
        EXPECT_EQ(text(kProfile), "Florists");
        EXPECT_EQ(months(), answer == 1 ? plansOwn : florists) << answer;
        EXPECT_EQ(text(kTotal), "100.0");
    }
}

// A profile not in the list gives Profile Not Found. The window shows None but keeps the file's
// months, so the total is still 100.0, and the file is the open plan.
TEST_F(PlanWindow, APlanWhoseProfileIsNotHereKeepsItsPercentages) {
    open();
    fillPlan("Rosie's Flowers");
    const std::vector<std::string> florists = months();
    saveAs("rosie.qmplan");
    std::string bytes = plans.read("rosie.qmplan");
    bytes.replace(bytes.find("Name=Florists"), 13, "Name=Gone Shop");
    const std::string file = plans.write("gone.qmplan", bytes);

    answerNextDialog(1);
    openPlan(file);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().title, "Profile Not Found");
    EXPECT_EQ(text(kProfile), "None");
    EXPECT_EQ(months(), florists);
    EXPECT_EQ(text(kTotal), "100.0");
    EXPECT_EQ(OpenPlan().file, file);
}

// With no profile the months total 0, so Save Plan As gives Plan Not Saved, answered with button
// 1. It writes no file and opens no plan.
TEST_F(PlanWindow, APlanIsSavedOnlyWhenItsPercentagesMakeAYear) {
    open();
    enter(kClient, "Rosie's Flowers");
    answerNextDialog(1);
    nextSave = plans.file("short.qmplan");
    eztest::ClickMenu(kForm, kMenuSavePlanAs);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, "Plan Not Saved");
    EXPECT_FALSE(std::filesystem::exists(plans.file("short.qmplan")));
    EXPECT_TRUE(OpenPlan().file.empty());
}

// The PDF modes print a plan file without a window, from what the window would show: every text
// the page reads must be the window's own, for any currency and for a plan with empty fields.
TEST_F(PlanWindow, APlanPrintsFromItsFileAsFromTheWindow) {
    // Each variant differs from the saved plan in one value: currency 1 or 2, a rate of 0, a
    // present date of 0 with the saved value moved to an unknown key X, or a start month that
    // matches no month name. Every variant is opened in the window and compared whole with
    // PlanOfDocument of the same file.
    open();
    fillPlan("Rosie's Flowers");
    saveAs("rosie.qmplan");
    const std::string saved = plans.read("rosie.qmplan");
    // Replaces the first occurrence of from; each call relies on its text being in the saved file,
    // as fillPlan and the currency option in use leave it.
    auto variant = [&](const std::string& from, const std::string& to) {
        std::string bytes = saved;
        bytes.replace(bytes.find(from), from.size(), to);
        return bytes;
    };
    const std::string files[] = {saved,
                                 variant("Currency=0", "Currency=1"),
                                 variant("Currency=0", "Currency=2"),
                                 variant("Rate=250", "Rate=0"),
                                 variant("PresentDate=", "PresentDate=0\r\nX="),
                                 variant("StartMonth=June", "StartMonth=Juni")};
    for (size_t i = 0; i < std::size(files); ++i) {
        const std::string file = plans.write("variant " + std::to_string(i) + ".qmplan", files[i]);
        // New Plan comes before each open, so every variant is read into a fresh window plan.
        eztest::ClickMenu(kForm, kMenuNewPlan);
        openPlan(file);
        ASSERT_EQ(OpenPlan().file, file) << i;
        const PlanRead read = ReadPlanFile(QString::fromStdString(file));
        ASSERT_TRUE(read.plan) << read.reason;
        // The window and the file give one plan: the same values, compared whole.
        PlanModel fromFile = PlanOfDocument(*read.plan);
        const PlanModel window = PlannerPlan();
        fromFile.profileName = window.profileName; // the window lists a profile it lacks as "None"
        EXPECT_EQ(fromFile, window) << i;
    }
}

// Currency=1 in the file changes the budget's format and sets the currency option in Prefs() to
// the plan's.
TEST_F(PlanWindow, ThePlanIsShownInItsOwnCurrency) {
    open();
    fillPlan("Rosie's Flowers");
    std::string bytes;
    saveAs("rosie.qmplan");
    bytes = plans.read("rosie.qmplan");
    // 10 is the length of "Currency=0".
    bytes.replace(bytes.find("Currency=0"), 10, "Currency=1");
    const std::string file = plans.write("euro.qmplan", bytes);
    openPlan(file);
    EXPECT_EQ(text(kBudget), "\x80"
                             "12.000,00");
    EXPECT_EQ(Prefs().CurrencyOption, 1);
}

} // namespace

namespace {

// For this client the name typed is "Acme Inc.", so adding the ending gives Acme Inc..qmplan, the
// file already there. No leaves that file and opens no plan. Yes replaces it with a readable plan
// that becomes the open one.
TEST_F(PlanWindow, SaveAsAlwaysEndsInThePlanEndingAndAsksBeforeReplacing) {
    open();
    fillPlan("Acme Inc.");
    // Last year's plan of the name the program suggests for this client.
    const std::string lastYear = plans.write("Acme Inc..qmplan", "last year's plan\r\n");
    answerNextDialog(2); // "Replace Plan?": No
    saveAs("Acme Inc.");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.back().title, "Replace Plan?");
    EXPECT_EQ(plans.read("Acme Inc..qmplan"), "last year's plan\r\n");
    EXPECT_EQ(OpenPlan().file, "");

    answerNextDialog(1); // Yes
    saveAs("Acme Inc.");
    EXPECT_EQ(OpenPlan().file, lastYear);
    EXPECT_TRUE(ReadPlanFile(QString::fromStdString(lastYear)).plan);

    // A name with a dot inside and none of the ending gets it; one that has it keeps it.
    for (const auto& [typed, saved] :
         {std::pair{"Mr. Smith", "Mr. Smith.qmplan"}, std::pair{"Bloom.QMPLAN", "Bloom.QMPLAN"},
          std::pair{"notes.txt", "notes.txt.qmplan"}}) {
        // Mr. Smith has a dot but not the ending, so it gets the ending. Bloom.QMPLAN keeps its
        // ending in capitals. notes.txt gets .qmplan after its own ending.
        saveAs(typed);
        EXPECT_EQ(OpenPlan().file, plans.file(saved)) << typed;
        EXPECT_TRUE(std::filesystem::is_regular_file(plans.file(saved))) << typed;
    }
}

// The caption is the file name, then " *" while changes are unsaved, then a dash and the program's
// name. With no plan file, it is the program's name alone.
TEST_F(PlanWindow, TheCaptionNamesTheOpenPlanAndItsChanges) {
    open();
    EXPECT_EQ(eztest::Window(kForm)->windowTitle(), QStringLiteral("Quillmark"));
    fillPlan("Rosie's Flowers");
    saveAs("rosie.qmplan");
    EXPECT_EQ(eztest::Window(kForm)->windowTitle(), QStringLiteral("rosie.qmplan \u2014 Quillmark"));
    enter(kClient, "Rosie's Flower Shop");
    EXPECT_EQ(eztest::Window(kForm)->windowTitle(), QStringLiteral("rosie.qmplan * \u2014 Quillmark"));
}

// Drags the files over the widget and drops them there, as the desktop delivers a drag from the
// file manager (file URLs, and their text as most file managers add it); false when the window
// did not take them.
bool DropFiles(QWidget* target, const std::vector<std::string>& files) {
    // The mime data and the three events live on the stack, and sendEvent delivers each before
    // returning. urls.front() needs at least one file.
    QMimeData data;
    QList<QUrl> urls;
    for (const std::string& file : files)
        urls << QUrl::fromLocalFile(QString::fromStdString(file));
    data.setUrls(urls);
    data.setText(urls.front().toString());
    const QPoint at = target->rect().center();
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(at), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    eztest::Settle();
    // Each event's isAccepted() is read after the event was sent, and all three must be accepted.
    return enter.isAccepted() && move.isAccepted() && drop.isAccepted();
}

// A text file and a PDF are refused both on a field and on the window, with no question and
// nothing pasted into Client. A plan among other files is then dropped on March's field, each time
// with the unsaved budget change pending.
TEST_F(PlanWindow, APlanFileDroppedOnTheWindowOpensAsOpenPlanWould) {
    open();
    fillPlan("Rosie's Flowers");
    const std::string rosie = saveAs("rosie.qmplan");
    fillPlan("Other Client");
    const std::string other = saveAs("other.qmplan");
    const std::string notes = plans.write("notes.txt", "a user's notes\n");
    const std::string pdf = plans.write("proposal.pdf", "%PDF-1.4\n");
    enter(kBudget, "15000"); // a change not saved

    // Other files are not taken anywhere on the window, and not pasted into a field either.
    for (QWidget* target : {eztest::Widget(kForm, kClient), eztest::Window(kForm)}) {
        EXPECT_FALSE(DropFiles(target, {notes}));
        EXPECT_FALSE(DropFiles(target, {notes, pdf}));
    }
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(text(kClient), "Other Client");
    EXPECT_EQ(OpenPlan().file, other);
    EXPECT_TRUE(OpenPlan().changed);

    // A plan among them: first the question about the unsaved changes, as Open Plan asks it.
    struct Case {
        const char* what;
        int32_t answer;
        std::string client; // shown afterwards
        std::string file;   // open afterwards
    };
    // No comes last: it opens rosie.qmplan without saving, which ends the unsaved state that the
    // earlier cases keep.
    const Case cases[] = {
        {"Cancel keeps the plan", 3, "Other Client", other},
        {"the question closed keeps the plan", kDismiss, "Other Client", other},
        {"No opens the plan dropped", 2, "Rosie's Flowers", rosie},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        asked.clear();
        answerNextDialog(c.answer);
        EXPECT_TRUE(DropFiles(eztest::Widget(kForm, MonthField(3)), {notes, rosie}));
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].title, "Changes Not Saved");
        EXPECT_EQ(text(kClient), c.client);
        EXPECT_EQ(OpenPlan().file, c.file);
    }
    EXPECT_FALSE(OpenPlan().changed);
    EXPECT_EQ(RecentPlans().front(), rosie);
    // other.qmplan still holds the budget fillPlan saved, since No did not save 15000.
    EXPECT_NE(plans.read("other.qmplan").find("Budget=12000\r\n"), std::string::npos) << "No saved nothing";
    EXPECT_EQ(eztest::Window(kForm)->windowTitle(), QStringLiteral("rosie.qmplan \u2014 Quillmark"));
}

TEST_F(PlanWindow, TheRememberedClientsPlanFileOpensAgainAtTheNextStart) {
    // With RememberClient on, closing stores the open plan's path as PlanFile under Info, next to
    // the client.
    setting("Options", "RememberClient", "1");
    open();
    fillPlan("Rosie's Flowers");
    const std::string rosie = saveAs("rosie.qmplan");
    closeByCloseBox();
    EXPECT_EQ(stored("Info", "PlanFile"), rosie);
    EXPECT_EQ(stored("Info", "Client"), "Rosie's Flowers"); // the plan's keys mean what they meant

    // The next start opens the file as Open Plan would: the caption names it and Save goes there.
    resetWindows();
    open();
    EXPECT_EQ(OpenPlan().file, rosie);
    EXPECT_FALSE(OpenPlan().changed);
    EXPECT_EQ(eztest::Window(kForm)->windowTitle(), QStringLiteral("rosie.qmplan \u2014 Quillmark"));
    enter(kBudget, "15000");
    eztest::ClickMenu(kForm, kMenuSavePlan);
    EXPECT_NE(plans.read("rosie.qmplan").find("Budget=15000\r\n"), std::string::npos);
    EXPECT_TRUE(asked.empty());
    closeByCloseBox();

    // A file that cannot be opened any more leaves the remembered plan, with a word.
    struct Case {
        const char* what;
        std::function<void()> spoil;
    };
    const std::string saved = plans.read("rosie.qmplan");
    const Case cases[] = {
        {"the file removed", [&] { std::filesystem::remove(rosie); }},
        {"no plan in it any more", [&] { plans.write("rosie.qmplan", "[Info]\r\nClient=Someone\r\n"); }},
        {"a folder in its place",
         [&] {
             std::filesystem::remove(rosie);
             std::filesystem::create_directory(rosie);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the saved file. remove_all also clears a folder left by an earlier
        // case, then the file is rewritten and PlanFile is set, quoted. Budget 18000 tells the
        // remembered values apart from the file's 15000.
        std::filesystem::remove_all(rosie);
        plans.write("rosie.qmplan", saved);
        setting("Info", "PlanFile", '"' + rosie + '"');
        setting("Info", "Budget", "18000"); // the remembered values differ from the file's
        c.spoil();
        asked.clear();
        // Button 1 answers Plan Not Reopened. The window then holds the remembered client and
        // budget, no open plan, and a caption without a file name.
        answerNextDialog(1);
        resetWindows();
        open();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].title, "Plan Not Reopened");
        EXPECT_NE(asked[0].text1.find("rosie.qmplan"), std::string::npos) << asked[0].text1;
        EXPECT_EQ(text(kClient), "Rosie's Flowers");
        EXPECT_EQ(text(kBudget), "$18,000.00");
        EXPECT_TRUE(OpenPlan().file.empty());
        EXPECT_EQ(eztest::Window(kForm)->windowTitle(), QStringLiteral("Quillmark"));
        closeByCloseBox();
        EXPECT_EQ(stored("Info", "PlanFile"), "") << "a plan in no file leaves no file to reopen";
    }
}

} // namespace

namespace {

// The open plan's file changed by someone else after it was saved (a value edited in place, to the
// same size; or grown by a section of theirs), then Save with other changes on the window: the
// question comes, and each answer does what it says to the file and the window.
TEST_F(PlanWindow, SavingOverAPlanChangedOnDiskAsksAndEachAnswerKeepsItsWord) {
    // Answer names what the test expects, not a button. kSaveAsCancelled presses Save As with
    // nextSave left empty, so the Save As dialog returns Cancel.
    enum Answer { kReload = 1, kOverwrite = 2, kSaveAs = 3, kCancel = 4, kSaveAsCancelled = 5 };
    struct Change {
        const char* name;
        std::function<std::string(std::string)> change;
        const char* budgetOnDisk; // the budget the changed file holds, as the window shows it
    };
    // Budget=12000 and Budget=13000 with their CR LF are 14 bytes each, so the first change leaves
    // the file's size as it was. The second change appends a section of someone else's.
    const Change changes[] = {
        {"changed in place",
         [](std::string bytes) {
             const size_t at = bytes.find("Budget=12000\r\n");
             EXPECT_NE(at, std::string::npos) << bytes;
             return at == std::string::npos ? bytes : bytes.replace(at, 14, "Budget=13000\r\n");
         },
         "$13,000.00"},
        {"grown", [](std::string bytes) { return bytes + "[Notes]\r\nBy=someone else\r\n"; }, "$12,000.00"},
    };
    struct Case {
        Answer answer;
        int32_t button; // how the question is answered
        const char* name;
    };
    // Buttons 1 to 4 are Reload, Overwrite, Save As and Cancel; Escape and the close box must act
    // as Cancel.
    const Case cases[] = {
        {kReload, 1, "Reload"},
        {kOverwrite, 2, "Overwrite"},
        {kSaveAs, 3, "Save As"},
        {kSaveAsCancelled, 3, "Save As, then Cancel in its dialog"},
        {kCancel, 4, "Cancel"},
        {kCancel, kEscape, "Escape"},
        {kCancel, kDismiss, "the question's close box"},
    };
    open();
    int round = 0;
    for (const Change& change : changes) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(change.name) + ", " + c.name);
            // round gives each case its own client and file names, so no case reads another's
            // file.
            ++round;
            fillPlan("Client " + std::to_string(round));
            const std::string file = saveAs("plan " + std::to_string(round) + ".qmplan");
            ASSERT_EQ(OpenPlan().file, file);
            // The file is changed on disk after the save and before the window's own budget
            // change.
            const std::string theirs = change.change(plans.read("plan " + std::to_string(round) + ".qmplan"));
            plans.write("plan " + std::to_string(round) + ".qmplan", theirs);
            enter(kBudget, "15000"); // the window's own change
            const std::string other = plans.file("other " + std::to_string(round) + ".qmplan");
            if (c.answer == kSaveAs) nextSave = other;
            asked.clear();
            answerNextDialog(c.button);
            eztest::ClickMenu(kForm, kMenuSavePlan);
            ASSERT_GE(asked.size(), 1u);
            EXPECT_EQ(asked[0].title, "Plan Changed on Disk");
            EXPECT_NE(asked[0].text1.find("has been changed by someone else"), std::string::npos)
                << asked[0].text1;
            const std::string onDisk = plans.read("plan " + std::to_string(round) + ".qmplan");
            // Reload takes the file as it is and shows its budget. Overwrite writes 15000 and
            // keeps the appended section. Save As writes the other file, opens it and leaves the
            // changed one alone. Cancel and a cancelled Save As leave both the file and the window
            // as they were.
            switch (c.answer) {
            case kReload:
                EXPECT_EQ(onDisk, theirs);
                EXPECT_EQ(text(kBudget), change.budgetOnDisk);
                EXPECT_EQ(OpenPlan().file, file);
                EXPECT_FALSE(OpenPlan().changed);
                break;
            case kOverwrite: {
                const PlanRead read = ReadPlanFile(QString::fromStdString(file));
                ASSERT_TRUE(read.plan) << read.reason;
                EXPECT_EQ(read.plan->Info("Budget"), "15000");
                if (theirs.find("[Notes]") != std::string::npos) {
                    EXPECT_NE(onDisk.find("[Notes]\r\nBy=someone else\r\n"), std::string::npos) << onDisk;
                }
                EXPECT_EQ(OpenPlan().file, file);
                EXPECT_FALSE(OpenPlan().changed);
                break;
            }
            case kSaveAs: {
                EXPECT_EQ(onDisk, theirs);
                const PlanRead read = ReadPlanFile(QString::fromStdString(other));
                ASSERT_TRUE(read.plan) << read.reason;
                EXPECT_EQ(read.plan->Info("Budget"), "15000");
                EXPECT_EQ(OpenPlan().file, other);
                EXPECT_FALSE(OpenPlan().changed);
                break;
            }
            case kSaveAsCancelled:
            case kCancel:
                EXPECT_EQ(onDisk, theirs);
                EXPECT_FALSE(std::filesystem::exists(other));
                EXPECT_EQ(text(kBudget), "$15,000");
                EXPECT_EQ(OpenPlan().file, file);
                EXPECT_TRUE(OpenPlan().changed);
                break;
            }
            // No second question may follow the first.
            EXPECT_EQ(asked.size(), 1u) << "another question: " << asked.back().title;
            // Whatever was answered, the window's plan is now either saved or left as it was; the
            // next round starts from a plan of its own.
            if (OpenPlan().changed) {
                answerNextDialog(2); // "Save changes?": No
                eztest::ClickMenu(kForm, kMenuNewPlan);
            }
        }
    }
}

} // namespace

namespace {

// Plan files and folders named outside code page 1252, and names it holds, by every way the window
// reaches a plan file. Their texts are UTF-8 here, as the file system names them.
struct NameCase {
    const char* what;
    const char* folder; // inside the plans folder; "" for none
    const char* file;
    bool storedAsCp1252; // QMK.ini keeps the name as code page 1252 bytes, as older versions did
};

// Only the case of a folder and file that code page 1252 can hold expects QMK.ini to keep code
// page 1252 bytes; the others keep the UTF-8 name.
const NameCase kNameCases[] = {
    {"a letter code page 1252 lacks", "", "Kv\xC4\x9Btiny.qmplan", false},
    {"a Cyrillic folder", "\xD0\x94\xD0\xBE\xD0\xBA\xD1\x83\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x82\xD1\x8B",
     "plan.qmplan", false},
    {"Japanese folder and file", "\xE6\x97\xA5\xE6\x9C\xAC", "\xE6\x97\xA5\xE6\x9C\xAC.qmplan", false},
    {"a code page 1252 folder and file", "Caf\xC3\xA9", "Caf\xC3\xA9.qmplan", true},
    {"a name whose code page 1252 bytes are UTF-8", "", "\xC3\x83\xC2\xA9.qmplan", false},
};

// Every case runs the whole path on one name: Save Plan As, Save, three ways of opening again, and
// the remembered plan file at the next start. No dialog may come at any step.
TEST_F(PlanWindow, PlanFilesOfAnyNameAreSavedOpenedListedAndRemembered) {
    setting("Options", "RememberClient", "1");
    for (const NameCase& c : kNameCases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path folder = plans.path() / c.folder;
        std::filesystem::create_directories(folder);
        const std::string file = (folder / c.file).string();
        // kept is what QMK.ini must hold for the name: code page 1252 bytes where the case says
        // so, and the UTF-8 path otherwise.
        const std::string kept = c.storedAsCp1252 ? ToCp1252(QString::fromStdString(file)) : file;
        const std::string client = std::string("Client with ") + c.what;
        open();

        // Save Plan As writes the file of that very name.
        fillPlan(client);
        nextSave = file;
        eztest::ClickMenu(kForm, kMenuSavePlanAs);
        const PlanRead saved = ReadPlanFile(QString::fromStdString(file));
        ASSERT_TRUE(saved.plan) << saved.reason;
        EXPECT_EQ(saved.plan->Info("Client"), client);
        EXPECT_EQ(OpenPlan().file, file);
        EXPECT_FALSE(OpenPlan().changed);
        EXPECT_EQ(RecentPlans().front(), file);
        EXPECT_EQ(stored("Recent Plans", "Plan1"), kept) << "kept by the rule for names";
        EXPECT_EQ(eztest::Window(kForm)->windowTitle(),
                  QString::fromStdString(std::string(c.file) + " \xE2\x80\x94 Quillmark"));

        // Save writes there again.
        enter(kBudget, "15000");
        eztest::ClickMenu(kForm, kMenuSavePlan);
        const PlanRead resaved = ReadPlanFile(QString::fromStdString(file));
        ASSERT_TRUE(resaved.plan) << resaved.reason;
        EXPECT_EQ(resaved.plan->Info("Budget"), "15000");

        // Open Plan, Recent Plans and a drop each open it again.
        const std::vector<std::pair<const char*, std::function<void()>>> ways = {
            {"Open Plan", [&] { openPlan(file); }},
            {"Recent Plans", [] { eztest::ClickMenu(kForm, kMenuFirstRecentPlan); }},
            {"a drop", [&] { EXPECT_TRUE(DropFiles(eztest::Window(kForm), {file})); }},
        };
        for (const auto& [way, reopen] : ways) {
            SCOPED_TRACE(way);
            // New Plan asks nothing here, because the Save before left no changes. It empties
            // Client, so the reopen can be seen.
            eztest::ClickMenu(kForm, kMenuNewPlan);
            ASSERT_EQ(text(kClient), "");
            reopen();
            EXPECT_EQ(text(kClient), client);
            EXPECT_EQ(text(kBudget), "$15,000.00");
            EXPECT_EQ(OpenPlan().file, file);
            // Opening the same file again does not list it twice.
            EXPECT_EQ(RecentPlans(), std::vector<std::string>{file}) << "one file, listed once";
        }
        // asked.front() is read only when the check fails, that is, only when asked is not empty.
        EXPECT_TRUE(asked.empty()) << asked.front().title << ": " << asked.front().text1;

        // The remembered client's plan file opens again at the next start.
        closeByCloseBox();
        EXPECT_EQ(stored("Info", "PlanFile"), kept);
        resetWindows();
        open();
        EXPECT_EQ(OpenPlan().file, file);
        EXPECT_EQ(text(kClient), client);
        EXPECT_TRUE(asked.empty()) << asked.front().title << ": " << asked.front().text1;
        closeByCloseBox();
        resetWindows();
        // Clearing the recent entry and the remembered plan file keeps each case to its own file.
        setting("Recent Plans", "Plan1", ""); // each case starts with no plan file
        setting("Info", "PlanFile", "");
    }
}

// The documents folder is named through a user-dirs file in a temporary XDG_CONFIG_HOME. Both
// hooks record the folder their dialog starts in and return an empty name, which is Cancel.
TEST_F(PlanWindow, TheDialogsStartInAPlansFolderOfAnyName) {
    // The documents folder as the desktop names it (the user-dirs file of XDG_CONFIG_HOME).
    TempFolder config;
    const std::string documents =
        (plans.path() / "\xD0\x94\xD0\xBE\xD0\xBA\xD1\x83\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x82\xD1\x8B").string();
    std::filesystem::create_directory(documents);
    config.write("user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"" + documents + "\"\n");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.path().string()));
    std::string openedIn, savedIn;
    SetPlanDialogsForTesting(
        [&](const std::string& folder, const std::string&) {
            openedIn = folder;
            return std::string();
        },
        [&](const std::string& folder, const std::string&) {
            savedIn = folder;
            return std::string();
        });
    open();
    eztest::ClickMenu(kForm, kMenuOpenPlan);
    eztest::ClickMenu(kForm, kMenuSavePlanAs);
    // XDG_CONFIG_HOME is put back as it was, unset or set, before the checks run.
    if (oldConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
    // Both dialogs start in a plans folder inside that documents folder, and the folder exists
    // afterwards.
    EXPECT_EQ(openedIn, documents + "/Quillmark Plans");
    EXPECT_EQ(savedIn, documents + "/Quillmark Plans");
    EXPECT_TRUE(std::filesystem::is_directory(documents + "/Quillmark Plans"));
}

// QUILLMARK_HOME names a data folder whose name is not ASCII, and ComputePaths reads it, so
// Paths().dataFolder is that folder with a trailing slash. QMK.ini and Categories.dat are written
// there. The next start reads the client, the plan file and the recent list back from that folder.
TEST_F(PlanWindow, ADataFolderOfAnyNameIsWrittenAndRead) {
    const std::filesystem::path home = data.path() / "\xE6\x97\xA5\xE6\x9C\xAC";
    qputenv("QUILLMARK_HOME", QByteArray::fromStdString(home.string()));
    ComputePaths(QCoreApplication::applicationDirPath().toStdString());
    ASSERT_EQ(Paths().dataFolder, home.string() + "/");
    setting("Options", "AutoUpdate", "0");
    setting("Options", "RememberClient", "1");
    open();
    fillPlan("Rosie's Flowers");
    const std::string rosie = saveAs("rosie.qmplan");
    closeByCloseBox();
    const std::string ini = data.read("\xE6\x97\xA5\xE6\x9C\xAC/QMK.ini");
    EXPECT_NE(ini.find("Client=Rosie's Flowers"), std::string::npos) << ini;
    EXPECT_NE(ini.find("PlanFile=\"" + rosie + "\""), std::string::npos) << ini;
    EXPECT_TRUE(std::filesystem::is_regular_file(home / "Categories.dat"));

    resetWindows();
    open();
    EXPECT_EQ(OpenPlan().file, rosie);
    EXPECT_EQ(text(kClient), "Rosie's Flowers");
    EXPECT_EQ(RecentPlans(), std::vector<std::string>{rosie});
}

} // namespace
