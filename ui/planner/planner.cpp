// SPDX-License-Identifier: GPL-3.0-or-later
// The planner window's creation from its design table, and its initialisation.
#include "ui/planner/planner.h"
#include "ui/planner/planner_state.h"

#include "core/prefs/options.h"
#include "core/settings/app_paths.h"
#include "ui/about/about_texts.h"
#include "ui/planner/placement.h"
#include "ui/planner/plan_commands.h"
#include "ui/planner/planner_fields.h"
#include "ui/planner/planner_ids.h"
#include "ui/planner/planner_layout.h"
#include "ui/toolkit/ez.h"

using namespace qm;

// The menu bar is declared here with only its Plan entry; DesignMenus adds the other items later
// and skips kMenuPlan so it is not added a second time.
void ShowPlanner(const std::string& parent) {
    EZ_DEFMAINMENU(kMenuPlan, "&Plan", "");
    EZ_COLOR(-1, -1);
    EZ_ALLOWLOADINGEVENT(2);
    EZ_FORM(kForm, parent, kProgramName, 0, 0, kPlannerWidth, kPlannerHeight, "_C");
}

namespace {

// Builds the menus from PlannerMenus() in one pass: an item with menu 0 goes on the bar, and an
// item with menu 1 or 2 goes into that drop-down, so item.menu must be 0, 1 or 2.
void DesignMenus() {
    const int32_t bar = EZ_GETMENU(kForm, 0);
    int32_t dropDowns[3] = {bar, 0, 0};
    for (const MenuDesign& item : PlannerMenus()) {
        if (item.menu == 0) {
            if (item.id != kMenuPlan) EZ_ADDMENUITEM(bar, item.id, 0, item.caption, "");
            continue;
        }
        int32_t& menu = dropDowns[item.menu];
        // The first item met for a drop-down creates it as a submenu under Plan (menu 1) or Help
        // (menu 2); EZ_SAVEMENU files it under that number, which is how UpdatePrintState and
        // UpdateProfileCommands find menu 1 with EZ_GETMENU.
        if (menu == 0) {
            menu = EZ_DEFSUBMENU(item.id, item.caption, "");
            EZ_SAVEMENU(kForm, item.menu, menu);
            EZ_SETSUBMENU(bar, item.menu == 1 ? kMenuPlan : kMenuHelp, menu);
        } else {
            EZ_ADDMENUITEM(menu, item.id, 0, item.caption, "");
        }
    }
}

// Only the slider gets its own font; the other style fields are copied from the design table.
EzControlStyle StyleOf(const ControlDesign& c) {
    return {.fontFace = c.id == kSlider ? EzFontFace{"Arial", 9, "V"} : EzFontFace{},
            .autosize = c.autosize,
            .subclassed = c.subclassed,
            .tooltip = c.tooltips,
            .accessibleName = c.accessibleName};
}

} // namespace

void DesignPlanner() {
    DesignMenus();
    DesignRecentPlansMenu();
    EzDesignControls(kForm, PlannerControls(), StyleOf);

    EZ_ALLOWLOADINGEVENT(2);
    // The buttons' pictures are the image lists' strips (BARNOR, BARHOT, BARDIM): no picture of its own.
    EZ_TOOLBAR(kToolbar, "", kToolbarLayout, kToolbarProps);
    EZ_ADDTOOLTIP(kForm, kToolbar);
    // The names are set by offset from kPrintButton, so the six button ids must be consecutive and
    // in this order.
    const char* names[] = {"Print", "Edit Profile", "Clear Profile", "Options", "Help", "Exit"};
    for (int i = 0; i < 6; ++i)
        EzSetAccessibleName(kForm, kPrintButton + i, names[i]);

    EZ_USEFONT(4);
    EZ_ALLOWLOADINGEVENT(2);
    EZ_STATUSBAR(kStatusBar, "", "");
}

void InitPlanner() {
    const AppPaths& paths = Paths();
    EZ_SETFORMICON(kForm, Planner().icon);
    EZ_SETSBPARTS(kForm, kStatusBar, 2, "80|20");
    EZ_SETSBTEXT(kForm, kStatusBar, 1, CopyrightStatusText(), "");
    EZ_SETSBTEXT(kForm, kStatusBar, 2, "\tVersion " + paths.version, "");
    int32_t resizable = 0;
    std::string form = kForm;
    std::string file = paths.settingsFile;
    RestorePlacement(form, file, resizable);
    // Preferences are loaded before the plan because InitPlannerPlan reads the remember-client
    // option and the currency.
    LoadPreferences(paths.settingsFile);
    InitPlannerPlan(paths.settingsFile, paths.dataFolder);
    EZ_DEFACCEL(kForm, "F1," + std::to_string(kHelpCommand));
    BeginPlanTracking();
}

PlannerState& Planner() {
    static PlannerState state;
    return state;
}

// The object is replaced in place, so references from Planner() or Plan() taken earlier stay valid
// and see the fresh values.
void ResetPlannerState() {
    Planner() = PlannerState{};
}
