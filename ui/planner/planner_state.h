// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Everything the planner window keeps for the run, in one place. The accessors of the planner's
// files (Plan(), OpenPlan(), Profiles()...) are views into it; ResetPlannerState() gives the state
// of a fresh start, which tests use between cases.
#include "core/plan/categories_file.h"
#include "core/plan/plan_model.h"
#include "core/plan/plan_state.h"
#include "core/plan/profile_store.h"
#include "ui/planner/plan_commands.h"
#include "ui/planner/plan_dialogs.h"

#include <string>

struct PlannerState {
    PlanState plan; // the integers kept beside the window's fields
    // The plan the window shows: the fields are its view. Every change of a field, typed or made
    // by the program, reaches it through the field's rule (plan_window.h); printing, saving and
    // exporting read it and no field.
    PlanModel windowPlan;

    // The plan file open on the window, the plan as last opened or saved, the plan named on the
    // command line and the fingerprint of the open file when it was last read or written.
    OpenPlanState open;
    PlanModel baseline;
    std::string planAtStart;
    std::string planOnDisk;
    std::string rememberedPlanFile; // the remembered client's plan file, reopened at start

    // The file dialogs for plans, replaced by tests; empty functions are the real dialogs.
    PlanDialog openDialog;
    PlanDialog saveAsDialog;

    // The Business Profiles: the store, its file, what loading found, and whether the file may be
    // written (a file that was there but could not be read is replaced only when the user agrees).
    ProfileStore profiles;
    std::string profileFile;
    ProfileFileState profilesLoaded;
    bool mayReplaceProfiles = true;

    std::string icon; // the window's icon, loaded at start
};

PlannerState& Planner();
void ResetPlannerState();
