// SPDX-License-Identifier: GPL-3.0-or-later
// Plan > Weekly Schedule... and Plan > Export... on the real planner window: the window's plan week by week
// with its holidays, following the plan as it changes, and its check box as the plan's option that Print
// follows.
#include "tests/report/modal_answer.h"
#include "tests/report/page_capture.h"
#include "tests/report/planner_print_fixture.h"
#include "ui/msgbox/message_dialog.h"
#include "ui/msgbox/message_dialog_state.h"
#include "ui/planner/plan_window.h"
#include "ui/print/weekly_schedule_window.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QFileDialog>
#include <QTableWidget>

#include <string>

using namespace qm;

namespace {

class ScheduleOnPlanner : public PlannerPrintFixture {
  protected:
    void TearDown() override {
        if (QDialog* window = WeeklyScheduleWindow()) delete window;
        PlannerPrintFixture::TearDown();
    }

    static QTableWidget* table() {
        QDialog* window = WeeklyScheduleWindow();
        return window ? window->findChild<QTableWidget*>() : nullptr;
    }
    // A cell's text in UTF-8.
    static std::string cell(int row, int column) {
        const QTableWidgetItem* item = table()->item(row, column);
        return item ? item->text().toStdString() : std::string();
    }
    // The row whose first cell reads so; -1 when there is none.
    static int rowOf(const std::string& first) {
        for (int row = 0; row < table()->rowCount(); ++row)
            if (cell(row, 0) == first) return row;
        return -1;
    }
    // Lets the window follow the planner until the cell reads `expected` (or a few seconds pass).
    static std::string waitFor(int row, int column, const std::string& expected) {
        QDeadlineTimer deadline(5000);
        while (cell(row, column) != expected && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return cell(row, column);
    }
};

TEST_F(ScheduleOnPlanner, ShowsThePlanWeekByWeekWithItsHolidaysAndFollowsIt) {
    open();
    eztest::ClickMenu(kForm, kMenuWeeklySchedule);
    eztest::Settle();
    QDialog* window = WeeklyScheduleWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal()); // the planner stays in use beside it
    ASSERT_NE(table(), nullptr);
    EXPECT_EQ(table()->accessibleName().toStdString(), "Weekly schedule");

    // Florists from November 2018: twelve broadcast months of 52 weeks, and the year's row.
    ASSERT_EQ(table()->rowCount(), 12 + 52 + 1);
    const std::string dash = "\xE2\x80\x93"; // an en dash
    EXPECT_EQ(cell(0, 0), "NOV '18");
    EXPECT_EQ(cell(0, 1), "Oct 29 " + dash + " Nov 25, 4 weeks");
    EXPECT_EQ(cell(0, 7), "$650.00"); // page one's November: Base only
    EXPECT_EQ(cell(1, 0), "Oct 29 " + dash + " Nov 4");
    const int thanksgiving = rowOf("Nov 19 " + dash + " Nov 25");
    ASSERT_GT(thanksgiving, 0);
    EXPECT_NE(cell(thanksgiving, 1).find("Thanksgiving"), std::string::npos) << cell(thanksgiving, 1);
    EXPECT_EQ(cell(table()->rowCount() - 1, 0), "TOTAL");
    EXPECT_EQ(cell(table()->rowCount() - 1, 5), "$7,800.00"); // the year's Base, 65 %

    // The plan changes on the window; the schedule follows without being opened again.
    enter(kBudget, "24000");
    EXPECT_EQ(waitFor(0, 7, "$1,300.00"), "$1,300.00");
    EXPECT_EQ(waitFor(table()->rowCount() - 1, 5, "$15,600.00"), "$15,600.00");
}

TEST_F(ScheduleOnPlanner, ItsCheckBoxIsThePlansOptionAndPrintFollowsIt) {
    open();
    // The remembered plan was stored before the option: it keeps its one page.
    EXPECT_FALSE(PlannerPlan().weeklySchedule);
    eztest::ClickMenu(kForm, kMenuWeeklySchedule);
    eztest::Settle();
    ASSERT_NE(WeeklyScheduleWindow(), nullptr);
    auto* box = WeeklyScheduleWindow()->findChild<QCheckBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isChecked());

    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        box->click();
        EXPECT_EQ(PlannerPlan().weeklySchedule, on);
        PageCapture capture;
        eztest::ClickMenu(kForm, kMenuPrint);
        ASSERT_EQ(capture.pages.size(), 1u);
        EXPECT_EQ(capture.pages[0].laterPages.size(), on ? 1u : 0u);
    }
    // A new plan has the option on, and the box shows it.
    eztest::ClickMenu(kForm, kMenuNewPlan);
    eztest::Settle();
    EXPECT_TRUE(PlannerPlan().weeklySchedule);
    QDeadlineTimer deadline(5000);
    while (!box->isChecked() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(box->isChecked());
}

TEST_F(ScheduleOnPlanner, AWindowThatStartsWithANewPlanHasTheOptionOn) {
    setting("Options", "RememberClient", "0"); // the window starts with a new plan, not the stored one
    open();
    EXPECT_TRUE(PlannerPlan().weeklySchedule);
    eztest::ClickMenu(kForm, kMenuWeeklySchedule);
    eztest::Settle();
    ASSERT_NE(WeeklyScheduleWindow(), nullptr);
    auto* box = WeeklyScheduleWindow()->findChild<QCheckBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isChecked());
}

// Plan > Export...: the kind of file follows the filter chosen in the save dialog.
TEST_F(ScheduleOnPlanner, ExportWritesTheKindOfFileChosen) {
    open();
    struct Case {
        const char* filter;
        const char* typed;
        const char* written; // the file the dialog's name comes to
        std::string begins;
    };
    const Case cases[] = {
        {"Excel workbook (*.xlsx)", "plan", "plan.xlsx", "PK"}, // the suffix added
        {"Weekly schedule, CSV (*.csv)", "weeks.csv", "weeks.csv",
         "\xEF\xBB\xBF"
         "Broadcast month,Week of,"},
        {"Monthly table, CSV (*.csv)", "months.csv", "months.csv",
         "\xEF\xBB\xBF"
         "Month,Base,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        const QString filter = QString::fromLatin1(c.filter);
        const QString file = QString::fromStdString(data.file(c.typed));
        WhenModal<QFileDialog>([filter, file](QFileDialog* dialog) {
            EXPECT_TRUE(dialog->nameFilters().contains(filter));
            dialog->selectNameFilter(filter);
            if (QWidget* focused = dialog->focusWidget()) focused->clearFocus();
            dialog->selectFile(file);
            static_cast<QDialog*>(dialog)->accept();
        });
        eztest::ClickMenu(kForm, kMenuExport);
        const std::string bytes = data.read(c.written);
        EXPECT_EQ(bytes.rfind(c.begins, 0), 0u) << bytes.substr(0, 40);
    }

    // A plan Print would not take is refused before any dialog.
    enter(kSalesrep, "");
    MessageDialogState shown;
    eztest::OnModal(kMessageDialogForm, [&] {
        shown = MessageDialog();
        EZ_UNLOADFORM(kMessageDialogForm);
    });
    eztest::ClickMenu(kForm, kMenuExport);
    EXPECT_EQ(shown.title, "Plan Not Exported");
    EXPECT_EQ(shown.text1, "The plan cannot be exported yet: the salesrep is empty.");
}

} // namespace
