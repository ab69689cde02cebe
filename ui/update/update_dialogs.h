// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The questions and notices of the update check, shown through the message dialog, and the web
// page they may open.
#include "core/update/download.h"
#include "core/update/version_file.h"

#include <string>
#include <string_view>

// The questions and notices of the update check, shown through the message dialog.

// "New Version Available": true when the user chose Yes.
bool AskToDownload(const std::string& parent, const std::string& latestVersion);

// "New Version Available" for a copy that nothing here can update: the offer names the web page
// where the new version is; true when the user chose to go there (the page is then opened).
bool OfferWebPage(const std::string& parent, const std::string& latestVersion);

// An update is being installed by the updater of an earlier start; nothing is changed.
void TellUpdateBeingInstalled();

// The settings file could not record the update before the updater's start, so none is started.
void TellHandOffNotRecorded();

// The updater could not be started, so the update cannot go on.
void TellUpdaterNotStarted();

// "You Are Up To Date!" (a check from the menu only).
void TellUpToDate(const std::string& parent, const std::string& currentVersion);

// "Unable to Complete Update Check" after a failed fetch of the version file: a question that offers
// the product page, or a plain notice when no page address is given.
void TellCheckFailed(const VersionFetch& fetch, std::string_view productPage = kProductPageAddress);

// A notice or question of the download, over its parent form or the current form.
void ShowDownloadNotice(const DownloadNotice& notice);

// The installer arrived but the settings file could not record it, so the update cannot go on.
void TellUpdateNotRecorded();

// The runtime's text for one of Qt Network's error numbers ("Unknown error" when it is none).
std::string NetworkErrorText(int errorNumber);

// Opening a web page in the desktop's browser.
void OpenWebPage(std::string_view address);
