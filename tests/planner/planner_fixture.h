// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real planner window on the offscreen platform, over a data folder of its own.
#include "app/startup.h"
#include "core/plan/plan_state.h"
#include "core/prefs/options.h"
#include "core/settings/app_paths.h"
#include "core/settings/settings_file.h"
#include "tests/support/temp_folder.h"
#include "ui/help/help.h"
#include "ui/planner/planner.h"
#include "ui/planner/planner_ids.h"
#include "ui/planner/planner_profiles.h"
#include "ui/toolkit/ez.h"
#include "ui/toolkit/ez_testing.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

class PlannerFixture : public ::testing::Test {
  protected:
    // Each test gets its own TempFolder, which serves as the data folder.
    TempFolder data;

    void SetUp() override {
        // The variable is set before ComputePaths runs, so the paths are computed with it in
        // place.
        qputenv("QUILLMARK_HOME", QByteArray::fromStdString(data.path().string()));
        ComputePaths(QCoreApplication::applicationDirPath().toStdString());
        // Routes the planner's event and design dispatch through the test toolkit.
        eztest::Install(EventDispatch, DesignDispatch);
    }

    // Resets the toolkit, the program state and the variable, so the next test starts from nothing
    // left over by this one.
    void TearDown() override {
        eztest::Reset();
        ResetProgramState();
        qunsetenv("QUILLMARK_HOME");
    }

    // Writes a settings value before the planner opens.
    void setting(const std::string& section, const std::string& key, const std::string& value) {
        // Writes to the settings file computed in SetUp. It has to run after SetUp and before
        // open() to affect the planner.
        PutIni(Paths().settingsFile, section, key, value);
    }

    void open() {
        ShowPlanner("");
        // Lets pending events run before the test starts checking.
        eztest::Settle();
    }

    static std::string text(int32_t id) { return EZ_GETTEXT(qm::kForm, id); }
    static void type(int32_t id, const std::string& s) { eztest::Type(qm::kForm, id, s); }
    // Replaces a field's text as a user does (select all, type), then leaves it with Tab.
    static void enter(int32_t id, const std::string& s) {
        eztest::Focus(qm::kForm, id, Qt::TabFocusReason);
        // The field is cleared first, so the typed text replaces its contents instead of adding to
        // them.
        eztest::ReplaceText(qm::kForm, id, "");
        type(id, s);
        eztest::Tab();
    }
    static bool printEnabled() {
        // Counts as enabled only when both the menu item and the toolbar button are enabled; the
        // same holds for Edit and Clear below.
        return eztest::MenuEnabled(qm::kForm, qm::kMenuPrint) &&
               eztest::ToolbarEnabled(qm::kForm, qm::kPrintButton);
    }
    static bool editEnabled() {
        return eztest::MenuEnabled(qm::kForm, qm::kMenuEdit) &&
               eztest::ToolbarEnabled(qm::kForm, qm::kEditButton);
    }
    static bool clearEnabled() {
        return eztest::MenuEnabled(qm::kForm, qm::kMenuClear) &&
               eztest::ToolbarEnabled(qm::kForm, qm::kClearButton);
    }
    static void chooseProfile(const std::string& name) {
        const int32_t index = EZ_FINDNEXT(qm::kForm, qm::kProfile, name, 0);
        // The assertion returns only from this helper, so the test continues after a failed
        // lookup.
        ASSERT_GE(index, 0) << name;
        eztest::ChooseItem(qm::kForm, qm::kProfile, index);
    }
    static void fillClient() {
        // Fills the client, station, sales rep and budget fields by typing, the way a user would.
        enter(qm::kClient, "Rosie's Flowers");
        enter(qm::kStation, "WQMK");
        enter(qm::kSalesrep, "Dana Reyes");
        enter(qm::kBudget, "12000");
    }
};
