// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/print/weekly_schedule_window.h"

#include "core/prefs/options.h"
#include "core/report/proposal_figures.h"
#include "core/report/weekly_schedule.h"
#include "core/report/weekly_schedule_page.h"
#include "core/text/cp1252.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>
#include <utility>

namespace {

// Must match both kColumnTitles and the texts array in Show, which fill columns in the same order.
constexpr int kColumns = 8;
constexpr const char* kColumnTitles[kColumns] = {"Week of",     "Holidays", "Base spots", "Events spots",
                                                 "Total spots", "Base",     "Events",     "Total"};
// The plan changes through many routes (its fields, the slider, the profile list, Open, the
// options); the window compares the plan it shows with the planner's this often instead of
// hooking each of them.
constexpr int kFollowMilliseconds = 250;

// A non-modal window that is destroyed on close; a timer keeps it in step with the planner's plan,
// and its check box writes the plan's weekly-schedule option back through links_.
class ScheduleWindow : public QDialog {
  public:
    ScheduleWindow(QWidget* parent, ScheduleWindowLinks links) : QDialog(parent), links_(std::move(links)) {
        setWindowTitle(QStringLiteral("Weekly Schedule"));
        // When the window closes it is deleted, so the QPointer returned by Window() becomes null
        // and the next ShowWeeklyScheduleWindow builds a fresh window.
        setAttribute(Qt::WA_DeleteOnClose);
        setModal(false);
        auto* layout = new QVBoxLayout(this);
        heading_ = new QLabel(this);
        heading_->setWordWrap(true);
        heading_->setTextFormat(Qt::PlainText); // the client's name is never markup
        layout->addWidget(heading_);
        printBox_ = new QCheckBox(QStringLiteral("&Print the weekly schedule with the proposal"), this);
        layout->addWidget(printBox_);
        table_ = new QTableWidget(0, kColumns, this);
        table_->setAccessibleName(QStringLiteral("Weekly schedule"));
        table_->setAccessibleDescription(QStringLiteral(
            "Broadcast months and their weeks, Monday to Sunday, with holidays, spots and money"));
        QStringList titles;
        for (const char* title : kColumnTitles)
            titles << QString::fromLatin1(title);
        table_->setHorizontalHeaderLabels(titles);
        table_->verticalHeader()->hide();
        table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table_->setSelectionBehavior(QAbstractItemView::SelectRows);
        table_->setTabKeyNavigation(false);
        layout->addWidget(table_, 1);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
        buttons->button(QDialogButtonBox::Close)->setAccessibleName(QStringLiteral("Close"));
        layout->addWidget(buttons);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
        // This fires only for the user's clicks: Show blocks the box's signals while it copies the
        // plan's value in, so that copy never writes back to the planner.
        connect(printBox_, &QCheckBox::toggled, this, [this](bool on) { links_.setWeeklySchedule(on); });
        auto* follow = new QTimer(this);
        connect(follow, &QTimer::timeout, this, [this] { Follow(); });
        follow->start(kFollowMilliseconds);
        // The first Follow runs at once, so the table is filled before the first timer tick.
        Follow();
        resize(760, 560);
    }

    // Shows the planner's plan when it differs from the one shown.
    void Follow() {
        // The option is read beside the plan because it is kept outside the plan, yet it changes
        // the figures; a change to either one redraws the table.
        const PlanModel plan = links_.currentPlan();
        const bool even = OptionOn(kBaseEvenPerWeek);
        // shown_ is empty until the first call, so the first Follow always draws.
        if (shown_ && *shown_ == plan && shownEven_ == even) return;
        shown_ = plan;
        shownEven_ = even;
        Show(plan, even);
    }

  private:
    void Show(const PlanModel& plan, bool even) {
        {
            const QSignalBlocker quiet(printBox_);
            printBox_->setChecked(plan.weeklySchedule);
        }
        const ProposalFigures figures = DeriveFigures(plan, false);
        const WeeklySchedule schedule = BuildWeeklySchedule(figures, plan.year(), even);
        const QString client = plan.client.empty() ? QStringLiteral("the plan") : FromCp1252(plan.client);
        heading_->setText(
            QStringLiteral("Weekly schedule for %1: broadcast weeks, Monday to Sunday. %2")
                .arg(client, even ? QStringLiteral("Base spread evenly over the weeks (option "
                                                   "\"Base even per week\").")
                                  : QStringLiteral("Each month's money and spots as on the proposal.")));
        // setRowCount trims or extends the table to the new number of rows, and setItem replaces
        // each cell's old item, so a redraw leaves no stale rows behind.
        const std::vector<ScheduleTableRow> rows = ScheduleTableRows(figures, schedule);
        table_->setRowCount(static_cast<int>(rows.size()));
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            const ScheduleTableRow& row = rows[static_cast<size_t>(r)];
            // Columns 0 and 1 take week and holidays, columns 2 to 4 take the three spot counts
            // and columns 5 to 7 take the three money amounts, in the order of kColumnTitles.
            const std::array<const std::string*, kColumns> texts = {
                &row.week,     &row.holidays, &row.spots[0], &row.spots[1],
                &row.spots[2], &row.money[0], &row.money[1], &row.money[2]};
            for (int c = 0; c < kColumns; ++c) {
                auto* item = new QTableWidgetItem(FromCp1252(*texts[static_cast<size_t>(c)]));
                // Columns from "Base spots" onward hold numbers, so they are right-aligned.
                if (c >= 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                if (row.emphasised) {
                    QFont font = item->font();
                    font.setBold(true);
                    item->setFont(font);
                }
                table_->setItem(r, c, item);
            }
        }
        // Columns are resized on every redraw, so they fit the widest text in the figures now
        // shown.
        table_->resizeColumnsToContents();
    }

    ScheduleWindowLinks links_;
    QLabel* heading_ = nullptr;
    QCheckBox* printBox_ = nullptr;
    QTableWidget* table_ = nullptr;
    std::optional<PlanModel> shown_;
    bool shownEven_ = false;
};

// The pointer sits in a function-local static so that there is at most one window; QPointer turns
// null by itself once the window is deleted.
QPointer<ScheduleWindow>& Window() {
    static QPointer<ScheduleWindow> window;
    return window;
}

} // namespace

void ShowWeeklyScheduleWindow(ScheduleWindowLinks links) {
    // `links` is used only when a new window is made; while one is open, the links given here are
    // dropped and the existing window keeps its own.
    if (!Window()) Window() = new ScheduleWindow(QApplication::activeWindow(), std::move(links));
    Window()->show();
    Window()->raise();
    Window()->activateWindow();
}

// Returns null after the window has been closed, because closing deletes it.
QDialog* WeeklyScheduleWindow() {
    return Window();
}
