// SPDX-License-Identifier: GPL-3.0-or-later
// The planner window's half of the program, loaded by `quillmark` only when it opens the window:
// the command-line modes then never map Qt Widgets, Print Support, Network and what they bring.
#include "app/single_instance.h"
#include "app/startup.h"
#include "app/window_entry.h"
#include "core/report/page_layer.h"
#include "core/text/file_name.h"
#include "ui/planner/plan_commands.h"
#include "ui/print/print_preview.h"

#include <QApplication>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>
#include <fontconfig/fontconfig.h>
#include <string>
#include <thread>

extern "C" int QuillmarkWindowMain(int argc, char** argv) {
    // fontconfig reads its configuration (about a hundred files) and its font caches on another
    // core while QApplication mostly waits for the display server; Qt asks for nothing of it
    // before the first font is made, after the join.
    std::thread fontSetup([] { FcInit(); });
    QApplication app(argc, argv);
    fontSetup.join();
    QApplication::setApplicationName(QStringLiteral("Quillmark"));
    // A plan file named on the command line (Qt's own options are gone from arguments()): a name
    // ending in .qmplan, or any file that is there. Other words ("/update") are not plans.
    QStringList plans;
    for (const QString& argument : QCoreApplication::arguments().mid(1))
        if (!argument.startsWith(QLatin1Char('-')) &&
            (argument.endsWith(QStringLiteral(".qmplan"), Qt::CaseInsensitive) ||
             QFileInfo(argument).isFile()))
            plans << argument;
    if (plans.size() > 1) {
        std::fputs("quillmark: one plan file at a time (see --help)\n", stderr);
        return 2;
    }
    if (!plans.isEmpty()) SetPlanToHandOver(SetPlanToOpenAtStart(ToFileName(plans.constFirst())));
    SetPageSink(ShowPrintPreview); // a printed proposal goes to the preview
    QGuiApplication::setDesktopFileName(QStringLiteral("quillmark")); // ties the window to its menu entry
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    const int code = WINMAIN(0, 0, commandLine, 1);
    ReleaseSingleInstance();
    if (!SingleInstanceProblem().empty()) {
        std::fprintf(stderr, "quillmark: cannot start: %s\n", SingleInstanceProblem().c_str());
        return 1;
    }
    return code;
}
