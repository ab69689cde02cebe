// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/station_for_page.h"

#include "core/prefs/station_details.h"
#include "render/station_logo.h"

// Reads the settings file's station details once and moves the page-sized logo into the page,
// keeping the logo's file name and problem beside it so the caller can warn.
StationForPage LoadStationForPage(const std::string& settingsFile) {
    const StationDetails details = LoadStationDetails(settingsFile);
    StationForPage station;
    station.page.footerFields = FooterFields(details);
    LogoRead logo = ReadLogoForPage(details.logo);
    station.page.logo = std::move(logo.logo);
    station.logoFile = details.logo;
    station.logoProblem = logo.problem;
    return station;
}

// Meant for a non-empty logoProblem; the file name is put in as stored, unquoted.
std::string LogoLeftOutLine(const StationForPage& station) {
    return "the logo " + station.logoFile + " is left out: " + station.logoProblem;
}
