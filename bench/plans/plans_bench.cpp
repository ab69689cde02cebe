// SPDX-License-Identifier: GPL-3.0-or-later
// Quillmark as the user runs it, against a bare Qt program, side by side in one run:
//   1. one proposal:  quillmark --pdf OUT PLAN.qmplan     vs  bare_pdf writing 1 PDF
//   2. 100 plans:     quillmark --pdf-dir DIR 100 plans   vs  bare_pdf writing 100 PDFs
//   3. memory:        peak resident size of --pdf-dir over 1000 plans against over 10
//   4. with the station's details set (a 3000 x 2000 JPEG logo and a footer line), 1. and 2. again,
//      the bare program reading and drawing the same logo on every page
// Whole processes, wall time (the median of alternating runs), peak memory from wait4(). The bare
// program draws the same texts (in the same fonts and sizes) and as many rectangles and lines as
// the real proposal page holds, taken from the page the proposal records. The bare program writes its
// files directly, one after another on one thread; Quillmark writes each through a temporary file
// that is synced and renamed into place, as it writes every file, and draws a batch on every core.
// Targets: one proposal 1.15x (wall and processor); 100 plans 0.8x wall, 1.1x processor; 5 MiB.
// The window's start is measured by window_start.sh against bare_window.
//   usage: plans_bench [ROUNDS [PROGRAM]]   (PROGRAM: another build of quillmark, such as
//          quillmark_one_piece, the window linked in)
#include "core/report/page_layer.h"
#include "core/report/proposal.h"
#include "tests/report/proposal_sample.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double seconds = 0;
    double cpuSeconds = 0; // user + system
    long peakKiB = 0;
    bool ok = false;
};

Run Start(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& part : command)
        argv.push_back(const_cast<char*>(part.c_str()));
    argv.push_back(nullptr);
    const auto begin = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return {};
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return {};
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
    const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return {took.count(), cpu, usage.ru_maxrss, WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct PageCounts {
    int texts = 0, rects = 0, lines = 0;
    std::string textLines; // a line per text: "9b TEXT" (size, bold or regular, the text in UTF-8)
};

PageCounts CountProposal(const StationOnPage& station = {}) {
    PageCounts counts;
    SetPageSink([&counts](const PageRecord& page) {
        for (const PageOperation& operation : page.operations) {
            if (const auto* text = std::get_if<PageText>(&operation)) {
                ++counts.texts;
                counts.textLines += QString::number(text->font.points).toStdString() +
                                    ((text->font.style & kFontBold) != 0 ? "b " : "r ") +
                                    QString::fromLatin1(text->text.c_str()).toUtf8().toStdString() + "\n";
            }
            if (std::holds_alternative<PageRect>(operation)) ++counts.rects;
            if (std::holds_alternative<PageLine>(operation)) ++counts.lines;
        }
        return true;
    });
    BuildProposal(PlanFromFields(FloristsPlan()), station);
    SetPageSink({});
    return counts;
}

void Write(const QString& path, const std::string& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

std::string PlanText(int number) {
    std::string text =
        "[Info]\r\nClient=Client " + std::to_string(number) +
        "\r\nStation=WQMK 101.5\r\nSalesrep=Pat Ortega\r\nPresentDate=2458428\r\n"
        "StartMonth=November\r\nYear=2458428\r\nBudget=" +
        std::to_string(12000 + 250 * number) + // every plan its own figures, as in a rep's batch
        "\r\nRate=" + std::to_string(50 + number % 7 * 5) +
        "\r\nProfile=Test Shop\r\n"
        "Opportunity=10\r\nMaxValue=90\r\nCurrValue=65\r\nCurrency=0\r\n[Profile]\r\nName=Test Shop\r\n";
    const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int m = 0; m < 12; ++m)
        text += std::string(months[m]) + "=" + (m == 4 || m == 11 ? "10.0" : "8.0") + "\r\n";
    return text;
}

std::string LoadAverage() {
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readLine().toStdString() : std::string("?\n");
}

std::string Path(const QTemporaryDir& dir, const QString& name) {
    return dir.filePath(name).toStdString();
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 7;
    const PageCounts page = CountProposal();
    QTemporaryDir work;
    QDir(work.path()).mkpath(QStringLiteral("home"));
    QDir(work.path()).mkpath(QStringLiteral("plans"));
    QDir(work.path()).mkpath(QStringLiteral("out"));
    qputenv("QUILLMARK_HOME", work.filePath(QStringLiteral("home")).toLocal8Bit());
    std::string categories = "\"None\"\r\n";
    for (int m = 0; m < 12; ++m)
        categories += "0\r\n";
    categories += "\"Test Shop\"\r\n";
    for (int m = 0; m < 12; ++m)
        categories += (m == 4 || m == 11 ? "10\r\n" : "8\r\n");
    Write(work.filePath(QStringLiteral("home/Categories.dat")), categories);
    std::vector<std::string> plans;
    for (int i = 1; i <= 1000; ++i) {
        plans.push_back(Path(work, QStringLiteral("plans/plan %1.qmplan").arg(i)));
        Write(QString::fromStdString(plans.back()), PlanText(i));
    }
    // A second argument names another build of the program to measure (quillmark_one_piece).
    const std::string quillmark = argc > 2 ? argv[2] : QUILLMARK_PROGRAM, bare = BARE_PDF_PROGRAM,
                      out = Path(work, QStringLiteral("out"));
    auto batch = [&](int count) {
        std::vector<std::string> command{quillmark, "--pdf-dir", out};
        command.insert(command.end(), plans.begin(), plans.begin() + count);
        return command;
    };
    const QString textList = work.filePath(QStringLiteral("texts.txt"));
    Write(textList, page.textLines);
    auto bareRun = [&](int count) {
        return std::vector<std::string>{bare,
                                        out,
                                        std::to_string(count),
                                        std::to_string(page.rects),
                                        std::to_string(page.lines),
                                        textList.toStdString()};
    };

    std::printf("page: %d texts, %d rectangles, %d lines; %d rounds, medians; load average before: %s",
                page.texts, page.rects, page.lines, rounds, LoadAverage().c_str());
    Start(bareRun(1)); // warm the file cache for both
    Start({quillmark, "--pdf", out + "/one.pdf", plans[0]});
    bool allOk = true;
    struct Pair {
        const char* name;
        std::vector<std::string> program, yardstick;
        double target, processorTarget;
    };
    auto compare = [&](const std::vector<Pair>& pairs) {
        for (const Pair& pair : pairs) {
            std::vector<double> ours, theirs, oursCpu, theirsCpu;
            for (int r = 0; r < rounds; ++r) {
                const Run a = Start(pair.program), b = Start(pair.yardstick);
                allOk = allOk && a.ok && b.ok;
                ours.push_back(a.seconds);
                theirs.push_back(b.seconds);
                oursCpu.push_back(a.cpuSeconds);
                theirsCpu.push_back(b.cpuSeconds);
            }
            const double ratio = Median(ours) / Median(theirs);
            std::printf("%-24s quillmark %8.1f ms   bare Qt %8.1f ms   ratio %.2f (wall, target %.2f) %s\n",
                        pair.name, Median(ours) * 1000, Median(theirs) * 1000, ratio, pair.target,
                        ratio <= pair.target ? "ok" : "OVER");
            // On a busy machine the wall time also holds the waits for a processor; the processor
            // time shows the work itself.
            const double processorRatio = Median(oursCpu) / Median(theirsCpu);
            std::printf(
                "%-24s quillmark %8.1f ms   bare Qt %8.1f ms   ratio %.2f (processor, target %.2f) %s\n", "",
                Median(oursCpu) * 1000, Median(theirsCpu) * 1000, processorRatio, pair.processorTarget,
                processorRatio <= pair.processorTarget ? "ok" : "OVER");
        }
    };
    compare(
        {{"one proposal (--pdf)", {quillmark, "--pdf", out + "/one.pdf", plans[0]}, bareRun(1), 1.15, 1.15},
         {"100 plans (--pdf-dir)", batch(100), bareRun(100), 0.8, 1.1}});
    const Run ten = Start(batch(10)), thousand = Start(batch(1000));
    allOk = allOk && ten.ok && thousand.ok;
    const double growth = static_cast<double>(thousand.peakKiB - ten.peakKiB) / 1024.0;
    std::printf("%-24s 10 plans %6.1f MiB   1000 plans %6.1f MiB   growth %.2f MiB (target 5) %s\n",
                "peak memory (--pdf-dir)", ten.peakKiB / 1024.0, thousand.peakKiB / 1024.0, growth,
                growth <= 5.0 ? "ok" : "OVER");
    std::printf("%-24s %.1f s for 1000 plans: %.0f plans a second (wall time)\n", "batch rate",
                thousand.seconds, 1000 / thousand.seconds);

    // The station's details: a photograph as the logo (read afresh for every run, once per run)
    // and a footer line of six details.
    const QString logo = work.filePath(QStringLiteral("logo.jpg"));
    QImage photo(3000, 2000, QImage::Format_RGB32);
    QPainter paint(&photo);
    paint.fillRect(photo.rect(), QLinearGradient(0, 0, 3000, 2000));
    for (int i = 0; i < 200; ++i)
        paint.fillRect((i * 37) % 2900, (i * 53) % 1900, 100, 100, QColor::fromHsv((i * 7) % 360, 200, 200));
    paint.end();
    photo.save(logo, "JPEG", 90);
    const std::vector<std::string> details{"WQMK 101.5 FM",    "12 Harbour Road, Portsmouth",
                                           "(555) 010-2030",   "www.wqmk.example",
                                           "pat@wqmk.example", "(555) 010-2044"};
    Write(work.filePath(QStringLiteral("home/QMK.ini")),
          "[Station]\r\nLogo=" + logo.toStdString() + "\r\nName=" + details[0] + "\r\nAddress=" + details[1] +
              "\r\nPhone=" + details[2] + "\r\nWeb=" + details[3] + "\r\nRepEmail=" + details[4] +
              "\r\nRepPhone=" + details[5] + "\r\n");
    const QString stationTexts = work.filePath(QStringLiteral("station-texts.txt"));
    Write(stationTexts, CountProposal({details, std::nullopt}).textLines);
    auto bareStation = [&](int count) {
        std::vector<std::string> command = bareRun(count);
        command[5] = stationTexts.toStdString();
        command.push_back(logo.toStdString());
        return command;
    };
    compare(
        {{"with logo (--pdf)", {quillmark, "--pdf", out + "/one.pdf", plans[0]}, bareStation(1), 1.15, 1.15},
         {"with logo, 100 plans", batch(100), bareStation(100), 0.8, 1.1}});
    if (!allOk) std::puts("a run failed: the figures above are not to be trusted");
    return allOk ? 0 : 1;
}
