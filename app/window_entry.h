// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The entry of the planner window's library (`quillmark-window.so`), which `quillmark` loads when
// the command line asks for no command-line mode.

// The window program from the QApplication on: the plan file named on the command line, the
// single-instance guard, the planner and its event loop. Returns the process's exit code.
extern "C" int QuillmarkWindowMain(int argc, char** argv);

// The name main.cpp looks the entry up by.
inline constexpr const char* kWindowEntryName = "QuillmarkWindowMain";
