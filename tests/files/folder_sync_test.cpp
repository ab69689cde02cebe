// SPDX-License-Identifier: GPL-3.0-or-later
// A folder that cannot be synced after the rename (the shim folder_sync_fails, loaded by CTest
// with LD_PRELOAD, fails fsync with EIO for a folder named "folder-sync-fails"): the new file is in
// place, and the writer and the planner's Save Plan tell that it is not sure to have reached the
// disk, instead of saying that nothing was saved.
#include "tests/client/planner_session.h"
#include "tests/report/pdf_batch_run.h"
#include "tests/report/pdf_text.h"

#include "core/dates/dates.h"
#include "core/files/safe_file.h"
#include "core/plan/plan_file.h"
#include "ui/options/options_layout.h"
#include "ui/planner/date_pickers.h"
#include "ui/planner/plan_commands.h"
#include "ui/planner/plan_dialogs.h"
#include "ui/planner/planner_profiles.h"
#include "ui/station/station_layout.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>

using namespace qm;

namespace {

class FolderSync : public PlannerSession {
  protected:
    TempFolder plans;
    std::filesystem::path failing; // a folder whose sync fails
    std::string nextSave;

    void SetUp() override {
        PlannerSession::SetUp();
        failing = plans.path() / "folder-sync-fails";
        std::filesystem::create_directory(failing);
        SetPlanDialogsForTesting(
            [](const std::string&, const std::string&) { return std::string(); },
            [this](const std::string&, const std::string&) { return std::exchange(nextSave, ""); });
        // The shim must be there: without it nothing below could fail.
        const int folder = ::open(failing.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(folder, 0);
        const int synced = ::fsync(folder);
        const int error = errno;
        ::close(folder);
        ASSERT_TRUE(synced != 0 && error == EIO) << "the shim folder_sync_fails is not loaded (LD_PRELOAD)";
    }
    void TearDown() override {
        SetPlanDialogsForTesting({}, {});
        PlannerSession::TearDown();
    }

    static void fillPlan() {
        enter(kClient, "Bloom & Petal");
        enter(kStation, "WQMK");
        enter(kSalesrep, "Dana Reyes");
        eztest::PickDate(kForm, kDate, QDate(2025, 3, 5));
        choose(kStartMonth, "June");
        enter(kBudget, "12000");
        enter(kRate, "250");
        choose(kProfile, "Florists");
    }
    void saveAs(const std::string& path) {
        nextSave = path;
        eztest::ClickMenu(kForm, kMenuSavePlanAs);
    }
};

TEST_F(FolderSync, TheWriterSaysTheNewFileIsInPlaceButNotSure) {
    const QString unsure = QString::fromStdString((failing / "table.csv").string());
    std::ofstream(failing / "table.csv") << "old";
    const FileResult written = WriteFileAtomically(unsure, "new");
    EXPECT_FALSE(written.ok);
    EXPECT_TRUE(written.inPlace);
    EXPECT_NE(written.reason.find("Input/output error"), std::string::npos) << written.reason;
    EXPECT_EQ(ReadFileSafely(unsure).bytes, "new");

    const FileResult sure = WriteFileAtomically(QString::fromStdString(plans.file("table.csv")), "new");
    EXPECT_TRUE(sure.ok) << sure.reason;
    EXPECT_FALSE(sure.inPlace);
}

TEST_F(FolderSync, SavePlanTellsThePlanIsSavedButNotSureToHaveReachedTheDisk) {
    open();
    fillPlan();
    const std::string unsure = (failing / "Bloom.qmplan").string();
    answerNextDialog(1); // the notice
    saveAs(unsure);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, "Plan Saved, Not Sure");
    EXPECT_NE(asked[0].text1.find("not sure to have reached the disk"), std::string::npos) << asked[0].text1;
    EXPECT_NE(asked[0].text2.find("Input/output error"), std::string::npos) << asked[0].text2;
    EXPECT_EQ(asked[0].text2.find("left as it was"), std::string::npos) << asked[0].text2;
    // The file holds the window's plan, and the window knows it as its file: a later Save writes
    // over it without asking whether someone else changed it.
    const PlanRead read = ReadPlanFile(QString::fromStdString(unsure));
    ASSERT_TRUE(read.plan) << read.reason;
    EXPECT_EQ(read.plan->Info("Client", ""), "Bloom & Petal");
    EXPECT_EQ(OpenPlan().file, unsure);
    EXPECT_FALSE(OpenPlan().changed);
    enter(kClient, "Bloom & Petal II");
    answerNextDialog(1); // the same notice again, and no "Plan Changed on Disk"
    eztest::ClickMenu(kForm, kMenuSavePlan);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].title, "Plan Saved, Not Sure");
    EXPECT_EQ(ReadPlanFile(QString::fromStdString(unsure)).plan->Info("Client", ""), "Bloom & Petal II");

    // A folder that syncs: saved without a word.
    saveAs(plans.file("Bloom.qmplan"));
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(OpenPlan().file, plans.file("Bloom.qmplan"));
}

// Options saved to a QMK.ini whose folder cannot be synced: they are in the file, the dialog closes,
// and the notice says that they are not sure to have reached the disk, not that the file is unchanged.
TEST_F(FolderSync, OptionsSavedAreToldAsNotSure) {
    open();
    // The data folder from now on is one whose sync fails, with the files the planner made.
    for (const char* name : {"QMK.ini", "Categories.dat"})
        std::filesystem::copy_file(data.path() / name, failing / name);
    qputenv("QUILLMARK_HOME", QByteArray::fromStdString(failing.string()));
    ComputePaths(QCoreApplication::applicationDirPath().toStdString());
    ASSERT_NE(Paths().settingsFile.find("folder-sync-fails"), std::string::npos);
    answerNextDialog(1); // the notice
    bool closed = false;
    eztest::OnModal(po::kForm, [&] {
        eztest::Click(po::kForm, po::kEuroRadio);
        eztest::Click(po::kForm, po::kSave);
        closed = !eztest::FormExists(po::kForm);
        if (!closed) eztest::Click(po::kForm, po::kCancel); // so that the test goes on
    });
    eztest::ClickMenu(kForm, kMenuOptions);
    EXPECT_TRUE(closed) << "Options stayed open as if nothing had been saved";
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, "Options Saved, Not Sure");
    EXPECT_NE(asked[0].text1.find("Input/output error"), std::string::npos) << asked[0].text1;
    EXPECT_EQ(GETINI(Paths().settingsFile, "Options", "Currency", ""), "1");
}

// Every other save into a folder whose sync fails: the notice says the new file is there but not
// sure, never that the file on disk is unchanged, and the window goes on as after a save.
TEST_F(FolderSync, EverySaveTellsANewFileNotSureToHaveReachedTheDisk) {
    setting("Options", "RememberClient", "1");
    open();
    // The data folder from now on is one whose sync fails, with the files the planner made.
    for (const char* name : {"QMK.ini", "Categories.dat"})
        std::filesystem::copy_file(data.path() / name, failing / name);
    qputenv("QUILLMARK_HOME", QByteArray::fromStdString(failing.string()));
    ComputePaths(QCoreApplication::applicationDirPath().toStdString());
    LoadPlannerProfiles(Paths().dataFolder);
    struct Case {
        const char* title;
        std::function<void()> save;
        std::function<void()> check; // what shows that the save counted
    };
    const Case cases[] = {
        {"Business Profiles Saved, Not Sure",
         [] {
             Profiles().rows[1].name = "Aardvark Rentals";
             EXPECT_TRUE(SavePlannerProfiles()) << "a file in place counts as saved";
         },
         [this] {
             EXPECT_NE(ReadFileSafely(QString::fromStdString((failing / "Categories.dat").string()))
                           .bytes.find("Aardvark Rentals"),
                       std::string::npos);
         }},
        {"Station Details Saved, Not Sure",
         [] {
             bool closedOrSaved = false;
             eztest::OnModal(sc::kForm, [&] {
                 eztest::Type(sc::kForm, sc::kName, "KQMK");
                 eztest::Click(sc::kForm, sc::kSave);
                 closedOrSaved =
                     !eztest::FormExists(sc::kForm) || !eztest::Widget(sc::kForm, sc::kSave)->isEnabled();
                 if (eztest::FormExists(sc::kForm)) eztest::Click(sc::kForm, sc::kCancel);
             });
             eztest::ClickMenu(kForm, kMenuStation);
             EXPECT_TRUE(closedOrSaved) << "the dialog acted as if nothing had been saved";
         },
         [] { EXPECT_EQ(GETINI(Paths().settingsFile, "Station", "Name", ""), "KQMK"); }},
        {"Settings Saved, Not Sure",
         [] {
             fillPlan();
             closeByCloseBox();
         },
         [] { EXPECT_EQ(GETINI(Paths().settingsFile, "Info", "Client", ""), "Bloom & Petal"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        asked.clear();
        answerNextDialog(1); // the notice
        c.save();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].title, c.title);
        EXPECT_NE(asked[0].text1.find("not sure to have reached the disk"), std::string::npos)
            << asked[0].text1;
        EXPECT_NE(asked[0].text1.find("Input/output error"), std::string::npos) << asked[0].text1;
        EXPECT_EQ((asked[0].text1 + asked[0].text2).find("unchanged"), std::string::npos) << asked[0].text2;
        c.check();
    }
}

// A batch syncs its folder once, after its last PDF: a folder that cannot be synced is still told
// for every PDF written into it, one line each under its plan's name, on one thread or many. A
// PDF whose name links into another folder goes by the folder it is written in.
TEST_F(FolderSync, ABatchTellsEveryPdfWhoseFolderIsNotSureToHaveReachedTheDisk) {
    const auto at = [&](const std::string& name) { return QString::fromStdString(plans.file(name)); };
    for (int i = 1; i <= 3; ++i)
        plans.write("client " + std::to_string(i) + ".qmplan",
                    BatchPlanFile("Client No " + std::to_string(i)));
    std::filesystem::create_directory(plans.path() / "elsewhere");
    std::filesystem::create_symlink(plans.path() / "elsewhere" / "client 2.pdf", failing / "client 2.pdf");
    const QStringList arguments{QStringLiteral("--pdf-dir"), at("folder-sync-fails"), at("client 1.qmplan"),
                                at("client 2.qmplan"), at("client 3.qmplan")};
    std::string told;
    for (int i : {1, 3})
        told += "quillmark: cannot write " + (failing / ("client " + std::to_string(i) + ".pdf")).string() +
                " for the plan " + plans.file("client " + std::to_string(i) + ".qmplan") +
                ": the new file is in place, but its folder could not be written to the disk "
                "(Input/output error)\n";
    for (int threads : {1, 3}) {
        SCOPED_TRACE(threads);
        const BatchRun run = RunBatch(QString::fromStdString(data.path().string()), arguments, threads);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.standardError, told);
        for (int i = 1; i <= 3; ++i)
            EXPECT_TRUE(ShowsProposalFor(PdfText(QString::fromStdString(
                                             (failing / ("client " + std::to_string(i) + ".pdf")).string())),
                                         i))
                << i;
        EXPECT_TRUE(std::filesystem::is_symlink(failing / "client 2.pdf"));
    }
    const BatchRun sure = RunBatch(QString::fromStdString(data.path().string()),
                                   {QStringLiteral("--pdf-dir"), at("out"), at("client 1.qmplan")});
    EXPECT_EQ(sure.exitCode, 0);
    EXPECT_EQ(sure.standardError, "");
}

} // namespace
