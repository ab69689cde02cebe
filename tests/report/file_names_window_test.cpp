// SPDX-License-Identifier: GPL-3.0-or-later
// The file names the planner window suggests, by every command that asks for a file or makes one:
// Save Plan As, the print preview's Save as PDF, Export…, Export Monthly Table… and the e-mail's
// attachment. Each is the plan's own rule's name for the window's client and year.
#include "core/plan/file_names.h"
#include "core/text/cp1252.h"
#include "tests/report/modal_answer.h"
#include "tests/report/planner_print_fixture.h"
#include "ui/msgbox/message_dialog.h"
#include "ui/planner/plan_dialogs.h"
#include "ui/planner/plan_window.h"
#include "ui/print/print_preview.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>

#include <filesystem>
#include <fstream>
#include <optional>

using namespace qm;

namespace {

// Writes the attachment's path (the last argument) to $QM_MAIL_RECORD.
constexpr const char* kMailStandIn = "#!/bin/sh\n"
                                     "for argument in \"$@\"; do last=\"$argument\"; done\n"
                                     "printf '%s' \"$last\" > \"$QM_MAIL_RECORD\"\n";

class SuggestedNames : public PlannerPrintFixture {
  protected:
    TempFolder tools;
    QByteArray oldPath = qgetenv("PATH");

    void SetUp() override {
        PlannerPrintFixture::SetUp();
        std::filesystem::create_directories(tools.path() / "bin");
        tools.write("bin/xdg-email", kMailStandIn);
        std::filesystem::permissions(tools.path() / "bin/xdg-email", std::filesystem::perms::owner_all);
        qputenv("PATH", QByteArray::fromStdString((tools.path() / "bin").string()) + ":" + oldPath);
        qputenv("QM_MAIL_RECORD", QByteArray::fromStdString(tools.file("attachment.txt")));
    }
    void TearDown() override {
        SetPlanDialogsForTesting({}, {});
        qputenv("PATH", oldPath);
        qunsetenv("QM_MAIL_RECORD");
        PlannerPrintFixture::TearDown();
    }

    // The name a save dialog that the next step opens suggests, once the user has chosen the kind
    // of file `kind` (when given) from its list; the dialog is cancelled.
    static std::string NameInDialog(const std::function<void()>& step, const char* kind = nullptr) {
        std::string name;
        WhenModal<QFileDialog>([&name, kind](QFileDialog* dialog) {
            if (kind) {
                auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
                const int index = types ? types->findText(QString::fromLatin1(kind)) : -1;
                if (index < 0) ADD_FAILURE() << "the dialog offers no " << kind;
                if (index >= 0) {
                    types->setFocus(Qt::MouseFocusReason); // the user clicks the list
                    types->setCurrentIndex(index);
                    Q_EMIT types->activated(index); // as the user's choice, in the order Qt sends them
                    Q_EMIT types->textActivated(types->itemText(index));
                }
            }
            name = ToCp1252(QFileInfo(dialog->selectedFiles().value(0)).fileName());
            dialog->reject();
        });
        step();
        return name;
    }

    static std::string SaveAsName() {
        std::string name;
        SetPlanDialogsForTesting({}, [&name](const std::string&, const std::string& suggested) {
            name = suggested;
            return std::string(); // cancelled
        });
        eztest::ClickMenu(kForm, kMenuSavePlanAs);
        return name;
    }

    static std::string PreviewName() {
        std::optional<PageRecord> page;
        SetPageSink([&page](const PageRecord& record) {
            page = record;
            return true;
        });
        eztest::ClickMenu(kForm, kMenuPrint);
        if (!page) return "(nothing printed)";
        PrintPreviewWindow preview(*page);
        return NameInDialog([&preview] { preview.saveAsPdf(); });
    }

    std::string MailName() {
        std::filesystem::remove(tools.file("attachment.txt"));
        eztest::ClickMenu(kForm, kMenuSendByEmail);
        const std::filesystem::path pdf = tools.read("attachment.txt");
        if (pdf.empty()) return "(nothing sent)";
        EXPECT_TRUE(std::filesystem::is_regular_file(pdf)) << pdf;
        std::filesystem::remove_all(pdf.parent_path());
        return pdf.filename().string();
    }
};

TEST_F(SuggestedNames, EveryCommandSuggestsTheRulesNameForTheClientAndYear) {
    setting("Info", "Year", "2461558"); // 1 June 2027
    open();
    const char* clients[] = {
        "Bloom & Petal",
        "AC/DC Tires \x97 North", // "/" cannot be in a file name
        "Caf\xE9 Lumi\xE8re",
    };
    for (const char* client : clients) {
        SCOPED_TRACE(client);
        enter(kClient, client);
        const PlanModel plan = PlannerPlan();
        ASSERT_EQ(plan.client, client);
        ASSERT_EQ(plan.year(), 2027);
        const std::string pdf = SuggestedFileName(plan, PlanFileKind::ProposalPdf);

        EXPECT_EQ(SaveAsName(), SuggestedFileName(plan, PlanFileKind::Plan));
        EXPECT_EQ(PreviewName(), pdf);
        EXPECT_EQ(NameInDialog([] { eztest::ClickMenu(kForm, kMenuExport); }),
                  SuggestedFileName(plan, PlanFileKind::Workbook));
        EXPECT_EQ(NameInDialog([] { eztest::ClickMenu(kForm, kMenuExport); }, "Weekly schedule, CSV (*.csv)"),
                  SuggestedFileName(plan, PlanFileKind::WeeklyCsv));
        EXPECT_EQ(NameInDialog([] { eztest::ClickMenu(kForm, kMenuExportTable); }),
                  SuggestedFileName(plan, PlanFileKind::MonthlyCsv));
        // The attachment's name is the last part of a path, in UTF-8.
        EXPECT_EQ(MailName(), FromCp1252(pdf).toStdString());
    }
}

TEST_F(SuggestedNames, SaveAsWithoutAClientSuggestsThePlansGenericName) {
    open();
    enter(kClient, "");
    EXPECT_EQ(SaveAsName(), "Plan.qmplan");
}

} // namespace
