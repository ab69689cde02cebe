// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A form's position (and, for resizable forms, its size) kept in the settings file, in the
// section named after the form: "LastCol", "LastRow", "FormWid", "FormHgt".
#include "core/settings/settings_file.h"

#include <cstdint>
#include <string>

void RestorePlacement(std::string& form, std::string& settingsFile, int32_t& resizable);
void SavePlacement(const std::string& form, SettingsBatch& batch);
