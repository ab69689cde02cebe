// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real planner window on the offscreen platform over a data folder of its own, with today
// fixed, for the tests of the remembered client, Clear and the profile editor. Message dialogs
// are answered by scripts; what each one asked is kept in `asked`.
#include "app/startup.h"
#include "core/dates/today.h"
#include "core/plan/plan_model.h"
#include "core/plan/plan_state.h"
#include "core/prefs/options.h"
#include "core/settings/app_paths.h"
#include "core/settings/settings_file.h"
#include "tests/support/temp_folder.h"
#include "ui/msgbox/message_dialog.h"
#include "ui/msgbox/message_dialog_state.h"
#include "ui/planner/date_pickers.h"
#include "ui/planner/plan_window.h"
#include "ui/planner/planner.h"
#include "ui/planner/planner_ids.h"
#include "ui/toolkit/ez.h"
#include "ui/toolkit/ez_testing.h"

#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

class PlannerSession : public ::testing::Test {
  protected:
    static constexpr CivilDate kToday{2024, 6, 14};
    static constexpr int kDismiss = 0; // answer a dialog with its close box
    static constexpr int kEscape = -1; // answer a dialog with the Escape key

    // A message dialog's strings as the program passed them, markup included.
    struct Question {
        std::string title, text1, text2, buttons;
        int32_t defaultButton = 0;
    };

    TempFolder data;
    std::vector<Question> asked;

    void SetUp() override {
        EZ_DEFFONT(6, "Segoe UI", 9, "");
        EZ_DEFFONT(7, "Segoe UI", 9, "B");
        EZ_DEFFONT(10, "Segoe UI", 10, "B");
        SetTodayForTesting(kToday);
        qputenv("QUILLMARK_HOME", QByteArray::fromStdString(data.path().string()));
        ComputePaths(QCoreApplication::applicationDirPath().toStdString());
        eztest::Install(EventDispatch, DesignDispatch);
        setting("Options", "AutoUpdate", "0");
        answerDialogs();
    }

    void TearDown() override {
        // Whatever the case did, the plan the program prints and saves is the one on the screen.
        if (eztest::FormExists(qm::kForm)) {
            const PlanModel shown = planOnScreen();
            const PlanModel held = PlannerPlan();
            EXPECT_TRUE(held == shown) << "the window's plan differs from its fields: " << describe(held)
                                       << " against " << describe(shown);
        }
        EXPECT_TRUE(answers.empty()) << "answers left for dialogs that were never shown";
        eztest::Reset();
        ResetProgramState();
        SetTodayForTesting(std::nullopt);
        qunsetenv("QUILLMARK_HOME");
    }

    void setting(const std::string& section, const std::string& key, const std::string& value) const {
        PutIni(Paths().settingsFile, section, key, value);
    }
    std::string stored(const std::string& section, const std::string& key) const {
        return GETINI(Paths().settingsFile, section, key, "<absent>");
    }

  public:
    static void open() {
        ShowPlanner("");
        eztest::Settle();
        ASSERT_TRUE(eztest::FormExists(qm::kForm));
    }
    // Closes the planner as the user does, through its window's close box.
    static void closeByCloseBox() {
        eztest::CloseBox(qm::kForm);
        eztest::Settle();
        ASSERT_FALSE(eztest::FormExists(qm::kForm));
    }

    static std::string text(int32_t id) { return EZ_GETTEXT(qm::kForm, id); }

    // The plan as the fields read, by the plan's rules for typed texts.
    static PlanModel planOnScreen() {
        using namespace qm;
        PlanFieldTexts fields;
        fields.client = text(kClient);
        fields.station = text(kStation);
        fields.salesrep = text(kSalesrep);
        fields.presentDay = GETDT(kForm, kDate);
        fields.startMonthIndex = EZ_GETATTR(kForm, kStartMonth, "ISel");
        fields.yearDay = GETDT(kForm, kYear);
        fields.budget = text(kBudget);
        fields.rate = text(kRate);
        fields.profileName = text(kProfile);
        for (int month = 1; month <= 12; ++month)
            fields.months[static_cast<size_t>(month - 1)] = text(MonthField(month));
        fields.base = text(kBase);
        fields.events = text(kEvents);
        fields.opportunity = text(kOpportunity);
        fields.currency = Prefs().CurrencyOption;
        fields.weeklySchedule = Plan().weeklySchedule;
        return PlanFromFields(fields);
    }
    static std::string describe(const PlanModel& plan) {
        std::string out;
        for (const auto& [key, value] : InfoOfPlan(plan))
            out += key + "=" + value + " ";
        for (const std::string& month : plan.months)
            out += month + " ";
        return out + "currency " + std::to_string(plan.currency);
    }
    // Replaces a field's text as a user does, then leaves it with Tab.
    static void enter(int32_t id, const std::string& s) {
        eztest::Focus(qm::kForm, id, Qt::TabFocusReason);
        eztest::ReplaceText(qm::kForm, id, "");
        eztest::Type(qm::kForm, id, s);
        eztest::Tab();
    }
    static void choose(int32_t list, const std::string& item) {
        const int32_t index = EZ_FINDNEXT(qm::kForm, list, item, 0);
        ASSERT_GE(index, 0) << item;
        eztest::ChooseItem(qm::kForm, list, index);
    }
    // A planner command (Print, Edit, Clear) by its menu item and its toolbar button: offered
    // when both are enabled, withheld when neither is.
    static bool offered(int32_t menuItem, int32_t button) {
        return eztest::MenuEnabled(qm::kForm, menuItem) && eztest::ToolbarEnabled(qm::kForm, button);
    }
    static bool withheld(int32_t menuItem, int32_t button) {
        return !eztest::MenuEnabled(qm::kForm, menuItem) && !eztest::ToolbarEnabled(qm::kForm, button);
    }

  protected:
    // Every form unloaded and the toolkit's state forgotten, ready for another planner.
    void resetWindows() {
        eztest::Reset();
        eztest::Install(EventDispatch, DesignDispatch);
        answerDialogs();
    }

    // The next message dialog is answered with `button` (kDismiss: its close box).
    void answerNextDialog(int32_t button) { answers.push_back(button); }

  private:
    std::deque<int32_t> answers;

    // Answers every message dialog from `answers`, in order; a dialog that no answer was given
    // for fails the test and is closed, so that the test goes on.
    void answerDialogs() {
        eztest::OnModal(kMessageDialogForm, [this] {
            answerDialogs(); // for the next one
            const MessageDialogState& d = MessageDialog();
            asked.push_back({d.title, d.text1, d.text2, d.buttons, d.defaultButton});
            int32_t button = kDismiss;
            if (answers.empty()) {
                ADD_FAILURE() << "unexpected message dialog: " << d.title << " / " << d.text1;
            } else {
                button = answers.front();
                answers.pop_front();
            }
            if (button == kEscape) {
                QWidget* window = eztest::Window(kMessageDialogForm);
                QWidget* focused = window->focusWidget();
                QTest::keyClick(focused ? focused : window, Qt::Key_Escape);
                eztest::Settle();
                if (eztest::FormExists(kMessageDialogForm)) {
                    ADD_FAILURE() << "Escape left the message dialog open: " << d.title;
                    eztest::CloseBox(kMessageDialogForm);
                }
            } else if (button == kDismiss)
                eztest::CloseBox(kMessageDialogForm);
            else
                eztest::Click(kMessageDialogForm, ButtonId(button));
        });
    }
};
