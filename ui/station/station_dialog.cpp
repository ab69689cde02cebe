// SPDX-License-Identifier: GPL-3.0-or-later
// The station dialog's creation, its opening, the logo's preview and the save.
#include "ui/station/station_dialog.h"

#include "core/settings/app_paths.h"
#include "core/settings/ini_lines.h"
#include "core/text/cp1252.h"
#include "core/text/dialog_text.h"
#include "core/text/file_name.h"
#include "render/station_logo.h"
#include "ui/msgbox/message_dialog.h"
#include "ui/msgbox/write_notice.h"
#include "ui/station/station_layout.h"
#include "ui/station/station_logo_chooser.h"
#include "ui/toolkit/ez.h"

#include <algorithm>
#include <cmath>

using namespace sc;

StationDialogState& StationDialog() {
    static StationDialogState state;
    return state;
}

namespace {

const ControlDesign& Design(int32_t id) {
    const auto controls = StationControls();
    return *std::find_if(controls.begin(), controls.end(),
                         [id](const ControlDesign& c) { return c.id == id; });
}

EzControlStyle StyleOf(const ControlDesign& c) {
    return {.autosize = c.kind == EzControlKind::Label || c.kind == EzControlKind::Button,
            .accessibleName = c.accessibleName};
}

// What a field holds, as it is kept: a line break pasted into it counts as a space.
std::string FieldText(int32_t id) {
    std::string text = EZ_GETTEXT(kForm, id);
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; }, ' ');
    return text;
}

// The logo file the Logo field names. The field shows the chosen file's name whole but gives it back
// as a field does, '?' for a character code page 1252 lacks: left as shown, it names the chosen file.
std::string LogoOfField() {
    const std::string text(TrimSpaces(FieldText(kLogo)));
    const std::string& shown = StationDialog().logoFile;
    return text == ToCp1252(FromFileName(shown)) ? shown : ToFileName(FromCp1252(text));
}

void ShowLogoFile(const std::string& file) {
    StationDialog().logoFile = file;
    EZ_SETTEXT(kForm, kLogo, FileNameText(file));
}

StationDetails ShownDetails() {
    StationDetails details;
    for (const DetailField& field : DetailFields())
        details.*field.detail = field.id == kLogo ? LogoOfField() : FieldText(field.id);
    return details;
}

// The preview's size in pixels, twice over so that it stays sharp on dense screens.
int PreviewPixels(float units, float unitsPerPixel) {
    return static_cast<int>(std::lround(2.0F * units / unitsPerPixel));
}

void ShowNotSaved(const DialogText& text1, const DialogText& text2) {
    ShowNotice("Station Details Not Saved", text1 + "{f7}", text2 + "{f6}");
}

// A changed detail that the file cannot keep whole is named before anything is written.
bool ChangedDetailsFit(const StationDetails& details) {
    for (const DetailField& field : DetailFields()) {
        const std::string& value = details.*field.detail;
        if (value == StationDialog().loaded.*field.detail || StationValueFits(value)) continue;
        ShowNotSaved("The " + Literal(field.what) + " is too long to be kept.",
                     "The settings file keeps at most " + Literal(std::to_string(kStationValueMax)) +
                         " characters of a detail, two fewer when it begins and ends with the same quote.");
        EZ_SETFOCUS(kForm, field.id);
        return false;
    }
    return true;
}

} // namespace

void ShowStationDialog(const std::string& parent) {
    EZ_COLOR(-1, -1);
    EZ_FORM(kForm, parent, kCaption, 0, 0, kWidth, kHeight, "CMR");
}

void DesignStationDialog() {
    EzDesignControls(kForm, StationControls(), StyleOf);
}

void InitStationDialog() {
    StationDialogState& dialog = StationDialog();
    dialog.loaded = LoadStationDetails(Paths().settingsFile);
    for (const DetailField& field : DetailFields()) {
        const std::string& value = dialog.loaded.*field.detail;
        // A longer value, written into the file by hand, is shown whole and kept while untouched.
        const auto limit = static_cast<int32_t>(std::max(kStationValueMax, value.size()));
        EZ_SENDMESSAGE(kForm, field.id, kEmLimitText, limit, 0);
        if (field.id == kLogo)
            ShowLogoFile(value);
        else
            EZ_SETTEXT(kForm, field.id, value);
    }
    ShowLogoPreview();
    EZ_DEFACCEL(kForm, "F1," + std::to_string(kHelpCommand));
    EZ_DISABLEC(kForm, kSave);
}

void ShowLogoPreview() {
    const std::string path = LogoOfField();
    const ControlDesign& preview = Design(kPreview);
    const LogoRead read = ReadStationLogo(path, PreviewPixels(preview.width, EZ_CX(1)),
                                          PreviewPixels(preview.height, EZ_CY(1)));
    EzSetPicture(kForm, kPreview, read.logo ? read.logo->png : std::string());
    EZ_SETTEXT(kForm, kLogoStatus, path.empty() ? kNoLogo : read.problem);
}

void BrowseForLogo() {
    const std::string file = AskLogoFile(LogoOfField());
    if (file.empty()) return;
    if (!StationValueFits(file)) {
        ShowNotice("Logo Not Chosen", "The picture's path is too long to be kept:{f7}",
                   Literal(FileNameText(file)) + "{f6}");
        return;
    }
    if (file != LogoOfField()) {
        ShowLogoFile(file);
        EZ_ENABLEC(kForm, kSave);
    }
    ShowLogoPreview();
}

void KeepFieldOnOneLine(int32_t id) {
    const std::string text = FieldText(id);
    if (text != EZ_GETTEXT(kForm, id)) EZ_SETTEXT(kForm, id, text);
}

bool SaveStationDialog() {
    const StationDetails details = ShownDetails();
    if (!ChangedDetailsFit(details)) return false;
    const std::string& file = Paths().settingsFile;
    const FileResult written = SaveStationDetails(file, details);
    if (!written) {
        ShowWriteFailure({.subject = "Station Details", .what = "The station's details", .plural = true},
                         file, written.reason, written.inPlace);
        // Details that reached the file, though not surely the disk, are the saved ones.
        if (!written.inPlace) return false;
    }
    StationDialog().loaded = LoadStationDetails(file);
    EZ_DISABLEC(kForm, kSave);
    return true;
}
