// SPDX-License-Identifier: GPL-3.0-or-later
// The built program's --pdf-dir on several threads into a folder on a disk that fills up: the PDFs
// that fit are whole, each that did not is told with its plan and the system's reason and leaves
// the old file, in the order of the plans, and no temporary file is left behind.
#include "tests/report/pdf_batch_run.h"
#include "tests/report/pdf_text.h"
#include "tests/support/full_disk.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

TEST(PdfBatchFullDisk, PdfsThatDoNotFitAreToldInOrderAndLeaveTheOldFiles) {
    std::string why;
    const auto disk = FullDisk::Mount(256 * 1024, &why);
    if (!disk) GTEST_SKIP() << why;
    TempFolder data, work;
    constexpr int kPlans = 24;
    QStringList arguments{QStringLiteral("--pdf-dir"), QString::fromStdString(disk->path().string())};
    auto old = [](int i) {
        return "%PDF-1.4\n% the proposal of last week for client " + std::to_string(i) + "\n";
    };
    for (int i = 1; i <= kPlans; ++i) {
        const std::string plan = work.write("client " + std::to_string(i) + ".qmplan",
                                            BatchPlanFile("Client No " + std::to_string(i)));
        arguments << QString::fromStdString(plan);
        disk->write("client " + std::to_string(i) + ".pdf", old(i));
    }
    const BatchRun run = RunBatch(QString::fromStdString(data.path().string()), arguments);
    EXPECT_EQ(run.exitCode, 1) << run.standardError;

    std::istringstream lines(run.standardError);
    std::string line;
    int lastFailed = 0, failed = 0;
    for (int i = 1; i <= kPlans; ++i) {
        SCOPED_TRACE(i);
        const std::string pdf = "client " + std::to_string(i) + ".pdf";
        const std::string told = "quillmark: cannot write " + disk->file(pdf) + " for the plan " +
                                 work.file("client " + std::to_string(i) + ".qmplan") +
                                 ": No space left on device";
        if (disk->read(pdf) == old(i)) {
            // Told, and after every plan before it that was told.
            ASSERT_TRUE(std::getline(lines, line)) << run.standardError;
            EXPECT_EQ(line, told);
            EXPECT_GT(i, lastFailed);
            lastFailed = i;
            ++failed;
        } else {
            EXPECT_TRUE(ShowsProposalFor(PdfText(QString::fromStdString(disk->file(pdf))), i));
        }
    }
    EXPECT_FALSE(std::getline(lines, line)) << "told more than the plans whose PDFs are old: " << line;
    EXPECT_GT(failed, 0) << "the disk never filled up";
    EXPECT_LT(failed, kPlans) << "not one PDF fitted";
    EXPECT_EQ(disk->Snapshot().size(), static_cast<size_t>(kPlans)) << "a temporary file was left behind";
}

} // namespace
