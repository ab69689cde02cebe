// SPDX-License-Identifier: GPL-3.0-or-later
// The built program's --pdf-dir drawing on several threads: the same pages, messages and exit code
// as on one thread, and a batch killed midway leaves every PDF whole or as it was.
#include "tests/report/pdf_batch_run.h"
#include "tests/report/pdf_text.h"
#include "tests/support/temp_folder.h"

#include <QDir>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <map>
#include <string>

namespace {

QString Path(const TempFolder& folder, const std::string& name) {
    return QString::fromStdString(folder.file(name));
}

class PdfBatch : public ::testing::Test {
  protected:
    TempFolder data; // QUILLMARK_HOME
    TempFolder work; // plans and PDFs

    // The plans "client 1.qmplan" ... as arguments after --pdf-dir FOLDER.
    QStringList batch(const std::string& folder, int plans) const {
        QStringList arguments{QStringLiteral("--pdf-dir"), Path(work, folder)};
        for (int i = 1; i <= plans; ++i)
            arguments << Path(work, "client " + std::to_string(i) + ".qmplan");
        return arguments;
    }
    void writePlans(int plans) const {
        for (int i = 1; i <= plans; ++i)
            work.write("client " + std::to_string(i) + ".qmplan",
                       BatchPlanFile("Client No " + std::to_string(i)));
    }
};

// Threads that shared a page, a font or a file would mix the texts of two plans, lose a page or
// tell a failure under another plan's name; the failures are told in the order of the plans.
TEST_F(PdfBatch, ManyThreadsWriteWhatOneThreadWrites) {
    // Enough plans that threads sharing the page layer meet (they did, a few times in 200).
    constexpr int kPlans = 200;
    writePlans(kPlans);
    work.write("client 7.qmplan", "not a plan at all");
    std::filesystem::remove(work.path() / "client 12.qmplan");
    struct Output {
        const char* folder;
        int threads;
        BatchRun run;
    };
    Output outputs[] = {{"one", 1, {}}, {"eight", 8, {}}, {"chosen", 0, {}}};
    for (Output& output : outputs) {
        // A folder where a PDF should go: that plan fails on its own, the others are written.
        std::filesystem::create_directories(work.path() / output.folder / "client 20.pdf");
        output.run = RunBatch(Path(data, ""), batch(output.folder, kPlans), output.threads);
    }
    const Output& single = outputs[0];
    std::map<int, std::string> singleTexts;
    EXPECT_EQ(single.run.exitCode, 1);
    EXPECT_EQ(std::count(single.run.standardError.begin(), single.run.standardError.end(), '\n'), 3)
        << single.run.standardError;
    for (const Output& output : outputs) {
        SCOPED_TRACE(output.folder);
        EXPECT_EQ(output.run.exitCode, single.run.exitCode);
        const std::string folderName = std::string("/") + output.folder + "/";
        std::string messages = output.run.standardError;
        for (size_t at = 0; (at = messages.find(folderName, at)) != std::string::npos; at += 5)
            messages.replace(at, folderName.size(), "/one/");
        EXPECT_EQ(messages, single.run.standardError);
        for (int i = 1; i <= kPlans; ++i) {
            if (i == 7 || i == 12 || i == 20) continue;
            SCOPED_TRACE(i);
            const std::string name = "client " + std::to_string(i) + ".pdf";
            const std::string text = PdfText(Path(work, std::string(output.folder) + "/" + name));
            EXPECT_TRUE(ShowsProposalFor(text, i)) << text;
            // Byte for byte in their text: the files themselves differ from run to run, one thread
            // or many (the fonts' objects come in the order of a hash).
            if (!singleTexts.contains(i)) singleTexts[i] = PdfText(Path(work, "one/" + name));
            EXPECT_EQ(text, singleTexts[i]);
        }
        EXPECT_EQ(QDir(Path(work, output.folder)).entryList(QDir::Files | QDir::Hidden).size(), kPlans - 3);
    }
}

// Killed while its threads draw and write, a batch leaves each PDF either as it was or whole:
// never half a file in a PDF's place.
TEST_F(PdfBatch, AKilledBatchLeavesEveryPdfWholeOrAsItWas) {
    constexpr int kPlans = 60;
    writePlans(kPlans);
    std::filesystem::create_directories(work.path() / "out");
    auto old = [](int i) {
        return "%PDF-1.4\n% the proposal of last week for client " + std::to_string(i) + "\n";
    };
    for (int i = 1; i <= kPlans; ++i)
        work.write("out/client " + std::to_string(i) + ".pdf", old(i));
    QProcess process;
    PrepareBatch(process, Path(data, ""), batch("out", kPlans), 0);
    process.start();
    ASSERT_TRUE(process.waitForStarted());
    // Stopped once the batch has replaced a few PDFs, at no particular point of the next ones.
    auto replaced = [&] {
        int count = 0;
        for (int i = 1; i <= kPlans; ++i)
            count += work.read("out/client " + std::to_string(i) + ".pdf") != old(i);
        return count;
    };
    while (process.state() == QProcess::Running && replaced() < 3)
        QThread::msleep(2);
    if (process.state() != QProcess::Running) GTEST_SKIP() << "the batch ended before it could be killed";
    ::kill(static_cast<pid_t>(process.processId()), SIGKILL);
    process.waitForFinished();
    int whole = 0;
    for (int i = 1; i <= kPlans; ++i) {
        const std::string name = "out/client " + std::to_string(i) + ".pdf";
        if (work.read(name) == old(i)) continue;
        ++whole;
        EXPECT_TRUE(ShowsProposalFor(PdfText(Path(work, name)), i)) << name;
    }
    EXPECT_GE(whole, 3);
    EXPECT_LT(whole, kPlans) << "the batch was not stopped midway";
}

} // namespace
