// SPDX-License-Identifier: GPL-3.0-or-later
// The program: the command line, then the planner window (or the PDF mode, without a window).
// The window's half is a library of its own (window_main.cpp), loaded only when the window opens,
// so that the command-line modes map and bind only Qt Gui and the core.
#include "app/cli/csv_arguments.h"
#include "app/cli/csv_mode.h"
#include "app/cli/pdf_arguments.h"
#include "app/cli/pdf_mode.h"
#include "app/window_entry.h"
#include "core/settings/version.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

void PrintUsage(std::FILE* to = stdout) {
    std::fputs("Usage: quillmark [PLAN.qmplan]\n"
               "       quillmark --pdf FILE [--plan PLAN | PLAN.qmplan]\n"
               "       quillmark --pdf-dir DIR PLAN.qmplan...\n"
               "       quillmark --csv FILE [--weekly] [--plan PLAN | PLAN.qmplan]\n"
               "       quillmark --xlsx FILE [--plan PLAN | PLAN.qmplan]\n"
               "       quillmark --help | --version\n"
               "\n"
               "Without options, opens the planner window (with the plan file, when one is given; a copy\n"
               "already running on the same data folder opens it instead).\n"
               "  --pdf FILE     print the yearly proposal of the remembered plan to FILE (a PDF) and exit\n"
               "  --plan PLAN    with --pdf: read the plan from PLAN instead: a plan file with its own\n"
               "                 percentages, any other settings file by its [Info] section\n"
               "  PLAN.qmplan    with --pdf: print that plan file\n"
               "  --pdf-dir DIR  print each plan file to DIR/<plan's name>.pdf and exit; a plan that\n"
               "                 cannot be printed is named with the reason, the others are printed\n"
               "  --csv FILE     write the monthly table of the plan to FILE (CSV) and exit; takes the\n"
               "                 plan as --pdf does: the remembered plan, --plan PLAN or PLAN.qmplan\n"
               "  --weekly       with --csv: write the weekly schedule (one row a broadcast week) instead\n"
               "  --xlsx FILE    write the workbook of the plan to FILE (.xlsx, sheets Monthly and\n"
               "                 Weekly) and exit; takes the plan as --pdf does\n"
               "  --version      print the program's version and exit\n"
               "  --help         print this help and exit\n"
               "\n"
               "Environment: QUILLMARK_HOME (data folder), QUILLMARK_UPDATE_URL (version file address),\n"
               "QUILLMARK_TODAY (YYYY-MM-DD, the date the program takes for today).\n",
               to);
}

// The PDF mode needs no screen and builds no window: Qt's offscreen platform draws the pages.
int RunPdfCommand(int argc, char** argv, const PdfArguments& arguments) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    KeepQtNotesOffStderr();
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Quillmark"));
    return RunPdfMode(RequestOf(arguments));
}

#ifdef QM_WINDOW_LINKED
// A build for measuring the split: the window linked into the program, as one piece.
int RunWindowProgram(int argc, char** argv) {
    return QuillmarkWindowMain(argc, argv);
}
#else
// The folder of this program's file, with its slash; empty when the system does not tell.
std::string ProgramFolder() {
    std::vector<char> path(4096);
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<size_t>(length) >= path.size()) return {};
    const std::string file(path.data(), static_cast<size_t>(length));
    return file.substr(0, file.rfind('/') + 1);
}

// The window's library: beside the program (a build folder, a portable copy), else where the
// installation puts it (QM_WINDOW_LIBRARY, relative to the program's folder). Opens the window and
// returns its exit code.
int RunWindowProgram(int argc, char** argv) {
    const std::string folder = ProgramFolder();
    std::string why = "the program's folder is not known";
    for (const char* candidate : {"quillmark-window.so", QM_WINDOW_LIBRARY}) {
        if (folder.empty()) break;
        const std::string library = folder + candidate;
        if (::access(library.c_str(), F_OK) != 0) {
            why = library + " is missing";
            continue;
        }
        void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            why = ::dlerror();
            break;
        }
        using Entry = int (*)(int, char**);
        if (const auto entry = reinterpret_cast<Entry>(::dlsym(handle, kWindowEntryName)))
            return entry(argc, argv); // the library stays loaded until the process ends
        why = library + " has no entry " + kWindowEntryName;
        break;
    }
    std::fprintf(stderr, "quillmark: cannot open the planner window: %s\n", why.c_str());
    return 1;
}
#endif

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("Quillmark %s\n", kProgramVersion);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            PrintUsage();
            return 0;
        }
    }
    // --csv FILE [--weekly] and --xlsx FILE, with the plan forms of --pdf: the spreadsheet files.
    if (const ExportArguments csv = ParseCsvArguments(std::vector<std::string>(argv + 1, argv + argc));
        csv.requested) {
        if (csv.error.empty()) return RunCsvCommand(argc, argv, csv);
        std::fprintf(stderr, "quillmark: %s (see --help)\n", csv.error.c_str());
        return 2;
    }
    const PdfArguments pdf = ParsePdfArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (!pdf.error.empty()) {
        std::fprintf(stderr, "quillmark: %s (see --help)\n", pdf.error.c_str());
        return 2;
    }
    if (pdf.requested) return RunPdfCommand(argc, argv, pdf);

    // The window takes a plan file and the updater's "/update"; any option is a mistake, told
    // before a window is tried.
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] == '-') {
            std::fprintf(stderr, "quillmark: unknown option %s\n\n", argv[i]);
            PrintUsage(stderr);
            return 2;
        }
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs("quillmark: cannot open the planner window: there is no display (DISPLAY is not set); "
                   "--pdf and --csv work without one\n",
                   stderr);
        return 1;
    }

    return RunWindowProgram(argc, argv);
}
