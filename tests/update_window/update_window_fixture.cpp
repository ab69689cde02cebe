// SPDX-License-Identifier: GPL-3.0-or-later
#include "update_window_fixture.h"
#include "app/startup.h"

#include "core/dates/today.h"
#include "core/prefs/options.h"
#include "core/update/download.h"
#include "ui/planner/planner.h"
#include "ui/update/update_state.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QNetworkProxy>
#include <QWidget>
#include <algorithm>
#include <filesystem>

namespace {
// The watchdog's period. A scripted dialog is answered as soon as it opens, so a dialog still open
// at a tick is taken as unexpected.
constexpr int kWatchdogMs = 20000;
}

void UpdateWindowTest::SetUp() {
    // Loopback traffic must never go through a proxy configured on the machine.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    qputenv("QUILLMARK_HOME", QByteArray::fromStdString(data.path().string()));
    ComputePaths(QCoreApplication::applicationDirPath().toStdString());
    // Assets come from the test's own folder, where tests write History.rtf.
    Paths().assetsFolder = assets.path().string() + "/";
    EZ_DEFFONT(6, "Segoe UI", 9, "L+V");
    EZ_DEFFONT(7, "Segoe UI", 9, "BV");
    EZ_DEFFONT(10, "Segoe UI", 10, " BV");
    eztest::Install(EventDispatch, DesignDispatch);
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &urls, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &urls, "open");
    watchdog_.setInterval(kWatchdogMs);
    QObject::connect(&watchdog_, &QTimer::timeout, [this] {
        if (!eztest::FormExists(kMessageDialogForm)) return;
        strayDialog = true;
        ADD_FAILURE() << "unexpected dialog: " << MessageDialog().title << " / " << MessageDialog().text1;
        // Unloading the form lets the test go on and fail instead of waiting on the dialog.
        EZ_UNLOADFORM(kMessageDialogForm);
    });
    watchdog_.start();
}

void UpdateWindowTest::TearDown() {
    watchdog_.stop();
    eztest::Reset();
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    EzSetRichTextReader(nullptr);
    ResetProgramState();
    qunsetenv("QUILLMARK_UPDATE_URL");
    qunsetenv("QUILLMARK_HOME");
}

// The button is counted from 1 in the dialog's list: with "&Yes|&No|&Cancel", 2 is No.
void UpdateWindowTest::answer(int32_t button) {
    eztest::OnModal(kMessageDialogForm, [this, button] {
        const MessageDialogState& shown = MessageDialog();
        dialogs.push_back({shown.title, shown.text1, shown.text2, shown.buttons});
        eztest::Click(kMessageDialogForm, ButtonId(button));
    });
}

void UpdateWindowTest::openPlanner() {
    ShowPlanner("");
    // Settling lets the started event, with its automatic check and notices, finish before the
    // test looks.
    eztest::Settle();
}

void UpdateWindowTest::closePlanner() {
    EZ_UNLOADFORM(qm::kForm);
    eztest::Settle();
}

void UpdateWindowTest::endRun() {
    closePlanner();
    // Without resetting these, the next openPlanner would not start like a new run of the program.
    TheUpdateSession().declined = false;
    TheUpdateSession().abortRequested = false;
    TheUpdateSession().kept = KeptConnection{};
    UpdateWindows().run = UpdateRunState{};
}

bool UpdateWindowTest::plannerVisible() {
    QWidget* window = eztest::Window(qm::kForm);
    return window && window->isVisible();
}

void UpdateWindowTest::noAutomaticCheck() {
    setting("LastCheck", "99999999");
}

std::vector<std::string> UpdateWindowTest::dataFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(data.path()))
        names.push_back(entry.path().filename().string());
    // Sorted because directory_iterator gives no fixed order, so two listings of the same files
    // compare equal.
    std::sort(names.begin(), names.end());
    return names;
}

std::string VersionFile(const std::string& host, const std::string& fileName, const std::string& latest) {
    return host + " /files/" + fileName + " " + fileName + "\n" + latest;
}

std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}
