// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The modal "Station & Contact" dialog "SC": the station's and the rep's details that the
// proposal carries, with a preview of the logo.
//
// Save stores the details and closes; Cancel closes without saving and without asking; closing
// the window any other way asks whether to save while there are unsaved changes.
#include "core/prefs/station_details.h"

#include <cstdint>
#include <string>

// What the dialog keeps while it is open: the details of the settings file when it opened.
struct StationDialogState {
    StationDetails loaded;
    // The logo file the Logo field shows. The field holds program text, which cannot hold every
    // file name: while it shows this name, this name is the logo; text typed there names a file
    // of its own.
    std::string logoFile;
};
StationDialogState& StationDialog();

// Opens the modal dialog over `parent` and returns when it is closed.
void ShowStationDialog(const std::string& parent);
void DesignStationDialog(); // "SC"
void StationDialogEvents(int32_t& id, int32_t& message, int32_t& value, int32_t& cancel);

// The dialog's loaded event: the details in the fields, the logo's preview, the F1 accelerator;
// Save disabled.
void InitStationDialog();
// Shows the logo that the logo field names, scaled into the preview, or says why it cannot.
void ShowLogoPreview();
// The desktop's file dialog for the logo; a chosen file goes into the logo field and the preview.
void BrowseForLogo();
// A field's text as it is kept: on one line (line breaks pasted into it become spaces).
void KeepFieldOnOneLine(int32_t id);
// Stores the details in the settings file. Save is disabled afterwards. When they cannot be
// stored whole the user is told why, Save stays enabled and false is returned.
bool SaveStationDialog();
