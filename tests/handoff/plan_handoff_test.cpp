// SPDX-License-Identifier: GPL-3.0-or-later
// A plan handed over by a later start while the profile editor is open waits until the editor has
// closed: the editor acts on the profile it was opened for, the status bar says a plan waits, and
// the plan opens afterwards.
#include "tests/editor/editor_session.h"

#include "app/single_instance.h"

#include <QLabel>
#include <QTest>

using namespace qm;
using namespace editor;

namespace {

class PlanHandOver : public EditorSession {
  protected:
    std::string beerPlan;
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
    }

    static std::string statusText() {
        for (QLabel* label : eztest::Window(kForm)->findChildren<QLabel*>())
            if (label->text().contains(QStringLiteral("Plan waiting"))) return label->text().toStdString();
        return {};
    }
    // The waiting plan is looked at again a few times a second: true once the planner shows it.
    static bool planOpensSoon() {
        for (int tries = 0; tries < 50 && text(kClient) != "Beer Barn"; ++tries) {
            QTest::qWait(100);
            eztest::Settle();
        }
        return text(kClient) == "Beer Barn";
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

} // namespace
