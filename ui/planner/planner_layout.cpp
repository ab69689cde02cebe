// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/planner/planner_layout.h"

namespace qm {
namespace {

// One-letter aliases of the control kinds keep each row of kControls on one line: L is
// ControlKind::Label, T Text, D Date, C Combo, S Slider and F Frame.
constexpr ControlKind L = ControlKind::Label, T = ControlKind::Text, D = ControlKind::Date,
                      C = ControlKind::Combo, S = ControlKind::Slider, F = ControlKind::Frame;

// The items of the Start Month combo (row 245), held as one string with the month names joined by
// "|" in calendar order, January first.
constexpr const char* kMonths =
    "January|February|March|April|May|June|July|August|September|October|November|December";

// id, kind, text, column, row, width, height, properties, autosize, subclassed, tooltips, name
constexpr ControlDesign kControls[] = {
    {100, L, "Name:", 5.5F, 3.6875F, 4.875F, 0.9375F, "", true, false, false, ""},
    {105, L, "Station:", 4.75F, 4.9375F, 5.625F, 0.9375F, "C", true, false, false, ""},
    {110, L, "Salesrep:", 3.625F, 6.1875F, 6.75F, 0.9375F, "C", true, false, false, ""},
    {115, L, "Date:", 6.25F, 7.625F, 4.125F, 0.9375F, "C", true, false, false, ""},
    {120, L, "Start Month:", 2.125F, 9.125F, 8.25F, 0.9375F, "C", true, false, false, ""},
    {125, L, "Year:", 6.625F, 10.4375F, 3.75F, 0.9375F, "C", true, false, false, ""},
    {130, L, "Budget:", 4.75F, 11.875F, 5.625F, 0.9375F, "C", true, false, false, ""},
    {135, L, "Avg Rate:", 3.625F, 13.125F, 6.75F, 0.9375F, "C", true, false, false, ""},
    {140, L, "Jan:", 36.875F, 4.375F, 3.375F, 0.9375F, "", true, false, false, ""},
    {145, L, "Feb:", 36.5F, 5.625F, 3.75F, 0.9375F, "", true, false, false, ""},
    {150, L, "Mar:", 36.5F, 6.8125F, 3.75F, 0.9375F, "", true, false, false, ""},
    {155, L, "Apr:", 45.875F, 4.375F, 3.375F, 0.9375F, "", true, false, false, ""},
    {160, L, "May:", 45.875F, 5.625F, 3.375F, 0.9375F, "", true, false, false, ""},
    {165, L, "Jun:", 45.875F, 6.8125F, 3.375F, 0.9375F, "", true, false, false, ""},
    {170, L, "Jul:", 55.625F, 4.375F, 3.0F, 0.9375F, "", true, false, false, ""},
    {175, L, "Aug:", 55.25F, 5.625F, 3.375F, 0.9375F, "", true, false, false, ""},
    {180, L, "Sep:", 55.25F, 6.8125F, 3.375F, 0.9375F, "", true, false, false, ""},
    {185, L, "Oct:", 64.25F, 4.375F, 3.375F, 0.9375F, "", true, false, false, ""},
    {190, L, "Nov:", 64.25F, 5.625F, 3.375F, 0.9375F, "", true, false, false, ""},
    {195, L, "Dec:", 63.875F, 6.8125F, 3.75F, 0.9375F, "", false, false, false, ""},
    {200, L, "Total:", 51.125F, 8.3125F, 4.125F, 0.9375F, "C", true, false, false, ""},
    {205, L, "Base", 36.125F, 11.625F, 4.125F, 0.9375F, "C", true, false, false, ""},
    {210, L, "Events", 60.625F, 11.6875F, 4.875F, 0.9375F, "C", false, false, false, ""},
    {215, L, "Opportunity", 66.125F, 11.6875F, 8.0F, 0.9375F, "C", true, false, false, ""},
    {220, L, "0.0", 56.0F, 8.3125F, 4.125F, 0.9375F, "C", true, false, false, "Total"},
    {225, T, "", 11.25F, 3.625F, 21.0F, 1.125F, "EST", false, true, false, "Name"},
    {230, T, "", 11.25F, 4.875F, 9.75F, 1.125F, "ESTU", false, true, false, "Station"},
    {235, T, "", 11.25F, 6.125F, 15.375F, 1.125F, "EST", false, true, false, "Salesrep"},
    {240, D, "T{MM/DD/YYYY}", 11.25F, 7.375F, 10.875F, 1.375F, "", true, false, false, "Date"},
    {245, C, kMonths, 11.25F, 8.875F, 10.875F, 15.75F, "TV", true, false, false, "Start Month"},
    {250, D, "TU{YYYY}", 11.25F, 10.3125F, 6.5F, 1.375F, "", true, false, false, "Year"},
    {255, T, "", 11.25F, 11.8125F, 12.75F, 1.125F, "EST", false, true, false, "Budget"},
    {260, T, "", 11.25F, 13.0625F, 9.375F, 1.125F, "EST", false, true, false, "Avg Rate"},
    {265, C, "", 49.25F, 2.25F, 22.125F, 13.75F, "JTV", false, false, false, "Business Profile"},
    {270, T, "", 40.5F, 4.25F, 4.5F, 1.125F, "EST", false, true, false, "Jan"},
    {275, T, "", 40.5F, 5.4375F, 4.5F, 1.125F, "EST", false, true, false, "Feb"},
    {280, T, "", 40.5F, 6.625F, 4.5F, 1.125F, "EST", false, true, false, "Mar"},
    {285, T, "", 49.625F, 4.25F, 4.5F, 1.125F, "EST", false, true, false, "Apr"},
    {290, T, "", 49.625F, 5.4375F, 4.5F, 1.125F, "EST", false, true, false, "May"},
    {295, T, "", 49.625F, 6.625F, 4.5F, 1.125F, "EST", false, true, false, "Jun"},
    {300, T, "", 59.0F, 4.25F, 4.5F, 1.125F, "EST", false, true, false, "Jul"},
    {305, T, "", 59.0F, 5.4375F, 4.5F, 1.125F, "EST", false, true, false, "Aug"},
    {310, T, "", 59.0F, 6.625F, 4.5F, 1.125F, "EST", false, true, false, "Sep"},
    {315, T, "", 68.0F, 4.25F, 4.5F, 1.125F, "EST", false, true, false, "Oct"},
    {320, T, "", 68.0F, 5.4375F, 4.5F, 1.125F, "EST", false, true, false, "Nov"},
    {325, T, "", 68.0F, 6.625F, 4.5F, 1.125F, "EST", false, true, false, "Dec"},
    {330, T, "50", 36.0F, 12.8125F, 4.5F, 1.125F, "ENST", false, true, true, "Base"},
    {335, S, "", 40.5F, 12.625F, 20.375F, 1.125F, "=U", false, true, true, "Base/Events split"},
    {340, T, "40", 60.875F, 12.8125F, 4.5F, 1.125F, "NS", true, true, false, "Events"},
    {345, T, "10", 68.0F, 12.8125F, 4.5F, 1.125F, "ENST", false, true, true, "Opportunity"},
    {350, F, "Business Profile", 35.0F, 2.5F, 39.75F, 7.125F, "", true, false, false, ""},
    {355, F, "Client Information", 1.5F, 2.5F, 32.0F, 12.25F, "", true, false, false, ""},
    {360, F, "Budget Allocation", 35.0F, 10.25F, 39.75F, 4.5F, "", true, false, false, ""},
};

// Each row is an id, a caption and the menu it goes in (0 the bar, 1 "&Plan", 2 "&Help"), in the
// order the items are shown, with each menu's items after its bar entry. A caption "-" is a
// separator, and its id is not named by any constant in planner_ids.h. "\t" separates the caption
// from the shortcut text it shows, and "&&" shows a single "&". No row belongs to menu 3, the
// drop-down that kMenuRecentPlans (9155) opens.
constexpr MenuDesign kMenus[] = {
    {9000, "&Plan", 0},
    {9135, "&New Plan\tCtrl+N", 1},
    {9140, "Open P&lan...\tCtrl+O", 1},
    {9145, "&Save Plan\tCtrl+S", 1},
    {9150, "Save Plan &As...\tCtrl+Shift+S", 1},
    {9155, "&Recent Plans", 1},
    {9160, "-", 1},
    {9005, "&Print", 1},
    {9010, "&Edit", 1},
    {9015, "&Clear", 1},
    {9020, "-", 1},
    {9025, "&Options", 1},
    // The station's details and the plan's hand-offs.
    {9185, "Stat&ion && Contact...", 1},
    {9190, "Export Monthly Ta&ble...", 1},
    {9195, "Send Proposal by E-&mail...", 1},
    // The plan's weekly schedule and its files (the workbook, the monthly and weekly tables).
    {9200, "&Weekly Schedule...", 1},
    {9205, "Expor&t...", 1},
    {9030, "-", 1},
    {9035, "E&xit", 1},
    {9100, "&Help", 0},
    {9105, "&Help Contents", 2},
    {9110, "-", 2},
    {9115, "Rebuild &Business Profiles", 2},
    {9120, "Check for Program &Update", 2},
    {9125, "-", 2},
    {9130, "&About...", 2},
};

} // namespace

// The span views the static table, so it stays valid for the whole run and needs no copy. Its ids
// are the constants of planner_ids.h: labels 100 to 215 and the Total figure 220, the client
// fields 225 to 265, the month fields 270 to 325, the split controls 330 to 345, and last the
// frames 350 to 360. The month fields follow MonthField(m) = 265 + 5 * m, so March (m = 3) is 280,
// the "Mar" row. Moving a row changes the creation and Tab order, not the ids.
std::span<const ControlDesign> PlannerControls() {
    return kControls;
}
// Views kMenus the same way, valid for the whole run; its ids match the kMenu constants of
// planner_ids.h, such as 9135 for kMenuNewPlan.
std::span<const MenuDesign> PlannerMenus() {
    return kMenus;
}

} // namespace qm
