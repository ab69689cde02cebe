// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/csv_arguments.h"

#include "app/cli/pdf_arguments.h"

#include <string_view>

namespace {

constexpr std::string_view kCsv = "--csv";
constexpr std::string_view kXlsx = "--xlsx";
constexpr std::string_view kPdf = "--pdf";
constexpr std::string_view kWeekly = "--weekly";

// Every "--pdf" of a message read in terms of the export's option.
std::string InExportTerms(std::string message, std::string_view option) {
    // Scanning resumes just past each replacement, so an inserted option is never searched again.
    // For example, "--pdf needs a file name" with "--xlsx" becomes "--xlsx needs a file name".
    for (size_t at = message.find(kPdf); at != std::string::npos; at = message.find(kPdf, at + option.size()))
        message.replace(at, kPdf.size(), option);
    return message;
}

// Setting `requested` makes main report the error and exit with 2 rather than go on to the PDF
// parser.
ExportArguments Refused(std::string error) {
    ExportArguments result;
    result.requested = true;
    result.error = std::move(error);
    return result;
}

} // namespace

ExportArguments ParseCsvArguments(const std::vector<std::string>& arguments) {
    std::vector<std::string> asPdf;
    bool csvGiven = false, xlsxGiven = false, pdfGiven = false;
    int weeklyGiven = 0;
    for (const std::string& argument : arguments) {
        // This is checked before the --weekly test. "--pdf-dir" does not count, since NamesOption
        // needs "=" or the end right after "--pdf".
        pdfGiven = pdfGiven || NamesOption(argument, kPdf);
        // --weekly is kept out of the PDF parser's arguments, where it would be an unknown
        // argument.
        if (argument == kWeekly) {
            ++weeklyGiven;
            continue;
        }
        const bool isCsv = NamesOption(argument, kCsv), isXlsx = NamesOption(argument, kXlsx);
        csvGiven = csvGiven || isCsv;
        xlsxGiven = xlsxGiven || isXlsx;
        // Swaps the option and keeps what follows it: "--csv=out.csv" becomes "--pdf=out.csv" and
        // a bare "--xlsx" becomes "--pdf". Other arguments pass unchanged.
        const std::string_view option = isCsv ? kCsv : kXlsx;
        asPdf.push_back(isCsv || isXlsx ? std::string(kPdf) + argument.substr(option.size()) : argument);
    }
    // With neither option, the default result is not requested, so main tries the PDF mode next.
    if (!csvGiven && !xlsxGiven) return {};
    if (pdfGiven)
        return Refused(std::string(csvGiven ? kCsv : kXlsx) + " and --pdf cannot be given together");
    if (csvGiven && xlsxGiven) return Refused("--csv and --xlsx cannot be given together");
    if (weeklyGiven > 0 && !csvGiven) return Refused("--weekly goes with --csv");
    if (weeklyGiven > 1) return Refused("--weekly is given twice");

    ExportArguments result;
    static_cast<PdfArguments&>(result) = ParsePdfArguments(asPdf);
    result.error = InExportTerms(result.error, csvGiven ? kCsv : kXlsx);
    result.workbook = xlsxGiven;
    result.weekly = weeklyGiven > 0;
    return result;
}
