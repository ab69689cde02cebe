// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A plan between its file and the planner window "QM".
#include "core/plan/plan_file.h"

#include <string>

// The plan on the window now, in the currency the window shows: every field taken through the
// plan model's rules. Print, e-mail, the export, saving and the remembered client all use it.
PlanModel PlannerPlan();
// The same as a plan file holds it.
PlanDocument PlanOnWindow();

// How the plan's percentages stand against the profile of the same name here.
enum class PlanProfileMatch {
    Same,    // the profile is here with the plan's percentages
    Changed, // the profile is here with other percentages
    NotHere, // no profile of that name
};
PlanProfileMatch MatchPlanProfile(const PlanDocument& plan);

// Fills every field of the window from the plan, in the plan's currency.
void ShowPlanOnWindow(const PlanModel& plan);
// Fills the window from a plan file's plan: its currency, client information, ratios, the profile of its
// name (or "None" when there is none here) and the plan's own twelve percentages, unless
// `profileValues` asks for those of the profile here. The commands follow the window's rules.
void ShowPlanOnWindow(const PlanDocument& plan, bool profileValues);

// The ratios of Plan() on the slider and the Base, Events and Opportunity fields.
void ShowPlanRatios();
