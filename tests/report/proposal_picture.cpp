// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the sample plan to a picture or a PDF, for the docs and for looking at the page:
//   proposal_picture FILE.png [DOTS_PER_INCH]   (150 when not given)
//   proposal_picture FILE.pdf [weekly | weekly-even]
// With "weekly" the PDF carries the weekly schedule as its second page.
#include "core/report/page_layer.h"
#include "core/report/proposal.h"
#include "core/report/weekly_schedule_page.h"
#include "render/page_render.h"
#include "tests/report/proposal_sample.h"

#include <QGuiApplication>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: proposal_picture FILE.png [DOTS_PER_INCH] | FILE.pdf [weekly | weekly-even]\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QString option = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    const bool weekly = option.startsWith(QStringLiteral("weekly"));
    const double dpi = argc > 2 && !weekly ? std::atof(argv[2]) : 150.0;
    std::vector<PageRecord> documents;
    SetPageSink([&](const PageRecord& page) {
        documents.push_back(page);
        return true;
    });
    const PlanFieldTexts plan = FloristsPlan();
    bool built = BuildProposal(PlanFromFields(plan));
    if (weekly) {
        const std::int16_t doc = dpStartDoc(0, "Quillmark", "", 0, 1, 0, 7, 0x400);
        DrawWeeklySchedulePage(doc, DeriveFigures(PlanFromFields(plan)), PlanFromFields(plan).year(), {},
                               option == QStringLiteral("weekly-even"));
        built = built && dpEndDoc(doc, 4) == 1;
    }
    bool written = false;
    if (built && !documents.empty()) {
        PageRecord page = documents.front();
        if (weekly && documents.size() == 2) page.laterPages = documents.back().laterPages;
        if (path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
            written = WriteProposalPdf(page, path).ok;
        else
            written = dpi > 0 && RenderPageImage(page, dpi).save(path);
    }
    if (!written) {
        std::fprintf(stderr, "proposal_picture: could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
