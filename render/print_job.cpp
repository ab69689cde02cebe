// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/print_job.h"

#include "core/files/library_on_first_use.h"
#include "core/text/cp1252.h"
#include "render/page_render.h"

#include <QPrinter>
#include <QTemporaryFile>

#include <cups/cups.h>

#include <memory>
#include <string>

namespace {

// libcups is loaded when the first job goes to a printer, not with the program: it brings Avahi,
// GnuTLS, Kerberos and a dozen more libraries, which every start of the window would otherwise map
// and bind for nothing. The header gives the functions' types; nothing here calls them by name.
#define QM_CUPS_FUNCTIONS(X)                                                                                 \
    X(cupsGetNamedDest)                                                                                      \
    X(cupsFreeDests)                                                                                         \
    X(cupsGetOption)                                                                                         \
    X(cupsLastErrorString)                                                                                   \
    X(cupsAddOption)                                                                                         \
    X(cupsPrintFile2)                                                                                        \
    X(cupsFreeOptions)
QM_LIBRARY_ON_FIRST_USE(CupsLibrary, Cups, QM_CUPS_SONAME, "the print system's library", QM_CUPS_FUNCTIONS)
#undef QM_CUPS_FUNCTIONS

struct DestDeleter {
    void operator()(cups_dest_t* dest) const { Cups().cupsFreeDests(1, dest); }
};
using Dest = std::unique_ptr<cups_dest_t, DestDeleter>;

Dest NamedDest(const QByteArray& name) {
    return Dest(Cups().cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr));
}

std::string Option(const cups_dest_t& dest, const char* key) {
    const char* value = Cups().cupsGetOption(key, dest.num_options, dest.options);
    return value ? value : "";
}

const char* SidesOption(QPrinter::DuplexMode duplex) {
    switch (duplex) {
    case QPrinter::DuplexLongSide:
        return "two-sided-long-edge";
    case QPrinter::DuplexShortSide:
        return "two-sided-short-edge";
    default:
        return "one-sided";
    }
}

} // namespace

PrintResult SubmitPdfToPrinter(const QByteArray& pdf, const QPrinter& printer, const std::string& title) {
    const QByteArray name = printer.printerName().toUtf8();
    if (name.isEmpty()) return {false, "no printer was chosen"};
    if (!Cups().problem.empty()) return {false, Cups().problem};
    if (!NamedDest(name))
        return {false, "the print system does not know the printer (" +
                           std::string(Cups().cupsLastErrorString()) + ")"};

    QTemporaryFile file;
    if (!file.open() || file.write(pdf) != pdf.size() || !file.flush())
        return {false,
                "the page could not be handed to the print system: " + file.errorString().toStdString()};

    int count = 0;
    cups_option_t* options = nullptr;
    count = Cups().cupsAddOption("copies", std::to_string(std::max(1, printer.copyCount())).c_str(), count,
                                 &options);
    count = Cups().cupsAddOption("media", "na_letter_8.5x11in", count, &options);
    count = Cups().cupsAddOption("sides", SidesOption(printer.duplex()), count, &options);
    const int job =
        Cups().cupsPrintFile2(CUPS_HTTP_DEFAULT, name.constData(), file.fileName().toLocal8Bit().constData(),
                              FromCp1252(title).toUtf8().constData(), count, options);
    Cups().cupsFreeOptions(count, options);
    if (job == 0) return {false, Cups().cupsLastErrorString()};

    // A stopped printer takes the job and holds it: the user would wait for a page that never comes.
    const Dest dest = NamedDest(name);
    if (dest && Option(*dest, "printer-state") == "5") {
        const std::string message = Option(*dest, "printer-state-message");
        return {false, "the printer is stopped" + (message.empty() ? std::string() : " (" + message + ")") +
                           "; the job waits in its queue until the printer is started again"};
    }
    return {};
}

// Apart from the PDF drawing, so that a program writing PDFs only links neither Qt Print Support
// nor the print system.
PrintResult PrintPageOn(QPrinter& printer, const PageRecord& page) {
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        const FileResult written = WriteProposalPdf(page, printer.outputFileName());
        return {written.ok, written.reason};
    }
    const std::optional<QByteArray> bytes = ProposalPdfBytes(page);
    if (!bytes) return {false, "the page could not be drawn"};
    return SubmitPdfToPrinter(*bytes, printer, page.title);
}
