// SPDX-License-Identifier: GPL-3.0-or-later
// The planner window's Print command: the window's plan, drawn and handed to the page sink.
#include "ui/print/proposal_print.h"
#include "core/prefs/options.h"
#include "core/report/proposal.h"
#include "core/settings/app_paths.h"
#include "core/text/dialog_text.h"
#include "core/text/file_name.h"
#include "render/station_logo.h"
#include "ui/msgbox/message_dialog.h"

// Loads the station's logo and footer from the settings file each time it is called; when the logo
// could not be read, the notice names the logo's file and the problem, and the returned page
// simply has no logo.
StationOnPage StationForPrinting() {
    StationForPage station = LoadStationForPage(Paths().settingsFile);
    if (!station.logoProblem.empty())
        ShowNotice(kLogoLeftOutTitle, "The station's logo is left out of the proposal.",
                   Literal(FileNameText(station.logoFile)) + ": " + Literal(station.logoProblem) + "|" +
                       kLogoLeftOutAdvice);
    return std::move(station.page);
}

// StationForPrinting runs before BuildProposal, so any logo notice comes before the printer
// dialog; a false result from BuildProposal means nothing was printed and brings up the printer
// error notice.
void PrintProposal(const PlanModel& plan) {
    if (BuildProposal(plan, StationForPrinting(), OptionOn(kMonoChart), OptionOn(kBaseEvenPerWeek))) return;
    ShowNotice(kPrinterErrorTitle, kPrinterErrorText1, kPrinterErrorText2);
}
