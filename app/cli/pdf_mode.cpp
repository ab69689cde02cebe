// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/pdf_mode.h"

#include "core/files/safe_file.h"
#include "core/plan/categories_file.h"
#include "core/plan/plan_file.h"
#include "core/prefs/options.h"
#include "core/report/page_layer.h"
#include "core/report/proposal.h"
#include "core/settings/app_paths.h"
#include "core/text/cp1252.h"
#include "core/text/file_name.h"
#include "render/page_render.h"
#include "render/station_logo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

QString Failure(const QString& what, const std::string& why) {
    return what + QStringLiteral(": ") + FromCp1252(why);
}

// The Business Profiles of the data folder, read once for the run and never written: a missing
// Categories.dat stands for the built-in table, as it would once the window made it.
struct RunProfiles {
    ProfileStore store;
    std::optional<std::string> problem; // a file that is there but cannot be used
    QString path;

    RunProfiles()
        : path(
              QDir(FromFileName(Paths().dataFolder)).filePath(QString::fromLatin1(kProfileFileName.data()))) {
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
            ResetToDefaultProfiles(store);
            return;
        }
        const ProfileFileState state = LoadProfiles(store, path);
        if (!state.readable) problem = state.problem;
    }
};

// The plan of a file given to the command line. A file with a [Profile] section is a plan file
// and is printed with its own percentages and currency, however it is named; any other file (a
// QMK.ini) gives its [Info] section with the profile of that name here, in the currency of the
// options.
// A file named as a plan file (PLAN.qmplan, --pdf-dir) must be one.
std::optional<PlanModel> ReadPlanForRun(const QString& file, bool planFileOnly, const QString& verb,
                                        std::optional<RunProfiles>& profiles, QString& failure) {
    const QString what = QStringLiteral("cannot ") + verb + QStringLiteral(" the plan ") +
                         (planFileOnly ? QString() : QStringLiteral("in ")) + file;
    const FileRead read = ReadFileSafely(file, kPlanFileMaxBytes);
    if (!planFileOnly && !read.ok()) {
        failure = QStringLiteral("cannot read the plan file ") + file;
        return std::nullopt;
    }
    if (planFileOnly || HoldsPlanProfile(read.bytes)) {
        if (read.status == FileRead::Status::Missing) {
            failure = Failure(what, "there is no such file");
            return std::nullopt;
        }
        if (!read.ok()) {
            failure = Failure(what, read.reason);
            return std::nullopt;
        }
        const PlanRead plan = ParsePlan(read.bytes);
        if (!plan.plan) {
            failure = Failure(what, plan.reason);
            return std::nullopt;
        }
        return PlanOfDocument(*plan.plan);
    }
    PlanModel plan = PlanFromInfo(InfoReaderOf(read.bytes), Prefs().CurrencyOption);
    if (!profiles) profiles.emplace();
    // Profiles that could not be read are never stood in for by the built-in ones on a page.
    if (profiles->problem) {
        failure = what + QStringLiteral(": ") + profiles->path +
                  FromCp1252(" cannot be read: " + *profiles->problem);
        return std::nullopt;
    }
    const std::string name = plan.profileName;
    if (!TakeProfileMonths(plan, profiles->store) && !name.empty()) {
        failure = Failure(what, "the profile \"" + name + "\" is not among the Business Profiles of ") +
                  profiles->path;
        return std::nullopt;
    }
    return plan;
}

// The proposal in the PDF file; the reason when it could not be written. With `later`, the
// folder's sync is left to it.
FileResult WriteProposal(const PlanModel& plan, const QString& pdfFile, const StationOnPage& station,
                         PendingFolderSyncs* later) {
    FileResult written = FileResult::Failed("the proposal was not drawn");
    SetPageSink([&](const PageRecord& page) {
        written = WriteProposalPdf(page, pdfFile, later);
        return written.ok;
    });
    const bool built = BuildProposal(plan, station, OptionOn(kMonoChart), OptionOn(kBaseEvenPerWeek));
    SetPageSink({});
    if (!built && written) return FileResult::Failed("the proposal was not drawn");
    return written;
}

// The station's details of the data folder, for every page of the run. A logo that cannot be
// read is left out with a warning; the pages are still written.
StationOnPage StationForRun() {
    StationForPage station = LoadStationForPage(Paths().settingsFile);
    if (!station.logoProblem.empty())
        std::fprintf(stderr, "quillmark: warning: %s\n", LogoLeftOutLine(station).toLocal8Bit().constData());
    return std::move(station.page);
}

// The line that tells why the output of a plan could not be written.
QString WriteFailure(const QString& planFile, const QString& outFile, const PdfRequest& request,
                     const std::string& reason) {
    return Failure(QStringLiteral("cannot write ") + outFile +
                       (request.plans.isEmpty() ? QString() : QStringLiteral(" for the plan ") + planFile),
                   reason);
}

// One plan to one output file: empty when it was written; otherwise what went wrong.
QString ExportPlan(const QString& planFile, const QString& outFile, const PdfRequest& request,
                   std::optional<RunProfiles>& profiles, const std::optional<StationOnPage>& station,
                   PendingFolderSyncs* later = nullptr) {
    const QString verb = request.writeInstead ? QStringLiteral("export") : QStringLiteral("print");
    QString failure;
    const bool planFileOnly = !request.plans.isEmpty();
    const std::optional<PlanModel> plan = ReadPlanForRun(planFile, planFileOnly, verb, profiles, failure);
    if (!plan) return failure;
    if (auto refusal = WhyPlanCannotPrint(*plan))
        return Failure(QStringLiteral("cannot ") + verb + QStringLiteral(" the plan ") +
                           (planFileOnly ? QString() : QStringLiteral("in ")) + planFile,
                       *refusal);
    const FileResult written = request.writeInstead
                                   ? request.writeInstead(*plan, outFile)
                                   : WriteProposal(*plan, outFile, station.value_or(StationOnPage{}), later);
    if (!written) return WriteFailure(planFile, outFile, request, written.reason);
    return {};
}

// Why the folder could not be made, in the system's words: the error of making the first
// missing folder on its path.
QString WhyNotMade(const QString& folder) {
    QString missing = QFileInfo(folder).absoluteFilePath();
    while (!QFileInfo(QFileInfo(missing).absolutePath()).exists() &&
           QFileInfo(missing).absolutePath() != missing)
        missing = QFileInfo(missing).absolutePath();
    if (::mkdir(QFile::encodeName(missing).constData(), 0777) == 0)
        return QStringLiteral("it was made meanwhile");
    return QString::fromStdString(SystemReason(errno));
}

// The folder of a batch, made when missing; empty when it can be written to.
QString PrepareFolder(const QString& folder) {
    const QFileInfo info(folder);
    if (!info.exists() && !QDir().mkpath(folder))
        return QStringLiteral("cannot make the folder ") + folder + QStringLiteral(": ") + WhyNotMade(folder);
    const QFileInfo made(folder);
    if (!made.isDir())
        return QStringLiteral("cannot write into ") + folder + QStringLiteral(": it is not a folder");
    // The system's own reason: a read-only file system is not a missing permission.
    if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0)
        return QStringLiteral("cannot write into the folder ") + folder + QStringLiteral(": ") +
               QString::fromStdString(SystemReason(errno));
    return {};
}

constexpr std::string_view kPdfSignature = "%PDF-";

// Why the mode must not write `output`: it is one of the files it reads, it holds a plan or a
// settings file, or it is a file of another kind than the mode writes (a PDF mode never writes
// over anything but a PDF). Empty when it may be written (or made).
// `inputs` are the canonical paths of the files read that exist.
QString WhyNotWriteOver(const QString& output, const QSet<QString>& inputs, bool pdf) {
    const QFileInfo out(output);
    if (!out.exists()) return {};
    if (inputs.contains(out.canonicalFilePath()))
        return QStringLiteral("will not write over ") + output +
               QStringLiteral(": it is the plan being read");
    if (!out.isFile()) return {}; // a folder or a pipe: the writer tells why it cannot be written
    // A PDF may be replaced by a PDF: its first bytes say so, and a batch run again over its own
    // folder need not read every earlier PDF whole.
    if (pdf && ReadFileStart(output, kPdfSignature.size()).bytes == kPdfSignature) return {};
    const FileRead read = ReadFileSafely(output, kPlanFileMaxBytes);
    if (!read.ok()) return {}; // unreadable or very large: not a plan; the writer decides
    if (HoldsPlanProfile(read.bytes) || read.bytes.find("[Info]") != std::string::npos)
        return QStringLiteral("will not write over ") + output + QStringLiteral(": it holds a plan");
    if (pdf && !read.bytes.empty())
        return QStringLiteral("will not write over ") + output + QStringLiteral(": it is not a PDF file");
    return {};
}

// The output files of the run against what it reads: one line per refusal.
QStringList RefusedOutputs(const PdfRequest& request, const QStringList& outputs) {
    QStringList read = request.plans;
    read << (request.planFile.isEmpty() ? FromFileName(Paths().settingsFile) : request.planFile);
    QSet<QString> inputs; // resolved once: a batch of n plans would otherwise resolve n x n paths
    for (const QString& input : read)
        if (const QString canonical = QFileInfo(input).canonicalFilePath(); !canonical.isEmpty())
            inputs.insert(canonical);
    QStringList refusals;
    for (const QString& output : outputs)
        if (const QString why = WhyNotWriteOver(output, inputs, !request.writeInstead); !why.isEmpty())
            refusals << why;
    return refusals;
}

// The threads a batch runs on: QUILLMARK_PDF_THREADS when it is a number from 1 to 64, otherwise
// one more than the processor has cores, so that while one thread waits for its file to reach the
// disk every core still draws.
int BatchThreads() {
    bool given = false;
    const int wanted = qEnvironmentVariableIntValue("QUILLMARK_PDF_THREADS", &given);
    if (given && wanted >= 1 && wanted <= 64) return wanted;
    return std::max(1, QThread::idealThreadCount()) + 1;
}

// Runs work(0) ... work(count - 1), each once, on up to `threads` threads (this one among them);
// every thread takes the next index not yet taken, so the work needs no more memory for more items.
void RunBatch(size_t count, int threads, const std::function<void(size_t)>& work) {
    std::atomic<size_t> next{0};
    auto takeUntilDone = [&] {
        for (size_t index = next++; index < count; index = next++)
            work(index);
    };
    std::vector<std::thread> helpers;
    for (int i = 1; i < threads && static_cast<size_t>(i) < count; ++i)
        helpers.emplace_back(takeUntilDone);
    takeUntilDone();
    for (std::thread& helper : helpers)
        helper.join();
}

QString BatchPdfName(const QString& folder, const QString& plan) {
    return QDir(folder).filePath(QFileInfo(plan).completeBaseName() + QStringLiteral(".pdf"));
}

// Every failure, one line each; empty when all went well. `refused` is set when an output was
// refused before anything was written.
QStringList Export(const PdfRequest& request, bool& refused) {
    ComputePaths(ToFileName(QCoreApplication::applicationDirPath()));
    LoadPreferences(Paths().settingsFile);
    std::optional<RunProfiles> profiles;
    std::optional<StationOnPage> station;
    QStringList outputs;
    if (request.pdfFolder.isEmpty())
        outputs << request.pdfFile;
    else
        for (const QString& plan : request.plans)
            outputs << BatchPdfName(request.pdfFolder, plan);
    if (const QStringList refusals = RefusedOutputs(request, outputs); !refusals.isEmpty()) {
        refused = true;
        return refusals;
    }
    if (!request.writeInstead) station = StationForRun();
    if (request.pdfFolder.isEmpty()) {
        const QString plan = !request.plans.isEmpty()      ? request.plans.constFirst()
                             : !request.planFile.isEmpty() ? request.planFile
                                                           : FromFileName(Paths().settingsFile);
        const QString failure = ExportPlan(plan, request.pdfFile, request, profiles, station);
        return failure.isEmpty() ? QStringList() : QStringList{failure};
    }
    if (const QString problem = PrepareFolder(request.pdfFolder); !problem.isEmpty()) return {problem};
    // Each plan with its PDF, in the order given; a PDF that an earlier plan takes is refused here.
    struct BatchItem {
        QString plan, pdf, failure;
    };
    std::vector<BatchItem> items;
    std::set<QString> pdfs;
    for (const QString& plan : request.plans) {
        BatchItem& item = items.emplace_back(BatchItem{plan, BatchPdfName(request.pdfFolder, plan), {}});
        if (!pdfs.insert(item.pdf).second)
            item.failure = QStringLiteral("cannot print the plan ") + plan +
                           QStringLiteral(": another plan of this batch already goes to ") + item.pdf;
    }
    // A writer that another mode gives is not known to be safe on several threads.
    const int threads = request.writeInstead ? 1 : BatchThreads();
    // Each PDF is synced before it takes its place; the folder, where its name is, once at the end.
    PendingFolderSyncs folders;
    RunBatch(items.size(), threads, [&](size_t index) {
        BatchItem& item = items[index];
        // Plan files only: the profiles of the data folder are never read by a batch, and each
        // thread would have its own.
        std::optional<RunProfiles> threadProfiles;
        if (item.failure.isEmpty())
            item.failure = ExportPlan(item.plan, item.pdf, request, threadProfiles, station,
                                      request.writeInstead ? nullptr : &folders);
    });
    for (const auto& [pdf, failure] : folders.SyncAll())
        for (BatchItem& item : items)
            if (item.pdf == pdf && item.failure.isEmpty())
                item.failure = WriteFailure(item.plan, item.pdf, request, failure.reason);
    QStringList failures;
    for (const BatchItem& item : items)
        if (!item.failure.isEmpty()) failures << item.failure;
    return failures;
}

} // namespace

PdfRequest RequestOf(const PdfArguments& arguments) {
    PdfRequest request;
    request.pdfFile = QString::fromLocal8Bit(arguments.pdfFile.c_str());
    if (arguments.planFile) request.planFile = QString::fromLocal8Bit(arguments.planFile->c_str());
    request.pdfFolder = QString::fromLocal8Bit(arguments.pdfDir.c_str());
    for (const std::string& plan : arguments.planFiles)
        request.plans << QString::fromLocal8Bit(plan.c_str());
    return request;
}

void KeepQtNotesOffStderr() {
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (type != QtCriticalMsg && type != QtFatalMsg) return;
        std::fprintf(stderr, "%s\n", qFormatLogMessage(type, context, message).toLocal8Bit().constData());
    });
}

int RunPdfMode(const PdfRequest& request) {
    bool refused = false;
    const QStringList failures = Export(request, refused);
    for (const QString& failure : failures)
        std::fprintf(stderr, "quillmark: %s\n", failure.toLocal8Bit().constData());
    if (refused) return 2;
    return failures.isEmpty() ? 0 : 1;
}
