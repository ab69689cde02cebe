// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command lines of the export modes, read by the rules of the PDF mode's line with the
// export's option in the place of --pdf (each also as --option=FILE):
//   --csv FILE [--weekly] [--plan PLAN | PLAN.qmplan]   the monthly table, or with --weekly the
//                                                        weekly schedule, as CSV
//   --xlsx FILE [--plan PLAN | PLAN.qmplan]             the workbook (.xlsx)
#include "app/cli/pdf_arguments.h"

struct ExportArguments : PdfArguments {
    bool workbook = false; // --xlsx
    bool weekly = false;   // --csv --weekly
};

// `requested` when --csv or --xlsx is among the arguments; `pdfFile` is then the file to write.
// A usage error in one line otherwise, as for the PDF mode: --csv, --xlsx and --pdf go one at a
// time, --weekly only with --csv and once.
ExportArguments ParseCsvArguments(const std::vector<std::string>& arguments);
