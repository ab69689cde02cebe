// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/help/help.h"

#include "core/text/file_name.h"
#include "ui/help/help_topics.h"
#include "ui/help/help_viewer.h"

#include <QPointer>

namespace {

// The help's program-wide state: where the pages are and the one help window of the run.
struct HelpState {
    std::string folder;
    int32_t context = 0;         // the help topic of the part of the window in use
    QPointer<HelpViewer> viewer; // cleared by Qt when the user closes the window
};

HelpState& Help() {
    static HelpState state;
    return state;
}

HelpViewer* openViewer() {
    HelpState& help = Help();
    if (!help.viewer) help.viewer = new HelpViewer(FromFileName(help.folder));
    return help.viewer;
}

} // namespace

void SetHelpFolder(const std::string& folder) {
    Help().folder = folder;
}

HelpViewer* CurrentHelpViewer() {
    return Help().viewer;
}

void SetHelpContext(int32_t topic) {
    Help().context = topic;
}

int32_t HelpContext() {
    return Help().context;
}

void ShowHelpTopic(int32_t topic) {
    int32_t command = kHelpShowContext;
    GETHELP(command, topic);
}

void GETHELP(int32_t& command, int32_t& topic) {
    switch (command) {
    case kHelpShowContents:
        openViewer()->showContents();
        break;
    case kHelpShowIndex:
        openViewer()->showIndex();
        break;
    case kHelpShowContext:
        openViewer()->showTopic(topic);
        break;
    default:
        return;
    }
    CurrentHelpViewer()->present();
}
