// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The export modes: quillmark --csv FILE [--weekly] and --xlsx FILE, with the plan forms of --pdf,
// write the plan's monthly table, weekly schedule or workbook and exit, with the PDF mode's rules
// for the plan, its refusals and its one-line answers.
#include "app/cli/csv_arguments.h"

// Runs the mode on Qt's offscreen platform; returns the exit code (see RunPdfMode).
int RunCsvCommand(int argc, char** argv, const ExportArguments& arguments);
