// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A plan between its file and the planner window "QM".
#include "core/plan/plan_file.h"

#include <cstdint>
#include <string>

// The plan on the window now, in the currency the window shows. The window's fields are a view of
// it: print, e-mail, the exports, saving and the remembered client read it, never a field.
PlanModel PlannerPlan();

// The program shows a text in a plan field (client, station, salesrep, budget, rate, a month,
// Base, Events, Opportunity): the plan takes it by that field's rule, then the field shows it.
void ShowFieldText(int32_t id, const std::string& text);
// The profile list shows its row `row`, and the plan takes that profile's name.
void ShowProfileRow(int32_t row);
// The user changed a plan field, list or date picker: its new value into the plan.
void TakeUserEdit(int32_t id);
// The window's money is shown in another currency from now on (the amounts stay).
void ShowPlanCurrency(int currency);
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
