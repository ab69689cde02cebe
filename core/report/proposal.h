// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The yearly proposal, drawn through the page layer from a plan: one page, and the weekly
// schedule as a second page when the plan asks for it.
#include "core/plan/plan_model.h"
#include "core/report/proposal_figures.h"
#include "core/report/station_page.h"

// Opens a page description, draws the proposal and ends it, which hands the page to the page
// sink. Returns false, having drawn nothing, when the page description could not be opened;
// the caller then shows the notice below. The station's logo and footer are drawn when given.
// `baseEvenPerWeek` is the option of that name (see BuildWeeklySchedule).
bool BuildProposal(const PlanModel& plan, const StationOnPage& station = {}, bool monoChart = false,
                   bool baseEvenPerWeek = false);

// The proposal's document properties: the title "Yearly Proposal for CLIENT" ("Yearly Proposal"
// without a client), the plan's salesrep as its author, and the PDF's suggested file name.
DocumentInfo ProposalDocumentInfo(const PlanModel& plan);

// The figures the proposal's first page shows (and the exports write): the plan's, with the Base by
// broadcast month under "Base even per week".
ProposalFigures PrintedFigures(const PlanModel& plan, bool monoChart, bool baseEvenPerWeek);

// The notice for a page description that could not be opened.
inline constexpr char kPrinterErrorTitle[] = "Printer Error";
inline constexpr char kPrinterErrorText1[] = "Unable to initialize the document";
inline constexpr char kPrinterErrorText2[] = "One of the required helper programs may be missing";
