// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Draws a recorded page with QPainter: on a picture, a preview, a printer or a PDF file.
#include "core/files/safe_file.h"
#include "core/report/page_record.h"
#include "render/print_job.h"

#include <QByteArray>
#include <optional>

#include <QImage>
#include <QString>

class QPainter;
class QPrinter;

// Draws one page of the record (0 the first) with its top-left corner at the painter's origin,
// `dotsPerInch` painter units to the inch. The painter's own transform, if any, applies on top.
void PaintPage(const PageRecord& page, QPainter& painter, double dotsPerInch, size_t pageIndex = 0);

// One whole page of the record as a picture on white paper at `dotsPerInch`.
QImage RenderPageImage(const PageRecord& page, double dotsPerInch, size_t pageIndex = 0);

// The record as a PDF of as many pages (US Letter, portrait, no margins) titled with the record's
// title; nothing when it could not be drawn.
std::optional<QByteArray> ProposalPdfBytes(const PageRecord& page);

// Writes that PDF to the file through the program's safe writer: an existing file is replaced only
// once the new one is whole, and a failure says why. With `later`, the folder's sync is left to it.
FileResult WriteProposalPdf(const PageRecord& page, const QString& path, PendingFolderSyncs* later = nullptr);

// Prints the record's pages on the chosen printer (or into the file chosen in the print dialog):
// the PDF goes to the print system as one job. A job that the print system refuses, or that waits
// on a stopped printer, is a failure with the print system's reason.
PrintResult PrintPageOn(QPrinter& printer, const PageRecord& page);
