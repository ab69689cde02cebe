// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop's file dialogs for plans, starting in the "Quillmark Plans" folder of the user's
// documents folder (made when missing). Tests put their own answers in place of the dialogs.
#include <functional>
#include <string>

// A plan file to open; empty when the user cancelled. Paths here are file names
// (core/text/file_name.h), the suggested name is program text.
std::string AskPlanToOpen();
// Where to save the plan: the name always ends in ".qmplan", and a file of that final name is
// replaced only after the user says so; empty when cancelled.
std::string AskPlanToSaveAs(const std::string& suggestedName);
// The folder the dialogs start in.
std::string PlansFolder();

// The start folder and the answer are file names, the suggested name program text.
using PlanDialog = std::function<std::string(const std::string& startFolder, const std::string& suggested)>;
// Replaces the two dialogs (for tests); empty functions bring the real ones back.
void SetPlanDialogsForTesting(PlanDialog open, PlanDialog saveAs);

// The file name with the plan file's ending: a name that does not end in ".qmplan" (in any letter
// case) gets it, whatever else it ends in.
std::string WithPlanFileEnding(const std::string& file);
