// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/print/proposal_mail.h"

#include "core/files/temporary_files.h"
#include "core/prefs/options.h"
#include "core/report/page_layer.h"
#include "core/report/proposal.h"
#include "core/text/cp1252.h"
#include "render/page_render.h"
#include "ui/msgbox/message_dialog.h"
#include "ui/print/print_preview.h"
#include "ui/print/proposal_print.h"
#include "ui/toolkit/ez.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <optional>

namespace {

constexpr char kMailProgram[] = "xdg-email";
// xdg-email's answers when there is nothing to hand the message to: a required tool is missing
// (3) or the mail program could not be started (4).
constexpr int kNoToolFound = 3, kActionFailed = 4;
// How long the command waits for the helper. Some mail programs keep it until their window
// closes; past this the message is taken as opened and the helper is left to finish on its own.
constexpr int kHandOffWaitMs = 10000;

constexpr char kNoticeTitle[] = "Proposal Not Sent";

std::optional<PageRecord> RecordProposal(const PlanModel& plan, bool& drawn) {
    std::optional<PageRecord> recorded;
    const PageSink previous = SetPageSink([&](const PageRecord& page) {
        recorded = page;
        return true;
    });
    drawn = BuildProposal(plan, StationForPrinting(), OptionOn(kMonoChart), OptionOn(kBaseEvenPerWeek));
    SetPageSink(previous);
    return recorded;
}

// Runs the helper; empty when the mail program took the message, the reason otherwise.
std::optional<std::string> RunMailHelper(const QStringList& arguments) {
    auto* helper = new QProcess(qApp);
    QObject::connect(helper, &QProcess::finished, helper, &QObject::deleteLater);
    helper->start(QString::fromLatin1(kMailProgram), arguments);
    if (!helper->waitForStarted()) {
        helper->deleteLater();
        return std::string("the desktop's mail helper ") + kMailProgram + " is not installed";
    }
    if (!helper->waitForFinished(kHandOffWaitMs)) return std::nullopt;
    if (helper->exitStatus() == QProcess::NormalExit && helper->exitCode() == 0) return std::nullopt;
    const int code = helper->exitCode();
    if (code == kNoToolFound || code == kActionFailed) return std::string("no mail program is set up");
    return std::string("the mail program could not be opened (") + kMailProgram + " answered " +
           std::to_string(code) + ")";
}

} // namespace

QStringList MailArguments(const QString& subject, const QString& pdfFile) {
    return {QStringLiteral("--utf8"), QStringLiteral("--subject"), subject, QStringLiteral("--attach"),
            pdfFile};
}

MailHandOff HandProposalToMail(const PageRecord& page, const QString& subject, std::string& reason) {
    // A folder of its own (mode 0700) that outlives the command: the mail program reads the
    // attachment when it gets to it, which may be after the helper has returned.
    QTemporaryDir folder(QDir(UsableTemporaryFolder()).filePath(QStringLiteral("quillmark-mail-XXXXXX")));
    if (!folder.isValid()) {
        reason = "no private temporary folder could be made: " + folder.errorString().toStdString();
        return MailHandOff::Failed;
    }
    folder.setAutoRemove(false);
    // The page's own file name (client and year), so that the attachment says what it is.
    const QString pdf = folder.filePath(page.info.fileName.empty() ? QStringLiteral("Yearly Proposal.pdf")
                                                                   : FromCp1252(page.info.fileName));
    if (const FileResult written = WriteProposalPdf(page, pdf); !written) {
        reason = "the PDF could not be written: " + written.reason;
        QDir(folder.path()).removeRecursively();
        return MailHandOff::Failed;
    }
    if (const auto refused = RunMailHelper(MailArguments(subject, pdf))) {
        reason = *refused;
        QDir(folder.path()).removeRecursively();
        return MailHandOff::NoProgram;
    }
    return MailHandOff::Opened;
}

void SendProposalByEmail(const PlanModel& plan) {
    const auto refusal = WhyPlanCannotPrint(plan);
    if (refusal) {
        ShowNotice(kNoticeTitle, "The plan cannot be sent yet: " + Literal(*refusal) + ".",
                   "Complete the plan as for printing, then try again.");
        return;
    }
    bool drawn = false;
    const std::optional<PageRecord> page = RecordProposal(plan, drawn);
    if (!drawn || !page) {
        ShowNotice(kPrinterErrorTitle, kPrinterErrorText1, kPrinterErrorText2);
        return;
    }
    const QString subject = QStringLiteral("Yearly Proposal for ") + FromCp1252(plan.client);
    std::string reason;
    switch (HandProposalToMail(*page, subject, reason)) {
    case MailHandOff::Opened:
        return;
    case MailHandOff::Failed:
        ShowNotice(kNoticeTitle, "The proposal could not be prepared for e-mail: " + Literal(reason) + ".",
                   "Check that the temporary folder has room, then try again.");
        return;
    case MailHandOff::NoProgram:
        if (ASKUSER("No Mail Program",
                    "The proposal could not be handed to a mail program: " + Literal(reason) + ".",
                    "Save it as a PDF instead, to attach it yourself?", "", "&Save as PDF...|&Cancel",
                    1) == 1) {
            PrintPreviewWindow preview(*page, QApplication::activeWindow());
            preview.saveAsPdf();
        }
        return;
    }
}
