// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/plan/file_names.h"

#include "core/plan/plan_file.h"
#include "core/text/cp1252.h"

#include <algorithm>

namespace {

struct KindNames {
    const char* document; // what the file holds; empty for the plan file, named by the client alone
    const char* suffix;
    const char* generic; // the name without a client
};

KindNames NamesOf(PlanFileKind kind) {
    switch (kind) {
    case PlanFileKind::Plan:
        return {"", kPlanFileSuffix, "Plan"};
    case PlanFileKind::ProposalPdf:
        return {"Yearly Proposal", "pdf", "Yearly Proposal"};
    case PlanFileKind::Workbook:
        return {"Yearly Proposal", "xlsx", "Yearly Proposal"};
    case PlanFileKind::MonthlyCsv:
        return {"Monthly Table", "csv", "Monthly Table"};
    case PlanFileKind::WeeklyCsv:
        return {"Weekly Schedule", "csv", "Weekly Schedule"};
    }
    return {"", "", ""};
}

int Utf8Bytes(const std::string& cp1252) {
    return static_cast<int>(FromCp1252(cp1252).toUtf8().size());
}

// The client as a part of a file name: "/" and NUL replaced, cut to `roomBytes` of UTF-8.
std::string ClientPart(const std::string& client, int roomBytes) {
    std::string part = client;
    std::replace_if(
        part.begin(), part.end(), [](char c) { return c == '/' || c == '\0'; }, '-');
    // Each code page 1252 character is one byte here and one to three in UTF-8: dropped one by one.
    while (!part.empty() && Utf8Bytes(part) > roomBytes)
        part.pop_back();
    while (!part.empty() && part.back() == ' ')
        part.pop_back();
    return part;
}

} // namespace

std::string SuggestedFileName(const PlanModel& plan, PlanFileKind kind) {
    const KindNames names = NamesOf(kind);
    const std::string ending = std::string(".") + names.suffix;
    const std::string after =
        *names.document ? " \x97 " + std::string(names.document) + " " + std::to_string(plan.year()) + ending
                        : ending;
    const std::string client = ClientPart(plan.client, kLongestFileNameBytes - Utf8Bytes(after));
    if (client.empty()) return names.generic + ending;
    return client + after;
}
