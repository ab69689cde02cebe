// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file names the program suggests for a plan's files, in one place: the plan file, the
// proposal's PDF (print preview, e-mail) and the exports, each named after the client and,
// except for the plan file, the plan's year.
#include "core/plan/plan_model.h"

#include <string>

enum class PlanFileKind {
    Plan,        // "Bloom & Petal.qmplan"
    ProposalPdf, // "Bloom & Petal — Yearly Proposal 2027.pdf"
    Workbook,    // "Bloom & Petal — Yearly Proposal 2027.xlsx"
    MonthlyCsv,  // "Bloom & Petal — Monthly Table 2027.csv"
    WeeklyCsv,   // "Bloom & Petal — Weekly Schedule 2027.csv"
};

// The longest file name most file systems take, in bytes of UTF-8.
inline constexpr int kLongestFileNameBytes = 255;

// The name suggested for the plan's file of that kind, in code page 1252 (program text). Without
// a client it is the generic name ("Plan.qmplan", "Yearly Proposal.pdf", "Yearly Proposal.xlsx",
// "Monthly Table.csv", "Weekly Schedule.csv"). A character no file name can hold ("/" and NUL) is
// replaced by "-", and a client too long for the name is cut (at a whole character, trailing blanks
// dropped) so that the whole name stays within kLongestFileNameBytes bytes of UTF-8.
std::string SuggestedFileName(const PlanModel& plan, PlanFileKind kind);
