// SPDX-License-Identifier: GPL-3.0-or-later
// The names suggested for a plan's files: client and year, the generic name without a client,
// characters no file name holds, and the length limit of a file name in UTF-8.
#include "core/plan/file_names.h"

#include "core/dates/dates.h"
#include "core/text/cp1252.h"

#include <gtest/gtest.h>

namespace {

PlanModel PlanFor(const std::string& client, int year) {
    PlanModel plan;
    plan.client = client;
    plan.yearDay = JulianFromDate(6, 15, year);
    return plan;
}

int Utf8Bytes(const std::string& cp1252) {
    return static_cast<int>(FromCp1252(cp1252).toUtf8().size());
}

constexpr const char* kDash = " \x97 "; // " — "

TEST(SuggestedFileName, NamesEachFileAfterTheClientAndTheYear) {
    struct Case {
        std::string client;
        int year;
        PlanFileKind kind;
        std::string name;
    };
    const std::string bloom = "Bloom & Petal";
    const Case cases[] = {
        {bloom, 2027, PlanFileKind::Plan, "Bloom & Petal.qmplan"},
        {bloom, 2027, PlanFileKind::ProposalPdf, bloom + kDash + "Yearly Proposal 2027.pdf"},
        {bloom, 2027, PlanFileKind::Workbook, bloom + kDash + "Yearly Proposal 2027.xlsx"},
        {bloom, 2027, PlanFileKind::MonthlyCsv, bloom + kDash + "Monthly Table 2027.csv"},
        {bloom, 2027, PlanFileKind::WeeklyCsv, bloom + kDash + "Weekly Schedule 2027.csv"},
        {bloom, 1, PlanFileKind::ProposalPdf, bloom + kDash + "Yearly Proposal 1.pdf"},
        {bloom, 9999, PlanFileKind::ProposalPdf, bloom + kDash + "Yearly Proposal 9999.pdf"},
        // no client: the generic names
        {"", 2027, PlanFileKind::Plan, "Plan.qmplan"},
        {"", 2027, PlanFileKind::ProposalPdf, "Yearly Proposal.pdf"},
        {"", 2027, PlanFileKind::Workbook, "Yearly Proposal.xlsx"},
        {"", 2027, PlanFileKind::MonthlyCsv, "Monthly Table.csv"},
        {"", 2027, PlanFileKind::WeeklyCsv, "Weekly Schedule.csv"},
        // what a file name cannot hold is replaced; everything else stays as typed
        {"AC/DC Tires", 2027, PlanFileKind::Plan, "AC-DC Tires.qmplan"},
        {"//", 2027, PlanFileKind::Plan, "--.qmplan"},
        {std::string("Bloom\0Petal", 11), 2027, PlanFileKind::Plan, "Bloom-Petal.qmplan"},
        {"Smith\\Sons", 2027, PlanFileKind::Plan, "Smith\\Sons.qmplan"},
        {"Acme Inc.", 2027, PlanFileKind::Plan, "Acme Inc..qmplan"},
        {"Caf\xE9 \x80 Co", 2027, PlanFileKind::ProposalPdf,
         "Caf\xE9 \x80 Co" + std::string(kDash) + "Yearly Proposal 2027.pdf"},
        // a client too long for a file name is cut, never the rest of the name
        {std::string(300, 'x'), 2027, PlanFileKind::Plan, std::string(248, 'x') + ".qmplan"},
        {std::string(300, 'x'), 2027, PlanFileKind::ProposalPdf,
         std::string(226, 'x') + kDash + "Yearly Proposal 2027.pdf"},
        // two bytes of UTF-8 each ("é"), three each ("€"): cut at a whole character
        {std::string(200, '\xE9'), 2027, PlanFileKind::Plan, std::string(124, '\xE9') + ".qmplan"},
        {std::string(100, '\x80'), 2027, PlanFileKind::Plan, std::string(82, '\x80') + ".qmplan"},
        {"x" + std::string(100, '\x80'), 2027, PlanFileKind::Plan, "x" + std::string(82, '\x80') + ".qmplan"},
        // a cut that ends on a blank drops it
        {std::string(247, 'x') + " and more", 2027, PlanFileKind::Plan, std::string(247, 'x') + ".qmplan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.client.substr(0, 40) + " " + std::to_string(static_cast<int>(c.kind)));
        const std::string name = SuggestedFileName(PlanFor(c.client, c.year), c.kind);
        EXPECT_EQ(name, c.name);
        EXPECT_LE(Utf8Bytes(name), kLongestFileNameBytes);
    }
}

} // namespace
