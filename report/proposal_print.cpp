// SPDX-License-Identifier: GPL-3.0-or-later
// The planner window's Print command: the window's plan, drawn and handed to the page sink.
#include "app/shell/app_paths.h"
#include "app/shell/commands.h"
#include "app/shell/plan_window.h"
#include "app/shell/planner_ids.h"
#include "app/toolkit/ez.h"
#include "msgbox/markup_literal.h"
#include "msgbox/message_dialog.h"
#include "prefs/options.h"
#include "report/planner_proposal.h"
#include "report/proposal.h"
#include "report/station_for_page.h"

using namespace qm;

// Print and the other routes share this one rule, applied to the plan on the planner window.
std::optional<std::string> WhyPlannerCannotPrint() {
    return WhyPlanCannotPrint(PlannerPlan());
}

StationOnPage StationForPrinting() {
    // The settings file is read again at each call, so a station changed since the last print is
    // used.
    StationForPage station = LoadStationForPage(Paths().settingsFile);
    // A logo that cannot be read does not stop the print. The file name and the problem are passed
    // through MarkupLiteral because either may hold the notice's markup characters.
    if (!station.logoProblem.empty())
        ShowNotice(kLogoLeftOutTitle, "The station's logo is left out of the proposal.",
                   MarkupLiteral(station.logoFile) + ": " + MarkupLiteral(station.logoProblem) + "|" +
                       kLogoLeftOutAdvice);
    return std::move(station.page);
}

void PrintProposal() {
    if (BuildProposal(PlannerPlan(), StationForPrinting(), OptionOn(kMonoChart), OptionOn(kBaseEvenPerWeek)))
        return;
    // Reached only when BuildProposal reports that the page description could not be opened.
    ShowNotice(kPrinterErrorTitle, kPrinterErrorText1, kPrinterErrorText2);
}
