// SPDX-License-Identifier: GPL-3.0-or-later
// The hand-off to the package manager from the planner window: the question about an unsaved plan
// before the program ends for an update (Yes saves, No leaves the plan as saved, Cancel keeps the
// program and its window and starts nothing), and a start while an update is being installed. The
// updater beside the test program is a stand-in that records how it was started.
#include "update_window_fixture.h"

#include "core/dates/dates.h"
#include "core/plan/plan_file.h"
#include "core/update/updater_handoff.h"
#include "tests/update/scripted_server.h"
#include "ui/planner/date_pickers.h"
#include "ui/planner/plan_commands.h"
#include "ui/planner/plan_dialogs.h"
#include "ui/update/update_state.h"

#include <QElapsedTimer>
#include <QThread>
#include <filesystem>
#include <utility>

namespace {

constexpr int kUpdaterStartLimitMs = 10000;

std::string Ok(const std::string& body) {
    return HttpResponse("HTTP/1.1 200 OK", {"Content-Length: " + std::to_string(body.size())}, body);
}

class HandOffTest : public UpdateWindowTest {
  protected:
    TempFolder work;
    std::string nextSave;

    void SetUp() override {
        UpdateWindowTest::SetUp();
        UpdateWindows().route = UpdateRoute::PackageManager;
        SetPlanDialogsForTesting(
            [](const std::string&, const std::string&) { return std::string(); },
            [this](const std::string&, const std::string&) { return std::exchange(nextSave, ""); });
        qputenv("QM_TEST_UPDATER_RECORD", QByteArray::fromStdString(work.file("updater.txt")));
    }
    void TearDown() override {
        qunsetenv("QM_TEST_UPDATER_RECORD");
        SetPlanDialogsForTesting({}, {});
        UpdateWindowTest::TearDown();
    }
    void useServer(const ScriptedServer& server) {
        qputenv("QUILLMARK_UPDATE_URL",
                QByteArray::fromStdString("http://" + server.host() + "/QMKVersion.txt"));
    }
    static void enter(int32_t id, const std::string& text) {
        eztest::Focus(qm::kForm, id, Qt::TabFocusReason);
        eztest::ReplaceText(qm::kForm, id, "");
        eztest::Type(qm::kForm, id, text);
        eztest::Tab();
    }
    static void choose(int32_t list, const std::string& item) {
        const int32_t index = EZ_FINDNEXT(qm::kForm, list, item, 0);
        ASSERT_GE(index, 0) << item;
        eztest::ChooseItem(qm::kForm, list, index);
    }
    // A plan complete enough to be saved.
    static void fillPlan() {
        enter(qm::kClient, "Rosie's Flowers");
        enter(qm::kStation, "WQMK");
        enter(qm::kSalesrep, "Dana Reyes");
        eztest::PickDate(qm::kForm, qm::kDate, QDate(2025, 3, 5));
        choose(qm::kStartMonth, "June");
        enter(qm::kBudget, "12000");
        enter(qm::kRate, "250");
        choose(qm::kProfile, "Florists");
        enter(qm::kOpportunity, "20");
    }
    // How the stand-in updater was started, once it has written that down; empty when it was not
    // started within the limit.
    std::string updaterStart() const {
        QElapsedTimer clock;
        clock.start();
        while (!std::filesystem::exists(work.file("updater.txt")) && clock.elapsed() < kUpdaterStartLimitMs)
            QThread::msleep(50);
        return std::filesystem::exists(work.file("updater.txt")) ? work.read("updater.txt") : std::string();
    }
    static std::string savedBudget(const std::string& file) {
        const PlanRead read = ReadPlanFile(QString::fromStdString(file));
        return read.plan ? read.plan->Info("Budget") : "<unreadable: " + read.reason + ">";
    }
};

TEST_F(HandOffTest, AnUnsavedPlanIsAskedAboutBeforeTheProgramEndsForAnUpdate) {
    struct Case {
        const char* name;
        int32_t answer;
        const char* savedBudget; // in the plan file afterwards
        bool handedOff;          // the updater started and the program ended
    };
    const Case cases[] = {
        {"Yes saves the plan", 1, "15000", true},
        {"No leaves the plan as saved", 2, "12000", true},
        {"Cancel keeps the program and its window", 3, "12000", false},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(work.file("updater.txt"));
        dialogs.clear();
        setting("Failed", "0");
        ScriptedServer server({{Ok(VersionFile("127.0.0.1:9", "unused.deb", "3.1.0.0"))}});
        useServer(server);
        noAutomaticCheck();
        openPlanner();
        fillPlan();
        nextSave = work.file("rosie.qmplan");
        eztest::ClickMenu(qm::kForm, qm::kMenuSavePlanAs);
        const std::string plan = work.file("rosie.qmplan");
        ASSERT_EQ(savedBudget(plan), "12000") << c.name;
        enter(qm::kBudget, "15000");

        answer(1);        // "New Version Available": Yes
        answer(c.answer); // "Changes Not Saved"
        chooseCheckForUpdate();
        eztest::Settle();

        ASSERT_EQ(dialogs.size(), 2u) << c.name;
        EXPECT_EQ(dialogs[0].title, "New Version Available") << c.name;
        EXPECT_EQ(dialogs[1].title, "Changes Not Saved") << c.name;
        EXPECT_EQ(dialogs[1].text1, "Save changes to rosie.qmplan before you exit?{f7}") << c.name;
        EXPECT_EQ(dialogs[1].buttons, "*{G,f7}|&Yes|&No|&Cancel") << c.name;
        EXPECT_EQ(savedBudget(plan), c.savedBudget) << c.name;
        EXPECT_TRUE(server.requests().size() == 1u) << c.name << ": only the version file was asked for";
        if (c.handedOff) {
            EXPECT_FALSE(plannerOpen()) << c.name;
            EXPECT_EQ(setting("Failed"), "1") << c.name;
            const std::string started = updaterStart();
            EXPECT_NE(started.find("--data " + Paths().dataFolder), std::string::npos)
                << c.name << ": " << started;
            EXPECT_NE(started.find("--wait "), std::string::npos) << c.name << ": " << started;
        } else {
            ASSERT_TRUE(plannerOpen()) << c.name;
            EXPECT_TRUE(plannerVisible()) << c.name;
            EXPECT_EQ(EZ_GETTEXT(qm::kForm, qm::kBudget), "$15,000") << c.name;
            EXPECT_TRUE(OpenPlan().changed) << c.name;
            EXPECT_EQ(setting("Failed"), "0") << c.name;
            EXPECT_FALSE(std::filesystem::exists(work.file("updater.txt")))
                << c.name << ": nothing is started";
            answer(2); // closing the window asks again; No
        }
        endRun();
        std::filesystem::remove(plan);
    }
}

TEST_F(HandOffTest, AStartWhileAnUpdateIsBeingInstalledSaysSoAndChangesNothing) {
    ScriptedServer server({{Ok(VersionFile("127.0.0.1:9", "unused.deb", "3.1.0.0"))}});
    useServer(server);
    const std::string installer = data.write("quillmark_3.1.0_all.deb", "the package");
    setting("Failed", "1");
    setting("NewVer", "3.1.0.0");
    setting("Install", installer);
    PutIni(Paths().dataFolder + "Updater.ini", "Program", "NewVersion", "3.1.0.0");
    const std::string updaterIni = data.read("Updater.ini");
    UpdateLock installing(Paths().dataFolder); // what the updater holds while it works
    ASSERT_TRUE(installing.held());

    // The start: the check due at start-up asks nothing of the server, and the start-up notices
    // wait for the start the updater makes itself.
    answer(1);
    openPlanner();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].title, "Update Being Installed");
    // The menu's check says the same.
    answer(1);
    chooseCheckForUpdate();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].title, "Update Being Installed");

    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(plannerOpen());
    EXPECT_EQ(setting("Failed"), "1");
    EXPECT_EQ(setting("NewVer"), "3.1.0.0");
    EXPECT_EQ(setting("Install"), installer);
    EXPECT_EQ(data.read("quillmark_3.1.0_all.deb"), "the package");
    EXPECT_EQ(data.read("Updater.ini"), updaterIni);
    EXPECT_FALSE(std::filesystem::exists(work.file("updater.txt")));
}

} // namespace
