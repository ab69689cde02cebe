// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/update/update_dialogs.h"

#include "core/settings/app_paths.h"
#include "core/text/cp1252.h"
#include "core/update/download.h"
#include "core/update/version_file.h"
#include "ui/msgbox/message_dialog.h"

#include <QDesktopServices>
#include <QUrl>

#include <array>

namespace {

constexpr char kCentred[] = "C";

// Shows a centred markup message box and returns the number of the chosen button; the callers
// count the first labelled button as 1.
int32_t Ask(const std::string& parent, const DialogText& title, const DialogText& text1,
            const DialogText& text2, const DialogText& buttons) {
    return MarkupMessageBox(parent, title, text1, text2, "", buttons, "", 1, kCentred);
}

// Qt Network numbers its errors in ranges of a hundred, one range for each kind of failure.
struct ErrorRange {
    int first, last;
    const char* text;
};
// NetworkErrorText takes the first range that holds the number, bounds included: 203 gives
// "Content access error", while 0, 100, 200, 300, 400 and anything from 500 up match no range.
constexpr std::array<ErrorRange, 5> kNetworkErrorRanges{{
    {1, 99, "Network connection error"},
    {101, 199, "Proxy server error"},
    {201, 299, "Content access error"},
    {301, 399, "Protocol error"},
    {401, 499, "Web server error"},
}};

} // namespace

// Qt's texts for a failed request may quote the address or the server's words.
constexpr std::size_t kShownErrorLimit = 200;

// True only for Yes; any other answer counts as No, and RunUpdateCheck then marks the session
// declined.
bool AskToDownload(const std::string& parent, const std::string& latestVersion) {
    const DialogText text1 = "Version " + AsPlainDialogText(latestVersion, kShownVersionLimit) + " of " +
                             kProgramName + " is available.{f10}";
    return Ask(parent, "New Version Available", text1, "Would you like to download it now?{f6}",
               "*{G,f7}|&Yes|&No, Maybe Later") == 1;
}

// Opens the product page itself when the user agrees; the result tells RunUpdateCheck whether the
// offer was declined, and in either case no download follows.
bool OfferWebPage(const std::string& parent, const std::string& latestVersion) {
    const DialogText text1 = "Version " + AsPlainDialogText(latestVersion, kShownVersionLimit) + " of " +
                             kProgramName + " is available.{f10}";
    const bool go = Ask(parent, "New Version Available", text1,
                        "This copy cannot be updated from within the program.|"
                        "The new version can be downloaded from our web site.{f6}",
                        "*{G,f7}|&Go To Website|&No, Maybe Later") == 1;
    if (go) OpenWebPage(kProductPageAddress);
    return go;
}

// Shown when an updater from an earlier start is still at work, by a manual check and by the
// start-up follow-up.
void TellUpdateBeingInstalled() {
    ShowNotice("Update Being Installed",
               "An update of " + DialogText(kProgramName) + " is being installed.{f10}",
               kProgramName + DialogText(" starts again by itself when the installation has ended.{f6}"));
}

// For a failed commit of the hand-off keys, before the updater is started.
void TellHandOffNotRecorded() {
    ShowNotice("Update Not Started", "The settings file could not record the update.{f10}",
               "Nothing was changed. The update is unable to continue.{f7}");
}

// For an updater that would not start, after "Failed" has been set back to 0.
void TellUpdaterNotStarted() {
    ShowNotice("Update Not Started", "The program that installs the update could not be started.{f10}",
               "Nothing was changed. The update can be downloaded directly from our web site.{f6}");
}

// There is only an OK button, so the answer is not read.
void TellUpToDate(const std::string& parent, const std::string& currentVersion) {
    const DialogText text1 = "Version " + Literal(currentVersion) + " of " + kProgramName +
                             " is the latest version available.{f10}";
    Ask(parent, "You Are Up To Date!", text1, "Thank you for checking!{f6}", "&OK{G,f7}");
}

std::string NetworkErrorText(int errorNumber) {
    for (const ErrorRange& range : kNetworkErrorRanges)
        if (errorNumber >= range.first && errorNumber <= range.last) return range.text;
    return "Unknown error";
}

// Example: error number 3 with a page gives "Network connection error (Error 3) has occurred
// accessing Windows services." and offers the page; an empty productPage shows the same texts as a
// notice with no offer.
void TellCheckFailed(const VersionFetch& fetch, std::string_view productPage) {
    const DialogText errorText = AsPlainDialogText(fetch.errorText, kShownErrorLimit);
    const DialogText text1 =
        Literal(NetworkErrorText(fetch.errorNumber) + " (Error " + std::to_string(fetch.errorNumber) + ")") +
        " has occurred accessing Windows services.{f10}";
    if (productPage.empty()) {
        ShowNotice("Unable to Complete Update Check", text1,
                   errorText + "|Unable to determine if a program update is available at this time.{f6}");
        return;
    }
    const DialogText text2 =
        errorText + "|You can visit our web site to download the latest version of " + kProgramName + ".{f6}";
    const int32_t answer = ASKUSER("Unable to Complete Update Check", text1, text2, "",
                                   "*{G,f7}|&Visit Web Site|&No, Thanks, I'm Good", 1);
    if (answer == 1) OpenWebPage(productPage);
}

// A notice without buttons becomes a plain notice; one with buttons is asked over its parent form,
// and the answer is dropped.
void ShowDownloadNotice(const DownloadNotice& notice) {
    if (notice.buttons.empty()) {
        ShowNotice(notice.title, notice.text1, notice.text2);
        return;
    }
    Ask(notice.parentForm, notice.title, notice.text1, notice.text2, notice.buttons);
}

// RunUpdateCheck shows this after deleting the downloaded file whose keys could not be written.
void TellUpdateNotRecorded() {
    ShowNotice("Download Error", "The update was downloaded, but the settings file could not record it.{f10}",
               "The update is unable to continue.{f7}");
}

// A page that cannot be opened is not told: the user asked for a convenience, not for the update.
void OpenWebPage(std::string_view address) {
    // The address is CP-1252 text and is converted before it becomes a QUrl.
    QDesktopServices::openUrl(QUrl(FromCp1252(address)));
}
