// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The proposal as a spreadsheet workbook (.xlsx) with two sheets: "Monthly", the rows of the
// CSV export (the chart's months and the budget summary), and "Weekly", one row per broadcast
// week of the schedule. Amounts are numbers in the plan's currency format, counts are numbers and
// dates are dates, so that a spreadsheet program in any locale reads them as such. Each sheet
// starts with the plan's client, station and currency.
#include "core/files/safe_file.h"
#include "core/report/proposal_figures.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>

// The workbook's bytes, or nothing with the reason in `reason` when it could not be made.
std::optional<std::string> ProposalWorkbookBytes(const ProposalFigures& figures, int32_t startYear,
                                                 bool baseEvenPerWeek, std::string& reason);

// Makes the workbook and writes it to `path` through the program's safe writer: an existing
// file is replaced only once the new one is whole, and a failure says why.
FileResult WriteProposalWorkbook(const ProposalFigures& figures, int32_t startYear, bool baseEvenPerWeek,
                                 const QString& path);
