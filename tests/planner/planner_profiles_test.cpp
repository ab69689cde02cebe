// SPDX-License-Identifier: GPL-3.0-or-later
// Rebuilding the Business Profiles from the planner's menu, and the date pickers' day numbers.
#include "tests/planner/planner_fixture.h"

#include "core/dates/dates.h"
#include "core/dates/today.h"
#include "ui/msgbox/message_dialog.h"
#include "ui/planner/date_pickers.h"

#include <QComboBox>
#include <filesystem>

using namespace qm;

namespace {

// Button ids given to eztest::Click on the message dialog. Yes and OK share 11, so the same click
// answers a Yes/No question and a notice that has only OK.
constexpr int32_t kYesButton = 11, kNoButton = 12, kOkButton = 11;

// Fixture for the Categories.dat tests. titles gathers the title of every dialog answered through
// answer(), in the order the dialogs came, so a test can check which dialogs appeared and that no
// others did.
class PlannerProfiles : public PlannerFixture {
  protected:
    std::vector<std::string> titles; // of the message dialogs shown, in order

    // Answers the next message dialog with a button, remembering its title.
    void answer(int32_t button) {
        // The title (text 0 of the dialog form) is read before the click, while the dialog is
        // still up. Tests register one answer per dialog they expect, in the order the dialogs
        // come.
        eztest::OnModal(kMessageDialogForm, [this, button] {
            titles.push_back(EZ_GETTEXT(kMessageDialogForm, 0));
            eztest::Click(kMessageDialogForm, button);
        });
    }

    // Appends one profile row to the file the first open() wrote: the quoted name on one line,
    // then twelve monthly values, with every line ended by CR LF. The window sees the row only
    // after it reads the file again.
    void addCustomProfile() {
        std::string file = data.read("Categories.dat");
        file += "\"Zoo Shops\"\r\n";
        for (int i = 0; i < 12; ++i)
            file += "8.3\r\n";
        data.write("Categories.dat", file);
    }
};

// The first open() writes Categories.dat. Reset and Install restart the dispatch, so the second
// open() reads the file with Zoo Shops in it. Yes answers the rebuild question and OK answers the
// completion notice. Afterwards the selection falls back to None at index 0, and the row is gone
// from both the list and the file.
TEST_F(PlannerProfiles, RebuildAfterYesRemovesAddedProfiles) {
    open();
    eztest::Reset();
    addCustomProfile();
    eztest::Install(EventDispatch, DesignDispatch);
    open();
    ASSERT_GE(EZ_FINDNEXT(kForm, kProfile, "Zoo Shops", 0), 0);
    chooseProfile("Zoo Shops");
    answer(kYesButton);
    answer(kOkButton);
    eztest::ClickMenu(kForm, kMenuRebuild);
    EXPECT_EQ(titles, (std::vector<std::string>{"Rebuild All Business Profiles", "Operation Complete"}));
    EXPECT_EQ(EZ_FINDNEXT(kForm, kProfile, "Zoo Shops", 0), -1);
    EXPECT_EQ(text(kProfile), "None");
    EXPECT_EQ(Plan().ProfileIndex, 0);
    EXPECT_EQ(data.read("Categories.dat").find("Zoo Shops"), std::string::npos);
}

// No is the only dialog answered. No completion notice follows, and the file stays byte for byte
// as it was before the window opened.
TEST_F(PlannerProfiles, RebuildAfterNoChangesNothing) {
    open();
    eztest::Reset();
    addCustomProfile();
    const std::string before = data.read("Categories.dat");
    eztest::Install(EventDispatch, DesignDispatch);
    open();
    answer(kNoButton);
    eztest::ClickMenu(kForm, kMenuRebuild);
    EXPECT_EQ(titles, (std::vector<std::string>{"Rebuild All Business Profiles"}));
    EXPECT_GE(EZ_FINDNEXT(kForm, kProfile, "Zoo Shops", 0), 0);
    EXPECT_EQ(data.read("Categories.dat"), before);
}

// With a folder in the file's place, the rebuild cannot be saved. The second notice is the failure
// one, and both the combo box and the in-memory table from Profiles() still hold Zoo Shops.
TEST_F(PlannerProfiles, ARebuildThatCannotBeSavedTellsTheUserAndKeepsTheProfiles) {
    open();
    eztest::Reset();
    addCustomProfile();
    eztest::Install(EventDispatch, DesignDispatch);
    open();
    // The file cannot be replaced: a folder stands where the temporary file would be written.
    std::filesystem::remove(data.path() / "Categories.dat");
    std::filesystem::create_directory(data.path() / "Categories.dat");
    answer(kYesButton);
    answer(kOkButton);
    eztest::ClickMenu(kForm, kMenuRebuild);
    EXPECT_EQ(titles,
              (std::vector<std::string>{"Rebuild All Business Profiles", "Business Profiles Not Saved"}));
    EXPECT_GE(EZ_FINDNEXT(kForm, kProfile, "Zoo Shops", 0), 0);
    EXPECT_GE(FindProfileIgnoringCase(Profiles(), "Zoo Shops"), 0);
}

TEST_F(PlannerProfiles, ProfilesThatCannotBeKeptAtTheFirstStartAreToldAndTheBuiltInOnesServe) {
    // Categories.dat is missing, and where it would be written there is no folder: a link that
    // leads nowhere.
    std::filesystem::create_symlink("missing/Categories.dat", data.path() / "Categories.dat");
    // OK answers the failure notice that open() itself raises while it reads the profiles.
    answer(kOkButton);
    open();
    EXPECT_EQ(titles, (std::vector<std::string>{"Business Profiles Not Saved"}));
    // Index 41 is the last of 42 items: None at 0, then the 41 built-in rows counted at the end of
    // the next test.
    EXPECT_EQ(EZ_FINDNEXT(kForm, kProfile, "Women's Wear Stores", 0), 41); // the built-in table, last row
    EXPECT_TRUE(std::filesystem::is_symlink(data.path() / "Categories.dat")) << "left as it was";
}

TEST_F(PlannerProfiles, AFirstStartWritesTheBuiltInProfilesWithoutANotice) {
    open();
    EXPECT_TRUE(titles.empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(data.path() / "Categories.dat"));
}

// The profile list shows one item a row in use, whatever the names hold.
TEST_F(PlannerProfiles, TheListHasOneItemForEachProfileInUse) {
    // Builds one profile row with twelve zero values; the caller supplies the name with its
    // quotes.
    const auto row = [](const std::string& name) {
        std::string text = name + "\r\n";
        for (int m = 0; m < 12; ++m)
            text += "0\r\n";
        return text;
    };
    struct Case {
        const char* name;
        std::string file;
        std::vector<std::string> items;
    };
    const Case cases[] = {
        {"only None", row("\"None\""), {"None"}},
        {"a bar and a comma",
         row("\"None\"") + row("\"Bar|Grill\"") + row("\"Shops, Inc.\""),
         {"None", "Bar|Grill", "Shops, Inc."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes its own file before open(). The form is unloaded and events settled
        // after each case, so the next open() reads the next file anew.
        data.write("Categories.dat", c.file);
        open();
        auto* list = qobject_cast<QComboBox*>(eztest::Widget(kForm, kProfile));
        ASSERT_NE(list, nullptr);
        std::vector<std::string> items;
        for (int i = 0; i < list->count(); ++i)
            items.push_back(list->itemText(i).toStdString());
        EXPECT_EQ(items, c.items);
        EZ_UNLOADFORM(kForm);
        eztest::Settle();
    }
    // With no file at all, the built-in table serves, giving 42 items.
    std::filesystem::remove(data.path() / "Categories.dat");
    open();
    EXPECT_EQ(qobject_cast<QComboBox*>(eztest::Widget(kForm, kProfile))->count(), 42)
        << "None and 41 categories";
}

TEST_F(PlannerProfiles, DatePickersAreReadAndSetAsDayNumbers) {
    // Today is fixed so that SETDT with 0 can be checked. The 0 sets the picker to today, which
    // reads back as that day's number and shows as that date. The real today is restored at the
    // end.
    SetTodayForTesting(CivilDate{2018, 10, 16});
    open();
    SETDT(kForm, kDate, 0);
    EXPECT_EQ(GETDT(kForm, kDate), 2458408);
    EXPECT_EQ(text(kDate), "10/16/2018");
    // The year picker keeps the whole day number it is set to and shows only its year.
    SETDT(kForm, kYear, JulianFromDate(2, 29, 2020));
    EXPECT_EQ(GETDT(kForm, kYear), JulianFromDate(2, 29, 2020));
    EXPECT_EQ(text(kYear), "2020");
    SetTodayForTesting(std::nullopt);
}

// With the MDY order, a day field of 00 gives 0 and one Invalid Date notice. The valid text then
// gives its day number without a second notice.
TEST_F(PlannerProfiles, AnInvalidDateTextIsReportedAndGivesZero) {
    open();
    answer(kOkButton);
    std::string order = "MDY";
    EXPECT_EQ(Date2JulianDate("10-00-2018", order), 0); // a zero field
    EXPECT_EQ(titles, (std::vector<std::string>{"Invalid Date"}));
    EXPECT_EQ(Date2JulianDate("10-16-2018", order), 2458408);
    EXPECT_EQ(titles.size(), 1U);
}

} // namespace
