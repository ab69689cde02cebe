// SPDX-License-Identifier: GPL-3.0-or-later
// When a plan may be printed, and the command line of the PDF mode.
#include "app/cli/pdf_arguments.h"
#include "core/plan/plan_model.h"

#include <gtest/gtest.h>

namespace {

// Builds a plan with a client, a station, a salesrep, a budget above zero and twelve months, so
// each test can break exactly one of them. Amounts are held in hundredths, as
// StoredAmount("12.50") giving 1250 shows.
PlanModel Printable() {
    PlanModel plan;
    plan.client = "Rosie's Flowers";
    plan.station = "WQMK";
    plan.salesrep = "Dana Reyes";
    plan.budget = 1200000;
    // Ten months of 8.0 plus two of 10.0 add up to exactly 100.0.
    plan.months = {"8.0", "8.0", "8.0", "8.0", "8.0", "8.0", "8.0", "8.0", "8.0", "8.0", "10.0", "10.0"};
    return plan;
}

TEST(PrintReadiness, AFilledPlanWithAWholeYearPrints) {
    // std::nullopt means there is no reason to refuse printing.
    EXPECT_EQ(WhyPlanCannotPrint(Printable()), std::nullopt);
}

TEST(PrintReadiness, EachMissingPieceIsNamed) {
    struct Case {
        void (*change)(PlanModel&);
        std::string reason;
    };
    // Each row makes one change and gives the exact reason expected. A month of "8.06" makes the
    // total 100.06, which is reported as 100.1 at one decimal and still refused. Empty month texts
    // count as 0, giving 0.0.
    const Case cases[] = {
        {[](PlanModel& p) { p.client.clear(); }, "the client is empty"},
        {[](PlanModel& p) { p.station.clear(); }, "the station is empty"},
        {[](PlanModel& p) { p.salesrep.clear(); }, "the salesrep is empty"},
        {[](PlanModel& p) { p.budget = 0; }, "the budget is empty"},
        {[](PlanModel& p) { p.months[0] = "7.9"; }, "the months total 99.9, not 100.0"},
        {[](PlanModel& p) { p.months[0] = "8.1"; }, "the months total 100.1, not 100.0"},
        {[](PlanModel& p) { p.months[0] = "8.06"; }, "the months total 100.1, not 100.0"},
        {[](PlanModel& p) { p.months.fill(""); }, "the months total 0.0, not 100.0"},
    };
    for (const Case& c : cases) {
        // Every case starts from a fresh printable plan, so only its own change is in effect.
        PlanModel plan = Printable();
        c.change(plan);
        EXPECT_EQ(WhyPlanCannotPrint(plan), c.reason) << c.reason;
    }
}

// An empty plan names the client. Once client and station are set, the salesrep comes next, so the
// checks run in the order client, station, salesrep, and only the first failure is told.
TEST(PrintReadiness, TheFirstMissingFieldIsTold) {
    PlanModel plan;
    EXPECT_EQ(WhyPlanCannotPrint(plan), "the client is empty");
    plan.client = "A";
    plan.station = "B";
    EXPECT_EQ(WhyPlanCannotPrint(plan), "the salesrep is empty");
}

TEST(PrintReadiness, TextsAreTakenByThePlansRules) {
    // Blanks alone are no client; an amount that is not above 0 is no budget, whatever the text.
    PlanFieldTexts fields;
    fields.client = "   ";
    fields.station = "wqmk";
    fields.salesrep = "Dana";
    fields.budget = "-$50";
    fields.months = Printable().months;
    EXPECT_EQ(WhyPlanCannotPrint(PlanFromFields(fields)), "the client is empty");
    fields.client = "Rosie";
    EXPECT_EQ(WhyPlanCannotPrint(PlanFromFields(fields)), "the budget is empty");
    // A budget typed with a dollar sign and a thousands comma is accepted. The lowercase station
    // does not stop printing either.
    fields.budget = "$12,000";
    EXPECT_EQ(WhyPlanCannotPrint(PlanFromFields(fields)), std::nullopt);
}

// One row of the table: the arguments, and what ParsePdfArguments should report for them. That is
// whether PDF mode was asked for, the output file, the plan file if any, and an error that is
// empty on success.
struct ArgumentCase {
    std::vector<std::string> arguments;
    bool requested;
    std::string pdfFile;
    std::optional<std::string> planFile;
    std::string error;
};

// Options may come in either order, as "--opt value" or "--opt=value", and values may hold spaces.
// "/update" on its own is not PDF mode and no error.
TEST(PdfArguments, TheFormsOfTheCommandLine) {
    const ArgumentCase cases[] = {
        {{}, false, "", std::nullopt, ""},
        {{"/update"}, false, "", std::nullopt, ""},
        {{"--pdf", "out.pdf"}, true, "out.pdf", std::nullopt, ""},
        {{"--pdf=out.pdf"}, true, "out.pdf", std::nullopt, ""},
        {{"--pdf", "out.pdf", "--plan", "plan.ini"}, true, "out.pdf", "plan.ini", ""},
        {{"--plan", "plan.ini", "--pdf", "out.pdf"}, true, "out.pdf", "plan.ini", ""},
        {{"--plan=my plan.ini", "--pdf=my out.pdf"}, true, "my out.pdf", "my plan.ini", ""},
        // A file whose name starts with dashes is still the value that follows the option.
        {{"--pdf", "--odd.pdf"}, true, "--odd.pdf", std::nullopt, ""},
    };
    for (const ArgumentCase& c : cases) {
        const PdfArguments parsed = ParsePdfArguments(c.arguments);
        // The first argument labels a failing row in the test output. The empty argument list is
        // shown as "(none)".
        const std::string line = c.arguments.empty() ? "(none)" : c.arguments.front();
        EXPECT_EQ(parsed.requested, c.requested) << line;
        EXPECT_EQ(parsed.pdfFile, c.pdfFile) << line;
        EXPECT_EQ(parsed.planFile, c.planFile) << line;
        EXPECT_EQ(parsed.error, c.error) << line;
    }
}

// In every row, requested is true even though the arguments are wrong, so the error goes to the
// PDF mode. "/update" is accepted alone but is unknown next to "--pdf". "--pdfs" is not taken as
// "--pdf".
TEST(PdfArguments, UsageErrorsAreToldInOneLine) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--pdf"}, "--pdf needs a file name"},
        {{"--pdf="}, "--pdf needs a file name"},
        {{"--pdf", "a.pdf", "--plan"}, "--plan needs a plan file"},
        {{"--plan", "plan.ini"}, "--plan needs --pdf FILE"},
        {{"--pdf", "a.pdf", "--pdf", "b.pdf"}, "--pdf is given twice"},
        {{"--pdf", "a.pdf", "--plan", "p", "--plan=q"}, "--plan is given twice"},
        {{"--pdf", "a.pdf", "extra"}, "unknown argument extra"},
        {{"/update", "--pdf", "a.pdf"}, "unknown argument /update"},
        {{"--pdfs", "a.pdf", "--pdf", "b.pdf"}, "unknown argument --pdfs"},
    };
    for (const auto& [arguments, error] : cases) {
        const PdfArguments parsed = ParsePdfArguments(arguments);
        EXPECT_TRUE(parsed.requested) << error;
        EXPECT_EQ(parsed.error, error);
        // Each error must fit on one line.
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
    }
}

// Plain arguments are plan files. With "--pdf" only one is allowed, and a second is an unknown
// argument. With "--pdf-dir" there may be several, and there must be at least one.
TEST(PdfArguments, PlanFilesAndBatches) {
    struct Case {
        std::vector<std::string> arguments;
        std::string pdfFile, pdfDir;
        std::vector<std::string> planFiles;
        std::string error;
    };
    const Case cases[] = {
        {{"--pdf", "out.pdf", "a.qmplan"}, "out.pdf", "", {"a.qmplan"}, ""},
        {{"a.qmplan", "--pdf=out.pdf"}, "out.pdf", "", {"a.qmplan"}, ""},
        {{"--pdf-dir", "out", "a.qmplan", "b c.qmplan"}, "", "out", {"a.qmplan", "b c.qmplan"}, ""},
        {{"x.qmplan", "--pdf-dir=out", "y"}, "", "out", {"x.qmplan", "y"}, ""},
        {{"--pdf", "out.pdf", "a.qmplan", "b.qmplan"},
         "out.pdf",
         "",
         {"a.qmplan"},
         "unknown argument b.qmplan"},
        {{"--pdf", "out.pdf", "--plan", "p.ini", "a.qmplan"},
         "out.pdf",
         "",
         {"a.qmplan"},
         "--plan cannot be given with a plan file"},
        {{"a.qmplan"}, "", "", {}, ""}, // no option: the window opens the plan
        {{"--pdf-dir", "out"}, "", "out", {}, "--pdf-dir needs at least one plan file"},
        {{"--pdf-dir"}, "", "", {}, "--pdf-dir needs a folder"},
        {{"--pdf-dir", "o", "a.qmplan", "--pdf-dir", "p"}, "", "o", {"a.qmplan"}, "--pdf-dir is given twice"},
        {{"--pdf-dir", "o", "--plan", "p"}, "", "o", {}, "--pdf-dir cannot be given with --pdf or --plan"},
    };
    for (const Case& c : cases) {
        const PdfArguments parsed = ParsePdfArguments(c.arguments);
        // Every row here has at least one argument, so front() has something to return.
        const std::string line = c.arguments.front();
        EXPECT_EQ(parsed.error, c.error) << line;
        // In rows that expect an error, only the error is compared, so the other fields in those
        // rows are not checked.
        if (!c.error.empty()) continue;
        EXPECT_EQ(parsed.pdfFile, c.pdfFile) << line;
        EXPECT_EQ(parsed.pdfDir, c.pdfDir) << line;
        EXPECT_EQ(parsed.planFiles, c.planFiles) << line;
    }
}

} // namespace

namespace {

// Blanks are trimmed from both ends and letters are made capital one byte at a time, so each
// character keeps its single byte.
TEST(PlanRules, TheStationIsInCapitalsOneCharacterForOne) {
    // "ß" and "µ" have no capital in code page 1252: they stay, and nothing moves.
    EXPECT_EQ(StationText("  gru\xDF radio \xB5 wqmk "), "GRU\xDF RADIO \xB5 WQMK");
    EXPECT_EQ(StationText("caf\xE9 \x9A\x9C\x9E\xFF"), "CAF\xC9 \x8A\x8C\x8E\x9F");
}

TEST(PlanRules, StoredValuesAreReadTheSameWayEverywhere) {
    // A month name is matched without regard to case or surrounding blanks.
    EXPECT_EQ(StartMonthFromName("november"), 11);
    EXPECT_EQ(StartMonthFromName(" NOVEMBER "), 11);
    // A misspelt name, or a month given as a number, falls back to 1.
    EXPECT_EQ(StartMonthFromName("Novmber"), 1);
    EXPECT_EQ(StartMonthFromName("11"), 1);
    EXPECT_EQ(PlanDay(1), kFirstPlanDay);
    // Day numbers outside the plan's range are clamped to its nearest end. A day inside the range,
    // such as 2458428, is kept as it is.
    EXPECT_EQ(PlanDay(-1'000'000), kFirstPlanDay);
    EXPECT_EQ(PlanDay(1'000'000'000), kLastPlanDay);
    EXPECT_EQ(PlanDay(2458428), 2458428);
    // Amount text is read into hundredths, so "12.50" gives 1250.
    EXPECT_EQ(StoredAmount("12.50"), 1250);
    // An amount that is not above zero, or too large to hold, is stored as 0.
    EXPECT_EQ(StoredAmount("-50"), 0);
    EXPECT_EQ(StoredAmount("100000000000000000000"), 0); // beyond what an amount holds: none
}

} // namespace
