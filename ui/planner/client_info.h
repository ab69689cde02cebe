// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The last client's plan kept in section "Info" of the settings file, Clear and New. Beside the
// plan's keys, "PlanFile" names the plan file that plan was open in, which the next start reopens.
#include "core/settings/settings_file.h"

void SaveClientInfo(SettingsBatch& batch);
void RestoreClientInfo();
// Clear, after its question; ClearPlanFields without it.
void ClearPlan();
void ClearPlanFields();
// An empty plan with the default ratios, as New Plan gives it.
void ShowNewPlan();
