// SPDX-License-Identifier: GPL-3.0-or-later
// A plan handed over by a later start while a dialog is open (the profile editor, Options, a save
// dialog of the export) waits until the dialog has closed: the dialog acts on what it was opened
// with, the status bar says a plan waits, and the plan opens afterwards. A dialog whose state was
// changed under it all the same (the profiles, the planner's currency) refuses with a word instead
// of acting on something else.
#include "tests/editor/editor_session.h"

#include "app/single_instance.h"
#include "tests/report/modal_answer.h"
#include "ui/options/options_layout.h"
#include "ui/planner/plan_window.h"

#include <QFileDialog>
#include <QLabel>
#include <QTest>

#include <filesystem>

using namespace qm;
using namespace editor;

namespace {

class PlanHandOver : public EditorSession {
  protected:
    std::string beerPlan;  // euros, 12,000 a year
    std::string poundPlan; // pounds, 9,000 a year
    ProfileStore defaults;

    void SetUp() override {
        EditorSession::SetUp();
        ResetToDefaultProfiles(defaults);
        ConnectPlanHandOver();
        std::string plan =
            "[Info]\r\nClient=Beer Barn\r\nStation=WQMK\r\nSalesrep=Pat\r\nStartMonth=May\r\n"
            "Budget=12000\r\nRate=50\r\nProfile=Beer\r\nCurrency=1\r\n[Profile]\r\nName=Beer\r\n";
        for (const char* month :
             {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov"})
            plan += std::string(month) + "=8.0\r\n";
        plan += "Dec=12.0\r\n";
        beerPlan = data.write("beer.qmplan", plan);
        std::string pounds = plan;
        pounds.replace(pounds.find("Budget=12000"), 12, "Budget=9000");
        pounds.replace(pounds.find("Currency=1"), 10, "Currency=2");
        pounds.replace(pounds.find("Client=Beer Barn"), 16, "Client=Pub Cellar");
        poundPlan = data.write("pounds.qmplan", pounds);
    }

    // A plan that Print takes, in dollars, on the window.
    static void fillPlan() {
        enter(kClient, "Acme Inc.");
        enter(kStation, "WQMK");
        enter(kSalesrep, "Dana Reyes");
        enter(kBudget, "24000");
        enter(kRate, "50");
        choose(kProfile, "Florists");
    }

    // Another profile put before every other in the store, as a change made while the editor is
    // open would: each row after it then holds the profile of the row before.
    static void profilesChangedUnderTheEditor() {
        ProfileStore& store = Profiles();
        const int row = FirstFreeRow(store);
        ASSERT_GE(row, 1);
        store.rows[static_cast<size_t>(row)].name = "AAA Auto";
        store.rows[static_cast<size_t>(row)].percentages.fill(100.0F / 12);
        SortProfiles(store);
    }

    static std::string statusText() {
        for (QLabel* label : eztest::Window(kForm)->findChildren<QLabel*>())
            if (label->text().contains(QStringLiteral("Plan waiting"))) return label->text().toStdString();
        return {};
    }
    // The waiting plan is looked at again a few times a second: true once the planner shows it.
    static bool planOpensSoon(const std::string& client = "Beer Barn") {
        for (int tries = 0; tries < 50 && text(kClient) != client; ++tries) {
            QTest::qWait(100);
            eztest::Settle();
        }
        return text(kClient) == client;
    }
    int fileRow(const std::string& name) const { return FindProfileIgnoringCase(fileProfiles(), name); }

    // Hands the plan over while the editor is open and checks that it waits.
    void handOverWhileOpen() {
        HandOverPlan(beerPlan);
        eztest::Settle();
        EXPECT_NE(text(kClient), "Beer Barn") << "the plan was opened under the editor";
        EXPECT_NE(statusText().find("beer.qmplan"), std::string::npos) << "the wait is not told";
    }
};

TEST_F(PlanHandOver, DeleteRemovesTheProfileTheEditorWasOpenedFor) {
    open();
    choose(kProfile, "All Retail Sales");
    answerNextDialog(1); // yes, delete
    answerNextDialog(1); // then the plan: its own percentages, not Beer's of today
    edit([this] {
        click(kDeleteRadio);
        handOverWhileOpen();
        click(kOkButton);
    });
    eztest::Settle();
    ASSERT_GE(asked.size(), 1U);
    EXPECT_EQ(asked[0].text1, "Delete the profile \"All Retail Sales\"?{f10}");
    EXPECT_EQ(fileRow("All Retail Sales"), -1);
    EXPECT_GE(fileRow("Beer"), 0) << "the plan's profile was deleted instead";
    EXPECT_TRUE(planOpensSoon()) << "the plan waiting did not open after the editor closed";
}

TEST_F(PlanHandOver, UpdateStoresThePlannersMonthsInTheProfileTheEditorWasOpenedFor) {
    open();
    choose(kProfile, "All Retail Sales");
    answerNextDialog(2); // then the plan: do not save the plan on the window
    answerNextDialog(1); // and its own percentages, not Beer's of today
    edit([this] {
        handOverWhileOpen();
        click(kOkButton); // Update
    });
    eztest::Settle();
    const ProfileStore onDisk = fileProfiles();
    const int beer = fileRow("Beer");
    ASSERT_GE(beer, 0);
    EXPECT_EQ(onDisk.rows[static_cast<size_t>(beer)].percentages,
              defaults.rows[static_cast<size_t>(FindProfileIgnoringCase(defaults, "Beer"))].percentages)
        << "the plan's months went into Beer";
    EXPECT_TRUE(planOpensSoon()) << "the plan waiting did not open after the editor closed";
}

// The store changed under the open editor: the row it was opened on holds another profile when OK
// is pressed. Neither Delete nor Update touches that profile; the editor says why, and the plan
// handed over meanwhile still waits for it to close.
TEST_F(PlanHandOver, TheEditorRefusesWhenItsRowHoldsAnotherProfileAtOk) {
    for (const bool deleting : {true, false}) {
        SCOPED_TRACE(deleting ? "Delete" : "Update");
        open();
        choose(kProfile, "Appliance Stores");
        const int row = FindProfileIgnoringCase(Profiles(), "Appliance Stores");
        ASSERT_GE(row, 2);
        const std::string before = Profiles().rows[static_cast<size_t>(row - 1)].name;
        const auto monthsBefore = Profiles().rows[static_cast<size_t>(row - 1)].percentages;
        const std::string fileBefore = data.read("Categories.dat");
        answerNextDialog(1); // the notice
        answerNextDialog(2); // then the plan: do not save the plan on the window
        answerNextDialog(1); // and its own percentages
        asked.clear();
        edit([&] {
            if (deleting) click(kDeleteRadio);
            handOverWhileOpen();
            profilesChangedUnderTheEditor();
            ASSERT_EQ(Profiles().rows[static_cast<size_t>(row)].name, before);
            click(kOkButton);
            EXPECT_TRUE(eztest::FormExists(kEditor)) << "the editor closed as if it had done its work";
        });
        eztest::Settle();
        ASSERT_GE(asked.size(), 1U);
        EXPECT_EQ(asked[0].title, "Profile Moved");
        EXPECT_NE(asked[0].text1.find("Appliance Stores"), std::string::npos) << asked[0].text1;
        EXPECT_TRUE(editorLeftOpen);
        const int now = FindProfileIgnoringCase(Profiles(), before);
        ASSERT_GE(now, 1) << before << " was deleted in the place of Appliance Stores";
        EXPECT_EQ(Profiles().rows[static_cast<size_t>(now)].percentages, monthsBefore)
            << before << " got the planner's months";
        EXPECT_GE(FindProfileIgnoringCase(Profiles(), "Appliance Stores"), 1);
        EXPECT_EQ(data.read("Categories.dat"), fileBefore) << "the profiles were saved";
        EXPECT_TRUE(planOpensSoon()) << "the plan waiting did not open after the editor closed";
        resetWindows();
    }
}

// Options saved with a plan handed over meanwhile: the window's money is re-shown in the chosen
// currency, and then the plan opens in its own.
TEST_F(PlanHandOver, OptionsSavedWhileAPlanWaitsConvertsTheWindowsPlanThenThePlanOpens) {
    open();
    fillPlan();
    ASSERT_EQ(text(kBudget), "$24,000");
    answerNextDialog(2); // then the plan: do not save the plan on the window
    answerNextDialog(1); // and its own percentages
    bool shown = false;
    eztest::OnModal(po::kForm, [&] {
        shown = true;
        eztest::Click(po::kForm, po::kEuroRadio);
        HandOverPlan(poundPlan);
        eztest::Settle();
        EXPECT_EQ(text(kClient), "Acme Inc.") << "the plan was opened under Options";
        eztest::Click(po::kForm, po::kSave);
        EXPECT_FALSE(eztest::FormExists(po::kForm));
        EXPECT_EQ(text(kBudget), "\x80"
                                 "24.000,00");
    });
    eztest::ClickMenu(kForm, kMenuOptions);
    ASSERT_TRUE(shown);
    EXPECT_EQ(stored("Options", "Currency"), "1");
    ASSERT_TRUE(planOpensSoon("Pub Cellar"));
    EXPECT_EQ(text(kBudget), "\xA3"
                             "9,000.00");
    EXPECT_EQ(Prefs().CurrencyOption, 2);
}

// The planner's plan replaced under Options by one in pounds: Save does not re-show the pounds as if
// they were dollars. It says so and stays open; a second Save converts from the pounds.
TEST_F(PlanHandOver, OptionsRefusesWhenThePlannersCurrencyChangedUnderIt) {
    open();
    fillPlan();
    answerNextDialog(1); // the notice
    bool shown = false;
    eztest::OnModal(po::kForm, [&] {
        shown = true;
        eztest::Click(po::kForm, po::kEuroRadio);
        ShowPlanOnWindow(*ReadPlanFile(QString::fromStdString(poundPlan)).plan, false);
        ASSERT_EQ(text(kBudget), "\xA3"
                                 "9,000.00");
        eztest::Click(po::kForm, po::kSave);
        ASSERT_TRUE(eztest::FormExists(po::kForm)) << "Options closed as if it had saved";
        EXPECT_EQ(text(kBudget), "\xA3"
                                 "9,000.00")
            << "the pounds were re-shown as dollars";
        EXPECT_EQ(Prefs().CurrencyOption, 2);
        EXPECT_EQ(stored("Options", "Currency"), "<absent>");
        eztest::Click(po::kForm, po::kSave);
        EXPECT_FALSE(eztest::FormExists(po::kForm));
    });
    eztest::ClickMenu(kForm, kMenuOptions);
    ASSERT_TRUE(shown);
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_EQ(asked[0].title, "Options Not Saved");
    EXPECT_NE(asked[0].text1.find("pounds, not in dollars"), std::string::npos) << asked[0].text1;
    EXPECT_EQ(text(kBudget), "\x80"
                             "9.000,00");
    EXPECT_EQ(Prefs().CurrencyOption, 1);
    EXPECT_EQ(stored("Options", "Currency"), "1");
}

// Both export commands: with the save dialog of plan A open, plan B is handed over; the file written
// holds A's figures, and B opens afterwards.
TEST_F(PlanHandOver, TheExportWritesThePlanItWasChosenFor) {
    struct Case {
        int32_t command;
        const char* filter; // the kind of file chosen in Export…; none in Export Monthly Table…
    };
    for (const Case& c : {Case{kMenuExportTable, nullptr}, Case{kMenuExport, "Monthly table, CSV (*.csv)"}}) {
        SCOPED_TRACE(c.command);
        open();
        fillPlan();
        const std::string file = data.file("table " + std::to_string(c.command) + ".csv");
        WhenModal<QFileDialog>([&](QFileDialog* dialog) {
            HandOverPlan(beerPlan);
            eztest::Settle();
            EXPECT_EQ(text(kClient), "Acme Inc.") << "the plan was opened under the save dialog";
            if (QWidget* focused = dialog->focusWidget()) focused->clearFocus();
            if (c.filter) dialog->selectNameFilter(QString::fromLatin1(c.filter));
            dialog->selectFile(QString::fromStdString(file));
            static_cast<QDialog*>(dialog)->accept();
        });
        answerNextDialog(2); // then the plan: do not save the plan on the window
        answerNextDialog(1); // and its own percentages
        eztest::ClickMenu(kForm, c.command);
        const std::string csv = data.read(std::filesystem::path(file).filename().string());
        EXPECT_NE(csv.find("\r\nGrand total,,,24000.00,,,\r\n"), std::string::npos) << csv;
        EXPECT_EQ(csv.find("12000.00"), std::string::npos) << csv;
        EXPECT_TRUE(planOpensSoon()) << "the plan waiting did not open after the save dialog closed";
        resetWindows();
    }
}

} // namespace
