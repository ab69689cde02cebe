// SPDX-License-Identifier: GPL-3.0-or-later
// One plan, one proposal: a set of plan files, odd ones among them, printed and exported by every
// route the program has (the planner window's Print to a PDF file, Send by E-mail and Export
// Monthly Table, and the built program's --pdf, --pdf --plan, --pdf-dir, the remembered client,
// --csv in each form) must give the same page text, the same document properties (title, author,
// creator) and the same table. And the command line never writes over what it reads.
#include "core/export/plan_export.h"
#include "core/plan/categories_file.h"
#include "core/plan/plan_file.h"
#include "core/settings/stored_file_name.h"
#include "core/text/cp1252.h"
#include "render/page_render.h"
#include "tests/report/page_capture.h"
#include "tests/report/pdf_text.h"
#include "tests/report/planner_print_fixture.h"
#include "tests/support/program_run.h"
#include "ui/planner/plan_commands.h"
#include "ui/planner/plan_window.h"
#include "ui/print/export_dialogs.h"
#include "ui/print/proposal_mail.h"
#include "ui/print/proposal_print.h"

#include <QPrinter>
#include <QProcess>
#include <QProcessEnvironment>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

using namespace qm;

namespace {

const char* const kMonthKeys[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

struct PlanCase {
    const char* name;
    std::map<std::string, std::string> info; // changes to the ordinary plan's [Info]
    std::vector<std::string> months;         // the profile's months; empty: the ordinary ones
};

std::map<std::string, std::string> OrdinaryInfo() {
    return {{"Client", "Bloom & Petal"},
            {"Station", "WQMK 101.5"},
            {"Salesrep", "Pat Ortega"},
            {"PresentDate", "2458428"},
            {"StartMonth", "November"},
            {"Year", "2458428"},
            {"Budget", "12000"},
            {"Rate", "50"},
            {"Profile", "Route Shop"},
            {"Opportunity", "10"},
            {"MaxValue", "90"},
            {"CurrValue", "65"},
            {"Currency", "0"}};
}

const std::vector<std::string> kOrdinaryMonths = {"6.5", "9.6", "7.7", "8.5", "11.7", "8.1",
                                                  "7.0", "7.0", "7.5", "7.9", "7.5",  "11.0"};

const PlanCase kCases[] = {
    {"ordinary", {}, {}},
    {"start month in small letters", {{"StartMonth", "november"}}, {}},
    {"start month misspelled", {{"StartMonth", "Novembre"}}, {}},
    {"start month as a number", {{"StartMonth", "11"}}, {}},
    {"day numbers out of range", {{"PresentDate", "1"}, {"Year", "-1000000"}}, {}},
    {"day numbers far out", {{"PresentDate", "1000000000"}, {"Year", "-1000000000"}}, {}},
    {"station in small letters with letters that have no capital",
     {{"Station", "wqmk gru\xDF radio \xB5"}},
     {}},
    {"a rate with cents", {{"Rate", "12.50"}}, {}},
    {"an exact tie of the Base ads", {{"Budget", "336"}, {"Rate", "3"}, {"CurrValue", "60"}}, {}},
    {"euros and a large budget", {{"Currency", "1"}, {"Budget", "9876543210.55"}, {"Rate", "1234.5"}}, {}},
    {"pounds without a rate", {{"Currency", "2"}, {"Rate", "0"}}, {}},
    {"a budget of a trillion", {{"Budget", "1000000000000"}}, {}},
    {"markup characters in the names", {{"Client", "Smith{f20} | Jones"}, {"Salesrep", "A|B {x}"}}, {}},
    {"letters beyond ASCII and PDF string characters in the names",
     {{"Client", "Caf\xE9 (\x80) \\ \x97 Co"},
      {"Salesrep", "Jos\xE9 Pe\xF1"
                   "a (East)"}},
     {}},
    {"a month at 0 and an uneven year",
     {},
     {"0.0", "3.5", "6.0", "12.5", "15.0", "11.0", "9.0", "8.0", "7.0", "8.0", "10.0", "10.0"}},
};

QString S(const char* text) {
    return QString::fromUtf8(text);
}

// Each case has a profile of its own, so the window and the data folder hold every one of them
// with the plan's own percentages, and opening a plan asks nothing.
std::string ProfileName(const PlanCase& c) {
    return "Route Shop " + std::to_string(&c - kCases);
}

std::string PlanFileText(const PlanCase& c) {
    auto info = OrdinaryInfo();
    for (const auto& [key, value] : c.info)
        info[key] = value;
    std::string text = "[Info]\r\n";
    for (const auto& [key, value] : info)
        text += key + "=" + (key == "Profile" ? ProfileName(c) : value) + "\r\n";
    text += "[Profile]\r\nName=" + ProfileName(c) + "\r\n";
    const std::vector<std::string>& months = c.months.empty() ? kOrdinaryMonths : c.months;
    for (size_t m = 0; m < 12; ++m)
        text += std::string(kMonthKeys[m]) + "=" + months[m] + "\r\n";
    return text;
}

// Categories.dat holding every case's profile by name, so the remembered client (which takes its
// months from the profiles here) is the same plan.
std::string ProfilesOfAllCases() {
    std::string text = "\"None\"\r\n";
    for (int m = 0; m < 12; ++m)
        text += "0\r\n";
    for (const PlanCase& c : kCases) {
        text += "\"" + ProfileName(c) + "\"\r\n";
        for (const std::string& month : c.months.empty() ? kOrdinaryMonths : c.months)
            text += month + "\r\n";
    }
    return text;
}

// The mail program's stand-in: copies the attachment (the last argument) to $QM_MAIL_COPY, as the
// mail program would take it, and removes the private folder it was handed in.
constexpr const char* kMailStandIn = "#!/bin/sh\n"
                                     "for argument in \"$@\"; do last=\"$argument\"; done\n"
                                     "cp \"$last\" \"$QM_MAIL_COPY\" && rm -r \"$(dirname \"$last\")\"\n";

class Routes : public PlannerPrintFixture {
  protected:
    TempFolder work;
    TempFolder home;  // the data folder of the command-line runs
    TempFolder tools; // the mail program's stand-in
    QByteArray oldPath = qgetenv("PATH");

    void SetUp() override {
        PlannerPrintFixture::SetUp();
        tools.write("xdg-email", kMailStandIn);
        std::filesystem::permissions(tools.path() / "xdg-email", std::filesystem::perms::owner_all);
        qputenv("PATH", QByteArray::fromStdString(tools.path().string()) + ":" + oldPath);
    }
    void TearDown() override {
        qputenv("PATH", oldPath);
        qunsetenv("QM_MAIL_COPY");
        PlannerPrintFixture::TearDown();
    }

    QString at(const std::string& name) const { return QString::fromStdString(work.file(name)); }

    ProgramRun quillmark(const QStringList& arguments) const {
        return RunQuillmark(arguments, home.path(), {{S("QUILLMARK_TODAY"), S("2026-12-13")}});
    }

    // The remembered client of the command line's data folder: the plan's [Info] and options.
    void rememberInHome(const PlanCase& c) {
        std::string ini = PlanFileText(c);
        ini = ini.substr(0, ini.find("[Profile]"));
        auto info = OrdinaryInfo();
        for (const auto& [key, value] : c.info)
            info[key] = value;
        home.write("QMK.ini", ini + "[Options]\r\nCurrency=" + info["Currency"] + "\r\n");
        home.write("Categories.dat", ProfilesOfAllCases());
    }

    // The window opens the plan file, prints it to a PDF file as the print dialog's "Print to File"
    // does, sends it by e-mail (the PDF handed to the mail program is kept as `mailed`) and
    // exports its table, as the commands do.
    void windowRoutes(const std::string& planFile, const QString& pdf, const QString& mailed,
                      const QString& csv) {
        SetPageSink([&](const PageRecord& page) {
            QPrinter printer;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return PrintPageOn(printer, page).ok;
        });
        ASSERT_TRUE(OpenPlanFile(planFile, false));
        ASSERT_EQ(WhyPlanCannotPrint(PlannerPlan()), std::nullopt);
        PrintProposal(PlannerPlan());
        qputenv("QM_MAIL_COPY", mailed.toLocal8Bit());
        SendProposalByEmail(PlannerPlan());
        ASSERT_TRUE(WriteProposalCsv(PlannerPlan(), csv).ok);
    }

    // The properties a reader shows for the plan's proposal.
    static std::string PropertiesOf(const PlanCase& c) {
        auto info = OrdinaryInfo();
        for (const auto& [key, value] : c.info)
            info[key] = value;
        return "Title: Yearly Proposal for " + FromCp1252(info["Client"]).toStdString() +
               "\nAuthor: " + FromCp1252(info["Salesrep"]).toStdString() + "\nCreator: Quillmark\n";
    }
};

TEST_F(Routes, EveryRouteGivesTheSamePageAndTheSameTable) {
    setting("Options", "RememberClient", "0");
    data.write("Categories.dat", ProfilesOfAllCases());
    open();
    for (const PlanCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string plan = work.write("plan.qmplan", PlanFileText(c));
        rememberInHome(c);

        struct Route {
            const char* name;
            QStringList arguments;
            std::string output;
        };
        const std::vector<Route> pdfRoutes = {
            {"--pdf PLAN", {S("--pdf"), at("a.pdf"), at("plan.qmplan")}, "a.pdf"},
            {"--pdf --plan PLAN", {S("--pdf"), at("b.pdf"), S("--plan"), at("plan.qmplan")}, "b.pdf"},
            {"--pdf-dir", {S("--pdf-dir"), at("batch"), at("plan.qmplan")}, "batch/plan.pdf"},
            {"--pdf, the remembered client", {S("--pdf"), at("c.pdf")}, "c.pdf"},
        };
        const std::vector<Route> csvRoutes = {
            {"--csv PLAN", {S("--csv"), at("a.csv"), at("plan.qmplan")}, "a.csv"},
            {"--csv --plan PLAN", {S("--csv"), at("b.csv"), S("--plan"), at("plan.qmplan")}, "b.csv"},
            {"--csv, the remembered client", {S("--csv"), at("c.csv")}, "c.csv"},
        };
        windowRoutes(plan, at("window.pdf"), at("mailed.pdf"), at("window.csv"));
        const std::string pagePrinted = PdfText(at("window.pdf"));
        const std::string tableExported = work.read("window.csv");
        ASSERT_NE(pagePrinted.find("Yearly Proposal for"), std::string::npos) << pagePrinted;
        EXPECT_EQ(PdfProperties(at("window.pdf")), PropertiesOf(c)) << "the window's Print to a file";
        EXPECT_EQ(PdfText(at("mailed.pdf")), pagePrinted) << "the e-mail's PDF";
        EXPECT_EQ(PdfProperties(at("mailed.pdf")), PropertiesOf(c)) << "the e-mail's PDF";

        for (const Route& route : pdfRoutes) {
            const ProgramRun run = quillmark(route.arguments);
            ASSERT_EQ(run.exitCode, 0) << route.name << ": " << run.standardError;
            EXPECT_EQ(PdfText(at(route.output)), pagePrinted) << route.name;
            EXPECT_EQ(PdfProperties(at(route.output)), PropertiesOf(c)) << route.name;
        }
        for (const Route& route : csvRoutes) {
            const ProgramRun run = quillmark(route.arguments);
            ASSERT_EQ(run.exitCode, 0) << route.name << ": " << run.standardError;
            EXPECT_EQ(work.read(route.output), tableExported) << route.name;
        }
    }
}

TEST_F(Routes, TheCommandLineNeverWritesOverWhatItReads) {
    const PlanCase& ordinary = kCases[0];
    const std::string planText = PlanFileText(ordinary);
    rememberInHome(ordinary);
    struct Case {
        const char* name;
        QStringList arguments;
        const char* kept; // the file that must stay as it was
    };
    work.write("Bloom.qmplan", planText);
    std::filesystem::create_directory(work.path() / "out");
    work.write("out/Client.pdf", planText); // a plan saved under a PDF's name
    work.write("Client.qmplan", planText);
    work.write("notes.txt", "a user's notes\n");
    const Case cases[] = {
        {"the output name forgotten", {S("--pdf"), at("Bloom.qmplan")}, "Bloom.qmplan"},
        {"the plan as its own output", {S("--pdf"), at("Bloom.qmplan"), at("Bloom.qmplan")}, "Bloom.qmplan"},
        {"a CSV over a plan", {S("--csv"), at("Bloom.qmplan")}, "Bloom.qmplan"},
        {"--plan as its own output",
         {S("--pdf"), at("Bloom.qmplan"), S("--plan"), at("Bloom.qmplan")},
         "Bloom.qmplan"},
        {"a batch over a plan with a PDF's name",
         {S("--pdf-dir"), at("out"), at("Client.qmplan")},
         "out/Client.pdf"},
        {"a PDF over a file that is no PDF", {S("--pdf"), at("notes.txt"), at("Bloom.qmplan")}, "notes.txt"},
        {"a CSV over the plan it reads",
         {S("--csv"), at("Bloom.csv"), S("--plan"), at("Bloom.csv")},
         "Bloom.csv"},
    };
    work.write("Bloom.csv", planText); // a plan with another ending
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = work.read(c.kept);
        const ProgramRun run = quillmark(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << run.standardError;
        EXPECT_NE(run.standardError, "");
        EXPECT_EQ(work.read(c.kept), before);
    }
    // A PDF is replaced by a PDF, whatever words its pages hold: a batch run again over its own
    // folder, after a client named after a section.
    work.write("out/Client.pdf", "%PDF-1.4\n% Yearly Proposal for [Info] [Profile]\n");
    const ProgramRun again = quillmark({S("--pdf-dir"), at("out"), at("Client.qmplan")});
    EXPECT_EQ(again.exitCode, 0) << again.standardError;
    EXPECT_NE(PdfText(at("out/Client.pdf")).find("Yearly Proposal for"), std::string::npos);
}

// Plans, outputs and data folders named outside code page 1252 (and in it): every command-line
// form reads and writes them by their own names, and gives the page and the table that a plan of a
// plain name gives. A plan that is not there is named as it is.
TEST_F(Routes, FilesAndFoldersOfAnyNameInAndOut) {
    const PlanCase& ordinary = kCases[0];
    work.write("plain.qmplan", PlanFileText(ordinary));
    ASSERT_EQ(quillmark({S("--pdf"), at("plain.pdf"), at("plain.qmplan")}).exitCode, 0);
    ASSERT_EQ(quillmark({S("--csv"), at("plain.csv"), at("plain.qmplan")}).exitCode, 0);
    const std::string page = PdfText(at("plain.pdf"));
    const std::string table = work.read("plain.csv");
    ASSERT_NE(page.find("Yearly Proposal for"), std::string::npos) << page;

    struct Name {
        const char* what;
        std::string folder, base; // UTF-8, as the file system names them
    };
    const Name names[] = {
        {"a letter code page 1252 lacks", "Kv\xC4\x9Btiny", "Kv\xC4\x9Btiny"},
        {"Cyrillic", "\xD0\x94\xD0\xBE\xD0\xBA\xD1\x83\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x82\xD1\x8B",
         "\xD0\x9F\xD0\xBB\xD0\xB0\xD0\xBD"},
        {"Japanese", "\xE6\x97\xA5\xE6\x9C\xAC", "\xE6\x97\xA5\xE6\x9C\xAC"},
        {"code page 1252", "Caf\xC3\xA9", "Caf\xC3\xA9"},
        {"code page 1252 bytes that are UTF-8", "\xC3\x83\xC2\xA9", "\xC3\x83\xC2\xA9"},
    };
    const std::vector<std::pair<QString, QString>> today = {{S("QUILLMARK_TODAY"), S("2026-12-13")}};
    for (const Name& n : names) {
        SCOPED_TRACE(n.what);
        const std::filesystem::path folder = work.path() / n.folder;
        std::filesystem::create_directories(folder / "home");
        const auto in = [&](const std::string& name) {
            return QString::fromStdString((folder / name).string());
        };
        const QString plan = in(n.base + ".qmplan");
        work.write(n.folder + "/" + n.base + ".qmplan", PlanFileText(ordinary));

        const ProgramRun pdf = quillmark({S("--pdf"), in(n.base + ".pdf"), plan});
        ASSERT_EQ(pdf.exitCode, 0) << pdf.standardError;
        EXPECT_EQ(PdfText(in(n.base + ".pdf")), page) << "--pdf";
        const ProgramRun batch = quillmark({S("--pdf-dir"), in(n.base + " PDFs"), plan});
        ASSERT_EQ(batch.exitCode, 0) << batch.standardError;
        EXPECT_EQ(PdfText(in(n.base + " PDFs/" + n.base + ".pdf")), page) << "--pdf-dir";
        const ProgramRun csv = quillmark({S("--csv"), in(n.base + ".csv"), S("--plan"), plan});
        ASSERT_EQ(csv.exitCode, 0) << csv.standardError;
        EXPECT_EQ(work.read(n.folder + "/" + n.base + ".csv"), table) << "--csv";
        const ProgramRun xlsx = quillmark({S("--xlsx"), in(n.base + ".xlsx"), plan});
        ASSERT_EQ(xlsx.exitCode, 0) << xlsx.standardError;
        EXPECT_GT(std::filesystem::file_size(folder / (n.base + ".xlsx")), 0u) << "--xlsx";

        // The remembered client of a data folder of that name, with a logo of such a name that is
        // gone: the line on stderr names it as it is, and the page is printed without it.
        std::string ini = PlanFileText(ordinary);
        const std::string logo = (folder / (n.base + " logo.png")).string();
        work.write(n.folder + "/home/QMK.ini",
                   ini.substr(0, ini.find("[Profile]")) +
                       "[Options]\r\nCurrency=0\r\n[Station]\r\nLogo=" + StoredFileName(logo) + "\r\n");
        work.write(n.folder + "/home/Categories.dat", ProfilesOfAllCases());
        const ProgramRun remembered =
            RunQuillmark({S("--pdf"), in("remembered.pdf")}, folder / "home", today);
        ASSERT_EQ(remembered.exitCode, 0) << remembered.standardError;
        EXPECT_EQ(PdfText(in("remembered.pdf")), page) << "the remembered client";
        EXPECT_NE(remembered.standardError.find("the logo " + logo + " is left out: the file does not exist"),
                  std::string::npos)
            << remembered.standardError;

        const ProgramRun missing = quillmark({S("--pdf"), in("gone.pdf"), in(n.base + " gone.qmplan")});
        EXPECT_EQ(missing.exitCode, 1);
        EXPECT_NE(missing.standardError.find(n.base + " gone.qmplan: there is no such file"),
                  std::string::npos)
            << missing.standardError;
    }
}

TEST_F(Routes, MistakenCommandLinesOpenNoWindow) {
    struct Case {
        QStringList arguments;
        int exitCode;
        const char* told;
    };
    const Case cases[] = {
        {{S("--bogus")}, 2, "unknown option --bogus"},
        {{S("-h")}, 2, "unknown option -h"},
        {{at("plan.qmplan"), S("--verbose")}, 2, "unknown option --verbose"},
        // Without a display (the runner removes DISPLAY), the window says so in one line.
        {{}, 1, "there is no display"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.told);
        const ProgramRun run = quillmark(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.standardError;
        EXPECT_NE(run.standardError.find(c.told), std::string::npos) << run.standardError;
        if (c.exitCode == 2)
            EXPECT_NE(run.standardError.find("Usage: quillmark"), std::string::npos);
        else
            EXPECT_EQ(std::count(run.standardError.begin(), run.standardError.end(), '\n'), 1);
    }
}

} // namespace
