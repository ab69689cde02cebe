// SPDX-License-Identifier: GPL-3.0-or-later
// Print from the real planner window: what the proposal reads back from the window's texts,
// where the page goes, and the notice when it has nowhere to go.
#include "core/dates/dates.h"
#include "core/text/dialog_text.h"
#include "tests/report/modal_answer.h"
#include "tests/report/page_capture.h"
#include "tests/report/planner_print_fixture.h"
#include "tests/report/proposal_fixture.h"
#include "ui/msgbox/message_dialog.h"
#include "ui/msgbox/message_dialog_state.h"
#include "ui/planner/plan_window.h"
#include "ui/print/print_preview.h"
#include "ui/print/proposal_print.h"

#include <QWidget>

#include <filesystem>
#include <variant>

using namespace qm;

namespace {

// Adds nothing to PlannerPrintFixture; each test below drives the real planner window through the
// fixture's open(), enter() and setting() calls.
class PrintFromPlanner : public PlannerPrintFixture {};

// Twelve month percentages as texts, January first, that the opened window is expected to hold;
// they add up to 100.0, and the largest, 11.7, is May's.
const std::array<std::string, 12> kFloristsMonths = {"6.5", "9.6", "7.7", "8.5", "11.7", "8.1",
                                                     "7.0", "7.0", "7.5", "7.9", "7.5",  "11.0"};

TEST_F(PrintFromPlanner, ReadsEveryValueFromTheWindowsTexts) {
    open();
    // The blanks around the client name are there to show that the model reads it back trimmed.
    enter(kClient, "  Rosie's Flowers  ");
    eztest::ChooseItem(kForm, kStartMonth, 1); // February
    eztest::MoveSlider(kForm, kSlider, 50);

    // Budget and rate come back in hundredths: 1200000 is the $12,000 the printed page shows, and
    // 5000 is a $50 rate. With the slider at 50 the base share is 50, opportunity keeps its 10,
    // and events take the remaining 40.
    const PlanModel in = PlannerPlan();
    EXPECT_EQ(in.client, "Rosie's Flowers");
    EXPECT_EQ(in.station, "WQMK 101.5");
    EXPECT_EQ(in.salesrep, "Pat Ortega");
    EXPECT_EQ(in.presentDay, JulianFromDate(11, 5, 2018));
    EXPECT_EQ(in.startMonth, 2);
    EXPECT_EQ(in.year(), 2018);
    EXPECT_EQ(in.budget, 1200000);
    EXPECT_EQ(in.rate, 5000);
    EXPECT_EQ(in.months, kFloristsMonths);
    EXPECT_EQ(in.basePercent(), 50);
    EXPECT_EQ(in.eventsPercent(), 40);
    EXPECT_EQ(in.opportunityPercent(), 10);
    EXPECT_EQ(in.currency, 0);
}

TEST_F(PrintFromPlanner, TheMenuAndTheToolbarPrintTheWindowsPlan) {
    open();
    enter(kSalesrep, "Dana Reyes");
    // The capture exists before either click, so it records the page each one prints; the menu and
    // the toolbar give the two pages asserted below.
    PageCapture capture;
    ASSERT_TRUE(eztest::MenuEnabled(kForm, kMenuPrint));
    eztest::ClickMenu(kForm, kMenuPrint);
    ASSERT_TRUE(eztest::ToolbarEnabled(kForm, kPrintButton));
    eztest::ClickToolbar(kForm, kPrintButton);
    ASSERT_EQ(capture.pages.size(), 2u);

    for (const PageRecord& page : capture.pages) {
        EXPECT_TRUE(FindText(page, "Yearly Proposal for Bloom & Petal"));
        EXPECT_TRUE(FindText(page, "Presented by: Dana Reyes, WQMK 101.5"));
        EXPECT_TRUE(FindText(page, "Presented: 11-05-2018"));
        EXPECT_TRUE(FindText(page, "TOTAL BUDGET: $12,000"));
        EXPECT_TRUE(FindText(page, "OPPORTUNITY BUDGET: $1,200 (10%)"));
        EXPECT_TRUE(FindText(page, "SPECIAL EVENT BUDGET: $3,000  (25%)"));
        EXPECT_TRUE(FindText(page, "YEARLY BASE BUDGET: $7,800  (65%)"));
        // The window opens with November as its start month, so column 1 is November's and column
        // 3 has wrapped into January of the next year.
        EXPECT_EQ(TextsAt(page, ColumnX(1), 7.15f), std::vector<std::string>{"NOV '18"});
        EXPECT_EQ(TextsAt(page, ColumnX(3), 7.15f), std::vector<std::string>{"JAN '19"});
        // December (11.0 %) is the second column and lies above the average line: red.
        const std::vector<PageRect> december = RectsAround(page, ColumnX(2), 0.25f);
        ASSERT_FALSE(december.empty());
        EXPECT_EQ(december.front().fill, kPageRed);
    }
    // Equal text counts on both pages show that the menu and the toolbar draw the same proposal.
    EXPECT_EQ(Texts(capture.pages[0]).size(), Texts(capture.pages[1]).size());
}

TEST_F(PrintFromPlanner, TheCurrencyAndTheMonochromeOptionReachThePage) {
    // Both settings are written before open(), so the window starts with them.
    setting("Options", "Currency", "1");
    setting("Options", "MonoChart", "1");
    open();
    const PlanModel in = PlannerPlan();
    // Only the text form follows the currency: the model keeps the same hundredths, while the
    // field shows dots between thousands and a comma before the decimals.
    EXPECT_EQ(in.currency, 1);
    EXPECT_EQ(in.budget, 1200000);
    EXPECT_EQ(EZ_GETTEXT(kForm, kBudget), "\x80"
                                          "12.000,00");

    PageCapture capture;
    eztest::ClickMenu(kForm, kMenuPrint);
    ASSERT_EQ(capture.pages.size(), 1u);
    const PageRecord& page = capture.pages.front();
    EXPECT_TRUE(FindText(page, "TOTAL BUDGET: \x80"
                               "12.000"));
    EXPECT_TRUE(FindText(page, "OPPORTUNITY BUDGET: \x80"
                               "1.200 (10%)"));
    // With the monochrome option no rectangle uses red or blue; black marks months above the
    // average line and grey marks the rest.
    for (const PageRect& rect : Rects(page)) {
        EXPECT_NE(rect.fill, kPageRed);
        EXPECT_NE(rect.fill, kPageBlue);
    }
    EXPECT_EQ(RectsAround(page, ColumnX(2), 0.25f).front().fill, kPageBlack); // December, above the line
    EXPECT_EQ(RectsAround(page, ColumnX(1), 0.25f).front().fill, kPageGrey);  // November, below it
}

TEST_F(PrintFromPlanner, APageWithNowhereToGoIsToldAsAPrinterError) {
    open();
    // An empty sink leaves the page nowhere to go, and the print command reports that as a printer
    // error.
    SetPageSink({});
    MessageDialogState shown;
    bool asked = false;
    // The handler copies the dialog's state and then unloads the dialog form, so the modal dialog
    // ends and ClickMenu can return.
    eztest::OnModal(kMessageDialogForm, [&] {
        asked = true;
        shown = MessageDialog();
        EZ_UNLOADFORM(kMessageDialogForm);
    });
    eztest::ClickMenu(kForm, kMenuPrint);
    ASSERT_TRUE(asked);
    EXPECT_EQ(shown.title, "Printer Error");
    EXPECT_EQ(shown.text1, "Unable to initialize the document");
    EXPECT_EQ(shown.text2, "One of the required helper programs may be missing");
    EXPECT_TRUE(eztest::FormExists(kForm)); // the planner stays as it was
}

TEST_F(PrintFromPlanner, TheStationsDetailsReachThePageAndALogoThatCannotBeReadIsToldAndLeftOut) {
    // A folder that carries a file's name makes the logo path exist while not being readable as an
    // image.
    const std::string folder = data.file("logo.png");
    std::filesystem::create_directory(folder);
    setting("Station", "Logo", folder);
    // The braces in the station name must reach the page unchanged, beside the rep's e-mail.
    setting("Station", "Name", "WQMK {101.5}");
    setting("Station", "RepEmail", "pat@wqmk.example");
    open();
    PageCapture capture;
    MessageDialogState shown;
    eztest::OnModal(kMessageDialogForm, [&] {
        shown = MessageDialog();
        EZ_UNLOADFORM(kMessageDialogForm);
    });
    eztest::ClickMenu(kForm, kMenuPrint);
    EXPECT_EQ(shown.title, "Logo Left Out");
    // The dialog's second text is markup, so the path is looked for in its MarkupLiteral form.
    EXPECT_NE(shown.text2.find(MarkupLiteral(folder)), std::string::npos) << shown.text2;
    EXPECT_NE(shown.text2.find("it is a folder, not a file"), std::string::npos) << shown.text2;
    ASSERT_EQ(capture.pages.size(), 1u) << "the page is printed without the logo";
    EXPECT_TRUE(FindText(capture.pages[0], "WQMK {101.5} \xB7 pat@wqmk.example"));
    // No operation on the page may be an image, since the logo was left out.
    for (const PageOperation& operation : capture.pages[0].operations)
        EXPECT_FALSE(std::holds_alternative<PageImage>(operation));
}

TEST_F(PrintFromPlanner, ThePreviewOpensModalOverThePlanner) {
    open();
    // With ShowPrintPreview as the sink, the page goes to a preview window instead of a capture.
    SetPageSink(ShowPrintPreview);
    bool shown = false;
    // The handler runs while the preview is modal; accept() closes it, so ClickMenu returns and
    // shown can be checked.
    WhenModal<PrintPreviewWindow>([&](PrintPreviewWindow* preview) {
        shown = true;
        EXPECT_EQ(preview->window()->parentWidget(), eztest::Window(kForm));
        EXPECT_TRUE(preview->isModal());
        EXPECT_EQ(preview->fit(), PrintPreviewWindow::Fit::Page) << "opens showing the whole page";
        preview->accept();
    });
    eztest::ClickMenu(kForm, kMenuPrint);
    EXPECT_TRUE(shown);
}

} // namespace
