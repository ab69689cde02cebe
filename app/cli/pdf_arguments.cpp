// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/pdf_arguments.h"

#include <string_view>

namespace {

constexpr std::string_view kPdf = "--pdf";
constexpr std::string_view kPlan = "--plan";
constexpr std::string_view kPdfDir = "--pdf-dir";
constexpr std::string_view kPlanSuffix = ".qmplan";

// This is true for any of the three options, bare or with "=VALUE". The first pass of
// ParsePdfArguments uses it to decide whether the mode is asked for at all.
bool IsOption(std::string_view argument) {
    return NamesOption(argument, kPdf) || NamesOption(argument, kPlan) || NamesOption(argument, kPdfDir);
}

// Only ASCII capitals change, so "PLAN.QMPLAN" is seen as a plan file name; other bytes stay as
// they are.
std::string LowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The test is case-sensitive and needs a name strictly longer than the suffix, so ".qmplan" alone
// is not a plan file name. Callers pass the lowered name.
bool IsPlanFileName(std::string_view argument) {
    return argument.size() > kPlanSuffix.size() &&
           argument.substr(argument.size() - kPlanSuffix.size()) == kPlanSuffix;
}

// Takes the option's value from "--option=VALUE" or from the next argument.
std::optional<std::string> TakeValue(const std::vector<std::string>& arguments, size_t& i,
                                     std::string_view option) {
    const std::string& argument = arguments[i];
    // Callers have checked NamesOption, so a longer argument has "=" right after the option.
    // "--plan=a.ini" gives "a.ini", while "--plan=" gives an empty value, which callers refuse.
    if (argument.size() > option.size()) return argument.substr(option.size() + 1);
    if (i + 1 >= arguments.size()) return std::nullopt;
    // Moves i onto the value so the caller's loop skips it. The next argument is taken whatever it
    // looks like, so "--pdf --plan" makes "--plan" the file name.
    return arguments[++i];
}

// --pdf-dir DIR PLAN...: every other argument is a plan file.
void ReadBatch(const std::vector<std::string>& arguments, PdfArguments& result) {
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (NamesOption(argument, kPdf) || NamesOption(argument, kPlan)) {
            result.error = "--pdf-dir cannot be given with --pdf or --plan";
            return;
        }
        if (!NamesOption(argument, kPdfDir)) {
            result.planFiles.push_back(argument);
            continue;
        }
        // Empty values are refused below, so a non-empty pdfDir means --pdf-dir was already read.
        if (!result.pdfDir.empty()) {
            result.error = "--pdf-dir is given twice";
            return;
        }
        const std::optional<std::string> value = TakeValue(arguments, i, kPdfDir);
        if (!value || value->empty()) {
            result.error = "--pdf-dir needs a folder";
            return;
        }
        result.pdfDir = *value;
    }
    if (result.planFiles.empty()) result.error = "--pdf-dir needs at least one plan file";
}

} // namespace

// "--pdf=a.pdf" names "--pdf", but "--pdf-dir" does not, because the character after the prefix
// must be "=".
bool NamesOption(std::string_view argument, std::string_view option) {
    return argument == option ||
           (argument.size() > option.size() && argument.substr(0, option.size()) == option &&
            argument[option.size()] == '=');
}

PdfArguments ParsePdfArguments(const std::vector<std::string>& arguments) {
    PdfArguments result;
    bool batch = false;
    for (const std::string& argument : arguments) {
        // This pass finishes before any error is sought, so --pdf-dir switches to the batch rules
        // wherever it stands.
        result.requested = result.requested || IsOption(argument);
        batch = batch || NamesOption(argument, kPdfDir);
    }
    // With no option at all, nothing is requested and a lone PLAN.qmplan is left for the window.
    if (!result.requested) return result;
    if (batch) {
        ReadBatch(arguments, result);
        return result;
    }

    bool pdfGiven = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool isPdf = NamesOption(argument, kPdf);
        if (!isPdf && !NamesOption(argument, kPlan)) {
            // Only the first bare plan file is taken; a second one, or any other word, is an
            // unknown argument.
            if (IsPlanFileName(LowerAscii(argument)) && result.planFiles.empty()) {
                result.planFiles.push_back(argument);
                continue;
            }
            result.error = "unknown argument " + argument;
            return result;
        }
        const std::string option(isPdf ? kPdf : kPlan);
        if (isPdf ? pdfGiven : result.planFile.has_value()) {
            result.error = option + " is given twice";
            return result;
        }
        const std::optional<std::string> value = TakeValue(arguments, i, option);
        if (!value || value->empty()) {
            result.error = option + (isPdf ? " needs a file name" : " needs a plan file");
            return result;
        }
        if (isPdf) {
            pdfGiven = true;
            result.pdfFile = *value;
        } else {
            result.planFile = *value;
        }
    }
    // The first failing check gives the message. For example, "--pdf A.qmplan B.qmplan" takes A as
    // the output and B as the plan, and is refused because the output is a plan file name. The
    // last check compares the names as typed.
    if (!pdfGiven)
        result.error = result.planFile ? "--plan needs --pdf FILE" : "a plan file needs --pdf FILE";
    else if (result.planFile && !result.planFiles.empty())
        result.error = "--plan cannot be given with a plan file";
    else if (IsPlanFileName(LowerAscii(result.pdfFile)))
        result.error = "--pdf needs the output file first: " + result.pdfFile +
                       " is a plan file (--pdf OUT PLAN.qmplan)";
    else if (result.pdfFile == result.planFile.value_or("") ||
             (!result.planFiles.empty() && result.pdfFile == result.planFiles.front()))
        result.error = "--pdf " + result.pdfFile + " would write over the plan it reads";
    return result;
}
