// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/report/proposal.h"

#include "core/plan/file_names.h"
#include "core/report/page_layer.h"
#include "core/report/proposal_drawing.h"
#include "core/report/weekly_schedule.h"
#include "core/report/weekly_schedule_page.h"

bool BuildProposal(const PlanModel& plan, const StationOnPage& station, bool monoChart,
                   bool baseEvenPerWeek) {
    // The title becomes the record's print-job name. The page layer ignores the owner window, the
    // output file and the five set-up numbers, so the page is US Letter portrait in inches
    // whatever they hold.
    const std::int16_t doc = dpStartDoc(0, "Quillmark", "", 0, 1, 0, 7, 0x400);
    // dpStartDoc gives 0 when this thread has no page sink or no handle is free; returning here
    // leaves nothing drawn.
    if (doc < 1) return false;
    dpDocInfo(doc, ProposalDocumentInfo(plan));
    // Derived once and passed to every piece, so the chart, the totals table and the weekly page
    // show the same figures.
    const ProposalFigures figures = PrintedFigures(plan, monoChart, baseEvenPerWeek);
    // Strictly in this order: later drawing covers earlier (the tags and caption backgrounds
    // hide the lines and bars under them).
    DrawHeadline(doc, figures, HeadlineClearFrom(station));
    const ProposalColumns columns = DrawColumns(doc, figures);
    DrawLegends(doc, figures);
    DrawMonthlyTotals(doc, figures, columns);
    DrawStation(doc, station);
    if (plan.weeklySchedule) DrawWeeklySchedulePage(doc, figures, plan.year(), station, baseEvenPerWeek);
    // The sink's answer is dropped: true means only that the page was opened, drawn and handed to
    // the sink, not that it was put out.
    dpEndDoc(doc, 4);
    return true;
}

DocumentInfo ProposalDocumentInfo(const PlanModel& plan) {
    // For client "Rivers" the title reads "Yearly Proposal for Rivers"; an empty client gives the
    // bare "Yearly Proposal".
    return {plan.client.empty() ? std::string("Yearly Proposal") : "Yearly Proposal for " + plan.client,
            plan.salesrep, SuggestedFileName(plan, PlanFileKind::ProposalPdf)};
}

ProposalFigures PrintedFigures(const PlanModel& plan, bool monoChart, bool baseEvenPerWeek) {
    const ProposalFigures figures = DeriveFigures(plan, monoChart);
    return baseEvenPerWeek ? WithBaseByBroadcastMonth(figures, plan.year()) : figures;
}
