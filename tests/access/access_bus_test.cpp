// SPDX-License-Identifier: GPL-3.0-or-later
// Every window as a screen reader hears it: over the accessibility bus (AT-SPI), read by
// atspi_tree.py from outside the program. Run by tests/support/desktop_session.sh (Xvfb, Openbox
// and a session bus that starts the accessibility bus).
#include "tests/planner/planner_fixture.h"
#include "ui/about/about_ids.h"
#include "ui/help/help_viewer.h"
#include "ui/msgbox/message_dialog.h"
#include "ui/planner/plan_dialogs.h"
#include "ui/print/print_preview.h"
#include "ui/print/weekly_schedule_window.h"
#include "ui/profile_editor/profile_editor.h"
#include "ui/update/update_windows.h"

#include <QApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace qm;

namespace {

bool OnXDisplay() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

class Desktop : public PlannerFixture {
  protected:
    void SetUp() override {
        if (!OnXDisplay()) GTEST_SKIP() << "needs an X display with a window manager (desktop_session.sh)";
        PlannerFixture::SetUp();
    }
};

// --- The accessibility bus ------------------------------------------------------------------------

// What the reader outside found: each top-level window as a list of objects, the window first.
// Empty when the reader could not run; `skipped` tells that the machine has no bus to read.
QJsonArray ReadBus(bool& skipped) {
    QProcess reader;
    reader.setProcessChannelMode(QProcess::SeparateChannels);
    QEventLoop loop;
    QObject::connect(&reader, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&reader, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    // Debian's own Python, for which python3-dbus is installed (not one that a user put first on the path).
    reader.start(QStringLiteral("/usr/bin/python3"), {qEnvironmentVariable("QUILLMARK_SOURCE_DIR") +
                                                          QStringLiteral("/tests/access/atspi_tree.py"),
                                                      QString::number(QCoreApplication::applicationPid())});
    // The program answers the reader from its own event loop, so the loop runs while it reads.
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    loop.exec();
    skipped = reader.state() == QProcess::NotRunning && reader.exitCode() == 77;
    if (skipped) return {};
    if (reader.state() != QProcess::NotRunning || reader.exitCode() != 0) {
        ADD_FAILURE_AT(__FILE__, __LINE__) << reader.readAllStandardError().toStdString();
        reader.kill();
        reader.waitForFinished();
        return {};
    }
    return QJsonDocument::fromJson(reader.readAllStandardOutput()).array();
}

std::set<std::string> StatesOf(const QJsonObject& node) {
    std::set<std::string> states;
    for (const QJsonValue& s : node[QStringLiteral("states")].toArray())
        states.insert(s.toString().toStdString());
    return states;
}

std::string Str(const QJsonObject& node, const char* key) {
    return node[QString::fromLatin1(key)].toString().toStdString();
}

// The window of the given title as the bus shows it; empty when it is not there.
QJsonArray WindowTitled(const QJsonArray& windows, const QString& title) {
    for (const QJsonValue& window : windows) {
        const QJsonArray nodes = window.toArray();
        if (!nodes.isEmpty() && nodes[0].toObject()[QStringLiteral("name")].toString() == title) return nodes;
    }
    return {};
}

// Roles of what a user acts on or reads a state from: each needs a name of its own.
bool NeedsName(const std::string& role) {
    static const std::set<std::string> roles = {"push button", "check box",   "radio button", "combo box",
                                                "text",        "spin button", "slider",       "progress bar",
                                                "list",        "tool bar",    "page tab",     "table",
                                                "tree",        "status bar",  "scroll bar",   "menu item",
                                                "link",        "tree table",  "password text"};
    return roles.count(role) != 0;
}

struct WindowSeen {
    QString title;
    std::set<std::string> roles; // the roles it may have
    bool modal;
    int least; // named controls that must at least be found in it
};

// Checks one window as the reader found it: its role, its modal state, a name for every control.
void ExpectWindowHeard(const QJsonArray& windows, const WindowSeen& seen) {
    SCOPED_TRACE(seen.title.toStdString());
    const QJsonArray nodes = WindowTitled(windows, seen.title);
    ASSERT_FALSE(nodes.isEmpty()) << "no window of that name on the bus";
    const QJsonObject window = nodes[0].toObject();
    EXPECT_EQ(seen.roles.count(Str(window, "role")), 1u) << "role " << Str(window, "role");
    EXPECT_EQ(StatesOf(window).count("modal"), seen.modal ? 1u : 0u);
    std::vector<std::string> unnamed;
    std::string seenRoles; // what the reader found, for the message when too few controls were
    int controls = 0;
    for (const QJsonValue& value : nodes) {
        const QJsonObject node = value.toObject();
        seenRoles += Str(node, "role") + " \"" + Str(node, "name") + "\"; ";
        if (!NeedsName(Str(node, "role")) || StatesOf(node).count("showing") == 0) continue;
        ++controls;
        if (QString::fromStdString(Str(node, "name")).trimmed().isEmpty())
            unnamed.push_back(Str(node, "role") + " at depth " +
                              std::to_string(node[QStringLiteral("depth")].toInt()));
    }
    EXPECT_GE(controls, seen.least) << seenRoles;
    EXPECT_EQ(unnamed, std::vector<std::string>{});
}

// A drop-down list as heard: its name, the item it shows (its text) and its chosen item.
struct ListHeard {
    std::string text, selected;
};
ListHeard ListNamed(const QJsonArray& nodes, const std::string& name) {
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        const QJsonObject list = nodes[i].toObject();
        if (Str(list, "role") != "combo box" || Str(list, "name") != name) continue;
        ListHeard heard{Str(list, "text"), {}};
        const int depth = list[QStringLiteral("depth")].toInt();
        for (qsizetype j = i + 1;
             j < nodes.size() && nodes[j].toObject()[QStringLiteral("depth")].toInt() > depth; ++j)
            if (StatesOf(nodes[j].toObject()).count("selected") &&
                Str(nodes[j].toObject(), "role") == "list item")
                heard.selected = Str(nodes[j].toObject(), "name");
        return heard;
    }
    ADD_FAILURE() << "no list named " << name;
    return {};
}

class OverTheBus : public Desktop {
  protected:
    // The bus as it is now; skips the test when the machine has no accessibility bus.
    QJsonArray bus() {
        bool skipped = false;
        const QJsonArray windows = ReadBus(skipped);
        if (skipped) noBus_ = true;
        return windows;
    }
    bool noBus_ = false;
};

const std::set<std::string> kWindowRoles = {"frame", "window"};
const std::set<std::string> kDialogRoles = {"dialog"};

TEST_F(OverTheBus, ListsAreHeardWithTheirNamesValuesAndChosenItems) {
    open();
    chooseProfile("Florists");
    QJsonArray windows = bus();
    if (noBus_) GTEST_SKIP() << "no accessibility bus on this machine";
    QJsonArray planner = WindowTitled(windows, eztest::Window(kForm)->windowTitle());
    ListHeard profile = ListNamed(planner, "Business Profile");
    EXPECT_EQ(profile.text, "Florists");
    EXPECT_EQ(profile.selected, "Florists");
    const ListHeard month = ListNamed(planner, "Start Month");
    EXPECT_EQ(month.text, "January");
    EXPECT_EQ(month.selected, "January");

    chooseProfile("None");
    planner = WindowTitled(bus(), eztest::Window(kForm)->windowTitle());
    profile = ListNamed(planner, "Business Profile");
    EXPECT_EQ(profile.text, "None");
    EXPECT_EQ(profile.selected, "None");
}

TEST_F(OverTheBus, EveryWindowIsHeardAsAWindowWithEveryControlNamed) {
    open();
    chooseProfile("Florists");
    const QJsonArray first = bus();
    if (noBus_) GTEST_SKIP() << "no accessibility bus on this machine";
    ExpectWindowHeard(first, {eztest::Window(kForm)->windowTitle(), kWindowRoles, false, 30});

    // The planner's dialogs, each as its command opens it.
    struct Dialog {
        const char* form;
        std::function<void()> open;
        std::set<std::string> roles;
        int least;
    };
    const auto menu = [](int32_t id) { return [id] { eztest::ClickMenu(kForm, id); }; };
    const Dialog dialogs[] = {
        {"PO", menu(kMenuOptions), kDialogRoles, 8},
        {kProfileEditorForm, menu(kMenuEdit), kDialogRoles, 4},
        {"SC", menu(kMenuStation), kDialogRoles, 6},
        {kAboutForm, menu(kMenuAbout), kDialogRoles, 2},
        {kMessageDialogForm, menu(kMenuRebuild), {"alert", "alert message"}, 2},
        {kWhatsNewForm, [] { ShowUpdateInformation(kForm); }, kDialogRoles, 1},
    };
    for (const Dialog& d : dialogs) {
        SCOPED_TRACE(d.form);
        bool heard = false;
        eztest::OnModal(d.form, [&] {
            ExpectWindowHeard(bus(), {eztest::Window(d.form)->windowTitle(), d.roles, true, d.least});
            heard = true;
            eztest::CloseBox(d.form);
        });
        d.open();
        EXPECT_TRUE(heard);
    }

    // The download window stays beside the planner without holding it.
    ShowDownloadWindow(kForm);
    eztest::Settle();
    ExpectWindowHeard(bus(), {eztest::Window(kDownloadForm)->windowTitle(), kDialogRoles, false, 2});
    EZ_UNLOADFORM(kDownloadForm);

    // Help: its own window, with its page and both lists named.
    eztest::ClickMenu(kForm, kMenuHelpContents);
    eztest::Settle();
    ASSERT_NE(CurrentHelpViewer(), nullptr);
    ExpectWindowHeard(bus(), {CurrentHelpViewer()->windowTitle(), kWindowRoles, false, 5});
    CurrentHelpViewer()->close();
    eztest::Settle();

    // The print preview, a dialog of Qt's kind that holds the planner.
    PageRecord page;
    page.title = "Preview";
    bool previewHeard = false;
    QTimer::singleShot(0, [&] {
        const bool shown = QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 5000);
        QWidget* preview = QApplication::activeModalWidget();
        if (!shown || !preview) return;
        ExpectWindowHeard(bus(), {preview->windowTitle(), kDialogRoles, true, 4});
        previewHeard = true;
        preview->close();
    });
    ShowPrintPreview(page);
    EXPECT_TRUE(previewHeard);
}

// Every text the window finds in a node of these roles, as the reader hears it ("name" or "text").
std::vector<QString> Heard(const QJsonArray& nodes, const std::set<std::string>& roles) {
    std::vector<QString> texts;
    for (const QJsonValue& value : nodes) {
        const QJsonObject node = value.toObject();
        if (roles.count(Str(node, "role")) == 0) continue;
        for (const char* key : {"name", "text"})
            if (!node[QLatin1String(key)].toString().isEmpty())
                texts.push_back(node[QLatin1String(key)].toString());
    }
    return texts;
}

bool AnyHolds(const std::vector<QString>& texts, const QString& part) {
    return std::any_of(texts.begin(), texts.end(), [&](const QString& t) { return t.contains(part); });
}

// A plan file named in letters code page 1252 lacks is heard by its own name wherever the window
// names it: its title, the status bar, the Recent Plans menu and a message about it.
TEST_F(OverTheBus, APlanIsHeardByItsOwnNameInAnyAlphabet) {
    const QString name = QString::fromUtf8(
        "Kv\xC4\x9Btiny \xD0\x94\xD0\xBE\xD0\xBC \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x8C\xB7.qmplan");
    const std::string file = data.path().string() + "/" + name.toStdString();
    open();
    SetPlanDialogsForTesting({}, [&](const std::string&, const std::string&) { return file; });
    fillClient();
    chooseProfile("Florists");
    eztest::ClickMenu(kForm, kMenuSavePlanAs);
    SetPlanDialogsForTesting({}, {});
    ASSERT_TRUE(std::filesystem::is_regular_file(file));

    const QJsonArray windows = bus();
    if (noBus_) GTEST_SKIP() << "no accessibility bus on this machine";
    const QJsonArray planner = WindowTitled(windows, name + QString::fromUtf8(" \xE2\x80\x94 Quillmark"));
    ASSERT_FALSE(planner.isEmpty()) << "no window titled by the plan's name";
    EXPECT_TRUE(AnyHolds(Heard(planner, {"label"}), QStringLiteral("Plan: ") + name));
    // The closed menu is not on the bus; its accessibility interface is what the bus would carry.
    EXPECT_EQ(eztest::MenuItemHeard(kForm, kMenuFirstRecentPlan).toStdString(), "1 " + file);

    // Gone from its folder, the plan is named in the notice that says so.
    std::filesystem::remove(file);
    bool heard = false;
    eztest::OnModal(kMessageDialogForm, [&] {
        const QJsonArray notice = WindowTitled(bus(), eztest::Window(kMessageDialogForm)->windowTitle());
        EXPECT_TRUE(AnyHolds(Heard(notice, {"label"}), QStringLiteral("The plan ") + name));
        heard = true;
        eztest::CloseBox(kMessageDialogForm);
    });
    eztest::ClickMenu(kForm, kMenuFirstRecentPlan);
    EXPECT_TRUE(heard);
}

// The weekly schedule's table read over the bus: named, its column headings and its cells heard
// with their texts (the week, its holidays, its money).
TEST_F(OverTheBus, TheWeeklyScheduleIsReadCellByCell) {
    open();
    chooseProfile("Florists");
    eztest::ClickMenu(kForm, kMenuWeeklySchedule);
    eztest::Settle();
    ASSERT_NE(WeeklyScheduleWindow(), nullptr);
    const QJsonArray windows = bus();
    if (noBus_) GTEST_SKIP() << "no accessibility bus on this machine";
    ExpectWindowHeard(windows, {QStringLiteral("Weekly Schedule"), kDialogRoles, false, 3});
    const QJsonArray nodes = WindowTitled(windows, QStringLiteral("Weekly Schedule"));
    std::set<std::string> heard;
    bool table = false;
    for (const QJsonValue& value : nodes) {
        const QJsonObject node = value.toObject();
        table = table || (Str(node, "role") == "table" && Str(node, "name") == "Weekly schedule");
        heard.insert(Str(node, "role") + ": " + Str(node, "name"));
    }
    EXPECT_TRUE(table);
    EXPECT_EQ(heard.count("column header: Week of"), 1u);
    EXPECT_EQ(heard.count("column header: Holidays"), 1u);
    EXPECT_EQ(heard.count("cell: TOTAL"), 1u);
    // Every plan's twelve broadcast months hold December, and Christmas on one of its weeks (Qt
    // gives a table's cells the role "cell").
    bool christmas = false;
    for (const std::string& item : heard)
        christmas =
            christmas || (item.rfind("cell: ", 0) == 0 && item.find("Christmas") != std::string::npos);
    EXPECT_TRUE(christmas);
    delete WeeklyScheduleWindow();
}

} // namespace
