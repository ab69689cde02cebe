// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's help: a help window over the HTML pages of the help folder.
#include <cstdint>
#include <string>

// The folder of the help pages (the assets folder + "Help/", a file name), set once at start-up.
void SetHelpFolder(const std::string& folder);

// Opens the help window, or raises it when it is open: command 1 shows the contents, 2 the
// keyword index, 15 the page of the context number `topic` (10 client information, 15 main
// window, 20 Business Profile and months, 35 budget allocation, 60 options dialog, 80 toolbar,
// 105 Business Profile editor). Any other command does nothing.
void GETHELP(int32_t& command, int32_t& topic);

// Opens the page of a context number (GETHELP's command 15).
void ShowHelpTopic(int32_t topic);

// The context number of the part of the window in use: set as the focus moves between the
// planner's parts and the dialogs, and shown by F1 and the Help buttons.
void SetHelpContext(int32_t topic);
int32_t HelpContext();
