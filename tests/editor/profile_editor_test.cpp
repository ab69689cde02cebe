// SPDX-License-Identifier: GPL-3.0-or-later
// The Business Profile editor over the real planner: what it offers for the chosen profile, the
// three actions and what they leave in Categories.dat and on the planner, the refusals, and a
// save that fails.
#include "tests/editor/editor_session.h"

#include "core/plan/number_text.h"
#include "ui/help/help.h"
#include "ui/help/help_browser.h"
#include "ui/help/help_topics.h"
#include "ui/help/help_viewer.h"

#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <filesystem>

using namespace qm;
using namespace editor;

namespace {

// Florists' row in the default store; tests change its months by this index and expect the
// planner's ProfileIndex to equal it after Update.
constexpr int kFloristsRow = 22;

// Builds on EditorSession and keeps the default store in memory, from which each test derives the
// Categories.dat text it expects.
class ProfileEditor : public EditorSession {
  protected:
    ProfileStore defaults;
    void SetUp() override {
        EditorSession::SetUp();
        // Filled from the reset defaults rather than read from disk, so the expected text does not
        // depend on what a test has already written.
        ResetToDefaultProfiles(defaults);
    }
    // Months that total 100 with "None" chosen, so that Edit is offered.
    static void typeMonthsOfAHundred() {
        // Month 1 alone at 100 gives a total of 100.0, which with None chosen is enough for Edit
        // to be offered.
        enter(MonthField(1), "100");
        ASSERT_EQ(text(kTotal), "100.0");
    }
};

// None can be neither updated nor deleted, so only Save as new is usable, and OK stays disabled
// until the name box holds something other than blanks.
TEST_F(ProfileEditor, WithNoneOnlySaveAsNewCanBeUsedAndOkWaitsForAName) {
    open();
    typeMonthsOfAHundred();
    // Taken before the editor opens; Cancel must leave the file byte for byte as it was.
    const std::string fileBefore = data.read("Categories.dat");
    edit([] {
        EXPECT_EQ(EZ_GETTEXT(kEditor, 0), "Edit Business Profile");
        EXPECT_EQ(editorText(kNameLabel), "");
        EXPECT_FALSE(enabled(kUpdateRadio));
        EXPECT_FALSE(enabled(kDeleteRadio));
        EXPECT_TRUE(checked(kSaveNewRadio));
        EXPECT_FALSE(enabled(kOkButton));
        typeName("  ");
        EXPECT_FALSE(enabled(kOkButton)) << "blanks are no name";
        typeName("Bakeries");
        EXPECT_TRUE(enabled(kOkButton));
        // Emptying the box, typing one letter and erasing it checks that OK is re-judged after
        // each keystroke, not only after a whole name is set.
        typeName("");
        eztest::Type(kEditor, kNameBox, "x");
        eztest::Key(kEditor, kNameBox, Qt::Key_Backspace);
        EXPECT_FALSE(enabled(kOkButton));
        click(kCancelButton);
    });
    EXPECT_FALSE(editorLeftOpen);
    EXPECT_EQ(data.read("Categories.dat"), fileBefore);
}

TEST_F(ProfileEditor, WithAProfileItsNameIsShownAndUpdateIsChosen) {
    open();
    choose(kProfile, "Florists");
    edit([] {
        EXPECT_EQ(editorText(kNameLabel), "Florists");
        EXPECT_TRUE(checked(kUpdateRadio));
        EXPECT_FALSE(checked(kSaveNewRadio));
        EXPECT_FALSE(checked(kDeleteRadio));
        // Every action and button is usable once a real profile is chosen, Help included.
        for (int32_t id :
             {kUpdateRadio, kSaveNewRadio, kDeleteRadio, kOkButton, kCancelButton, editor::kHelpButton})
            EXPECT_TRUE(enabled(id)) << id;
        // The three actions are one group: choosing one turns the others off.
        click(kDeleteRadio);
        EXPECT_FALSE(checked(kUpdateRadio));
        click(kSaveNewRadio);
        EXPECT_FALSE(checked(kDeleteRadio));
        // Switching to Save as new with an empty name box disables OK again, and going back to
        // Update enables it, since Update needs no name.
        EXPECT_FALSE(enabled(kOkButton)) << "Save as new without a name";
        click(kUpdateRadio);
        EXPECT_TRUE(enabled(kOkButton));
        click(kCancelButton);
    });
}

// Months 2 and 3 set to 10.6 and 6.7 keep the total at 100.0, so Update may save; the expected
// file is the defaults with only those two Florists values changed.
TEST_F(ProfileEditor, UpdateKeepsTheRowsPlaceAndRewritesTheFile) {
    open();
    choose(kProfile, "Florists");
    enter(MonthField(2), "10.6");
    enter(MonthField(3), "6.7");
    ASSERT_EQ(text(kTotal), "100.0");
    edit([] { click(kOkButton); });
    EXPECT_FALSE(editorLeftOpen);

    ProfileStore expected = defaults;
    // percentages is zero-based, so index 1 is month 2 and index 2 is month 3.
    expected.rows[kFloristsRow].percentages[1] = 10.6F;
    expected.rows[kFloristsRow].percentages[2] = 6.7F;
    EXPECT_EQ(data.read("Categories.dat"), ProfileFileText(expected));

    // After Update the planner still shows Florists at its old row with the edited months, and
    // Edit stays offered.
    EXPECT_EQ(text(kProfile), "Florists");
    EXPECT_EQ(Plan().ProfileIndex, kFloristsRow);
    EXPECT_EQ(text(MonthField(2)), "10.6");
    EXPECT_EQ(text(MonthField(3)), "6.7");
    EXPECT_EQ(text(kTotal), "100.0");
    EXPECT_TRUE(offered(kMenuEdit, kEditButton));
}

TEST_F(ProfileEditor, SaveAsNewSortsByBytesAndSelectsTheNewProfile) {
    open();
    choose(kProfile, "Beer");
    // "Bakeries" goes between "Auto Repairs" and "Beer"; "apple stores" (small a) after every
    // name that begins with a capital.
    const std::pair<const char*, int> cases[] = {{"  Bakeries ", 8}, {"apple stores", 43}};
    for (const auto& [typed, row] : cases) {
        SCOPED_TRACE(typed);
        edit([typed = typed] {
            click(kSaveNewRadio);
            typeName(typed);
            click(kOkButton);
        });
        EXPECT_FALSE(editorLeftOpen);
        const std::string name = TrimText(typed);
        const ProfileStore onDisk = fileProfiles();
        EXPECT_EQ(onDisk.rows[static_cast<size_t>(row)].name, name);
        // A new profile takes the months shown on the planner, which are Beer's; Beer was row 8 in
        // the defaults before Bakeries pushed it to row 9.
        EXPECT_EQ(onDisk.rows[static_cast<size_t>(row)].percentages, defaults.rows[8].percentages)
            << "Beer's months";
        EXPECT_EQ(text(kProfile), name);
        EXPECT_EQ(Plan().ProfileIndex, row);
        // The profile list's selection index must match the new row as well as the displayed text.
        EXPECT_EQ(EZ_GETATTR(kForm, kProfile, "ISel"), row);
        // January reads 7.5 again because the selected new profile carries Beer's months.
        EXPECT_EQ(text(MonthField(1)), "7.5");
    }
    const std::vector<std::string> names = fileNames();
    // The defaults' 42 names plus the two added make 44, with None kept first.
    ASSERT_EQ(names.size(), 44U);
    EXPECT_EQ(names[0], "None");
    EXPECT_EQ(names[9], "Beer");
    EXPECT_EQ(names[42], "Women's Wear Stores");
    // The check starts after None because only the rows after it are kept in byte order.
    EXPECT_TRUE(std::is_sorted(names.begin() + 1, names.end()));
}

// A name matching a stored one in any letter case is a duplicate; the message quotes the name as
// trimmed, not the stored spelling, so "  FLORISTS " is reported as "FLORISTS".
TEST_F(ProfileEditor, DuplicateNamesAreRefusedAndTheEditorStaysOpen) {
    const std::pair<const char*, const char*> cases[] = {
        {"beer", "beer"},
        {"  FLORISTS ", "FLORISTS"},
        {"none", "none"},
        {"Women's WEAR Stores", "Women's WEAR Stores"},
    };
    open();
    typeMonthsOfAHundred();
    const std::string fileBefore = data.read("Categories.dat");
    // Queues one answer per case, so each duplicate-name message is closed with button 1.
    for (size_t i = 0; i < std::size(cases); ++i)
        answerNextDialog(1);
    edit([&] {
        for (const auto& [typed, name] : cases) {
            SCOPED_TRACE(typed);
            typeName(typed);
            click(kOkButton);
            EXPECT_TRUE(eztest::FormExists(kEditor));
            // Focus returns to the name box after each refusal, ready for the name to be retyped.
            EXPECT_EQ(EZ_GETFOCUSID(), kNameBox);
        }
        click(kCancelButton);
    });
    ASSERT_EQ(asked.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].first);
        EXPECT_EQ(asked[i].title, "Duplicate Category Name");
        EXPECT_EQ(asked[i].text1, std::string("There is already a category on file with the name \"") +
                                      cases[i].second + "\".{f10}");
        EXPECT_EQ(asked[i].text2, "Please enter a unique name for this category.{f6}");
    }
    EXPECT_EQ(data.read("Categories.dat"), fileBefore);
    EXPECT_EQ(text(kProfile), "None");
    EXPECT_EQ(EZ_FINDNEXT(kForm, kProfile, "beer", 9), -1) << "one Beer only";
}

TEST_F(ProfileEditor, ABlankNameIsRefused) {
    // Blanks alone never enable OK, and the name box loses them when it is left; a blank name
    // that reaches OK all the same is refused.
    open();
    typeMonthsOfAHundred();
    const std::string fileBefore = data.read("Categories.dat");
    answerNextDialog(1);
    int32_t result = -1;
    edit([&result] {
        // Setting the text directly bypasses the typing that would keep OK disabled, and
        // ApplyProfileEdit is then called as OK would call it.
        EZ_SETTEXT(kEditor, kNameBox, " \t ");
        result = ApplyProfileEdit();
        EXPECT_EQ(EZ_GETFOCUSID(), kNameBox);
        click(kCancelButton);
    });
    // A refused apply returns 0, writes nothing and leaves the editor open.
    EXPECT_EQ(result, 0);
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_EQ(asked[0].title, "No Category Name");
    EXPECT_EQ(asked[0].text1, "Blank category names are not permitted.{f10}");
    EXPECT_EQ(asked[0].text2, "Please enter a name, then click Save.{f6}");
    EXPECT_EQ(data.read("Categories.dat"), fileBefore);
}

TEST_F(ProfileEditor, DeletingRowFiveMovesTheRestUpAndSelectsNone) {
    open();
    choose(kProfile, "Auto Dealers (used)");
    ASSERT_EQ(Plan().ProfileIndex, 5);
    answerNextDialog(1);
    edit([] {
        click(kDeleteRadio);
        click(kOkButton);
    });
    EXPECT_FALSE(editorLeftOpen);
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_EQ(asked[0].title, "Delete This Profile?");
    EXPECT_EQ(asked[0].text1, "Delete the profile \"Auto Dealers (used)\"?{f10}");
    EXPECT_EQ(asked[0].text2, "(This action cannot be reversed){f6}");
    EXPECT_EQ(asked[0].buttons, "*{G,f7}|&Yes|&No");
    // The question offers Yes and No with Yes as default button 0; the single queued answer of 1
    // lets the delete go ahead.
    EXPECT_EQ(asked[0].defaultButton, 0);

    ProfileStore expected = defaults;
    // RemoveProfile moves every later row up by one, so Auto Parts Stores goes from row 6 to row 5
    // and the 42 rows in use, None included, become 41.
    RemoveProfile(expected, 5);
    const ProfileStore onDisk = fileProfiles();
    EXPECT_EQ(ProfileFileText(onDisk), ProfileFileText(expected));
    EXPECT_EQ(onDisk.rows[5].name, "Auto Parts Stores");
    EXPECT_EQ(onDisk.rows[5].percentages, defaults.rows[6].percentages);
    EXPECT_EQ(ProfilesInUse(onDisk), 41);

    EXPECT_EQ(text(kProfile), "None");
    EXPECT_EQ(Plan().ProfileIndex, 0);
    EXPECT_EQ(EZ_FINDNEXT(kForm, kProfile, "Auto Dealers (used)", 0), -1);
    // Women's Wear Stores, the last of the defaults at row 41, moves up to 40.
    EXPECT_EQ(EZ_FINDNEXT(kForm, kProfile, "Women's Wear Stores", 0), 40);
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(text(MonthField(m)), "0.0") << m;
    EXPECT_EQ(text(kTotal), "0.0");
    // With None selected and every month 0.0 the total is not 100, so Edit is withheld.
    EXPECT_TRUE(withheld(kMenuEdit, kEditButton));
}

TEST_F(ProfileEditor, NoToTheDeleteQuestionKeepsTheEditorOpenAndCancelSavesNothing) {
    open();
    choose(kProfile, "Florists");
    const std::string fileBefore = data.read("Categories.dat");
    // Answer 2 is No to the first delete question; kDismiss closes the second without pressing any
    // button.
    answerNextDialog(2);
    answerNextDialog(kDismiss);
    edit([] {
        click(kDeleteRadio);
        click(kOkButton);
        EXPECT_TRUE(eztest::FormExists(kEditor)) << "after No";
        click(kOkButton);
        EXPECT_TRUE(eztest::FormExists(kEditor)) << "after closing the question";
        // A name typed for a new profile, then Cancel.
        click(kSaveNewRadio);
        typeName("Garden Centers");
        click(kCancelButton);
    });
    EXPECT_FALSE(editorLeftOpen);
    EXPECT_EQ(asked.size(), 2U);
    EXPECT_EQ(data.read("Categories.dat"), fileBefore);
    // Cancel after a name was typed adds it neither to the planner's list nor to the store in
    // memory.
    EXPECT_EQ(EZ_FINDNEXT(kForm, kProfile, "Garden Centers", 0), -1);
    EXPECT_EQ(FindProfileIgnoringCase(Profiles(), "Garden Centers"), -1);
    EXPECT_EQ(text(kProfile), "Florists");
    EXPECT_EQ(Plan().ProfileIndex, kFloristsRow);
}

// Closing from the frame acts as Cancel even with Delete chosen.
TEST_F(ProfileEditor, ClosingTheEditorFromItsFrameChangesNothing) {
    open();
    choose(kProfile, "Florists");
    const std::string fileBefore = data.read("Categories.dat");
    edit([] {
        click(kDeleteRadio);
        eztest::CloseBox(kEditor);
    });
    EXPECT_FALSE(editorLeftOpen);
    EXPECT_EQ(data.read("Categories.dat"), fileBefore);
    EXPECT_EQ(text(kProfile), "Florists");
}

TEST_F(ProfileEditor, NamesWithQuotesAndCommasAreStoredAndReadBackUnchanged) {
    const char* const names[] = {"Joe's \"Best\" Bait", "\"Quoted\"", "Tackle, Bait & Boats"};
    open();
    choose(kProfile, "Florists");
    for (const char* name : names) {
        SCOPED_TRACE(name);
        edit([name] {
            click(kSaveNewRadio);
            typeName(name);
            click(kOkButton);
        });
        EXPECT_EQ(text(kProfile), name);
        EXPECT_EQ(FindProfileIgnoringCase(fileProfiles(), name), Plan().ProfileIndex);
    }
    // On disk a name is enclosed in quotes with each inner quote doubled and the line ended by CR
    // LF.
    EXPECT_NE(data.read("Categories.dat").find("\"Joe's \"\"Best\"\" Bait\"\r\n"), std::string::npos);

    // And the planner lists them so after a restart (the plan on the window, kept nowhere, is let go).
    answerNextDialog(2);
    closeByCloseBox();
    open();
    for (const char* name : names) {
        const int32_t index = EZ_FINDNEXT(kForm, kProfile, name, 0);
        ASSERT_GE(index, 0) << name;
        eztest::ChooseItem(kForm, kProfile, index);
        EXPECT_EQ(text(kProfile), name);
        // Every new name was saved from Florists' months, so each reads December's 11.0 after
        // reopening.
        EXPECT_EQ(text(MonthField(12)), "11.0") << "Florists' December";
    }
}

TEST_F(ProfileEditor, ANameWithABarIsShownAsTypedOnOneLine) {
    open();
    choose(kProfile, "Florists");
    edit([] {
        click(kSaveNewRadio);
        typeName("Bait | Tackle");
        click(kOkButton);
    });
    EXPECT_EQ(text(kProfile), "Bait | Tackle");
    edit([] {
        // The name label is read as a Qt label to check the bar was not taken as a line break.
        const auto* label = qobject_cast<QLabel*>(eztest::Widget(kEditor, kNameLabel));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QStringLiteral("Bait | Tackle")) << "not split onto two lines";
        click(kCancelButton);
    });
}

TEST_F(ProfileEditor, AFullStoreRefusesANewProfileAndStillDeletes) {
    // "None" and 500 profiles: every row is in use.
    ProfileStore full;
    full.rows[0].name = "None";
    for (int row = 1; row < kProfileRows; ++row) {
        auto& profile = full.rows[static_cast<size_t>(row)];
        // The zero padding makes byte order match number order, so "Profile 001" to "Profile 500"
        // keep rows 1 to 500 after sorting.
        profile.name = "Profile " + FormatNumber(row, "000");
        // Eleven months of 8 plus 12 in December make each profile total 100.
        profile.percentages.fill(8.0F);
        profile.percentages[11] = 12.0F;
    }
    // Written before open so that the planner starts with every row in use.
    data.write("Categories.dat", ProfileFileText(full));
    open();
    choose(kProfile, "Profile 250");
    answerNextDialog(1); // the maximum reached
    answerNextDialog(1); // yes, delete
    edit([] {
        click(kSaveNewRadio);
        typeName("Zebra Stores");
        click(kOkButton);
        // The refusal keeps the editor open, so the same session can go on to Delete.
        EXPECT_TRUE(eztest::FormExists(kEditor));
        click(kDeleteRadio);
        click(kOkButton);
    });
    EXPECT_FALSE(editorLeftOpen);
    ASSERT_EQ(asked.size(), 2U);
    EXPECT_EQ(asked[0].title, "Unable To Add New Category");
    EXPECT_EQ(asked[0].text1, "You have reached the maximum of 500 categories.{f10}");
    EXPECT_EQ(asked[0].text2, "");

    const ProfileStore onDisk = fileProfiles();
    EXPECT_EQ(ProfilesInUse(onDisk), 500);
    // Deleting Profile 250 moves each later row up, leaving row 500 empty for a new profile.
    EXPECT_EQ(onDisk.rows[250].name, "Profile 251");
    EXPECT_EQ(onDisk.rows[499].name, "Profile 500");
    EXPECT_EQ(FindProfileIgnoringCase(onDisk, "Zebra Stores"), -1);
    EXPECT_EQ(FindProfileIgnoringCase(Profiles(), "Profile 250"), -1);
    EXPECT_EQ(Profiles().rows[500].name, "");

    // The freed row takes a new profile.
    choose(kProfile, "Profile 001");
    edit([] {
        click(kSaveNewRadio);
        typeName("Zebra Stores");
        click(kOkButton);
    });
    // Zebra Stores sorts after every "Profile" name, so it fills the freed last row and becomes
    // the planner's selection there.
    EXPECT_EQ(fileProfiles().rows[500].name, "Zebra Stores");
    EXPECT_EQ(Plan().ProfileIndex, 500);
}

TEST_F(ProfileEditor, ASaveThatFailsKeepsTheEditorOpenAndTheStoreAsOnDisk) {
    open();
    choose(kProfile, "Florists");
    enter(MonthField(2), "10.6");
    enter(MonthField(3), "6.7");
    const std::string storeBefore = ProfileFileText(Profiles());
    // Categories.dat cannot be replaced while a folder stands in its place.
    const auto file = data.path() / "Categories.dat";
    // A folder with the file's name makes every attempt to write Categories.dat fail.
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);

    // All four queued answers are button 1, so their order need not match the dialogs asked:
    // failures on Update and Save as new, the delete question, then the failure on Delete.
    for (int i = 0; i < 3; ++i)
        answerNextDialog(1); // "Business Profiles Not Saved"
    answerNextDialog(1);     // yes, delete
    edit([&] {
        click(kOkButton); // Update
        EXPECT_TRUE(eztest::FormExists(kEditor)) << "Update";
        // A failed save must leave the profiles in memory as they were, not only the file.
        EXPECT_EQ(ProfileFileText(Profiles()), storeBefore) << "Update";
        click(kSaveNewRadio);
        typeName("Garden Centers");
        click(kOkButton);
        EXPECT_TRUE(eztest::FormExists(kEditor)) << "Save as new";
        EXPECT_EQ(ProfileFileText(Profiles()), storeBefore) << "Save as new";
        click(kDeleteRadio);
        click(kOkButton);
        EXPECT_TRUE(eztest::FormExists(kEditor)) << "Delete";
        EXPECT_EQ(ProfileFileText(Profiles()), storeBefore) << "Delete";

        // Once the file can be written again, the same action goes through.
        std::filesystem::remove(file);
        click(kSaveNewRadio);
        // The name box still holds Garden Centers, so Save as new goes through with that name and
        // the months entered on the planner.
        click(kOkButton);
    });
    EXPECT_FALSE(editorLeftOpen);
    ASSERT_EQ(asked.size(), 4U);
    for (int i : {0, 1, 3})
        EXPECT_EQ(asked[static_cast<size_t>(i)].title, "Business Profiles Not Saved") << i;
    EXPECT_EQ(asked[2].title, "Delete This Profile?");

    ProfileStore expected = defaults;
    BusinessProfile added = defaults.rows[kFloristsRow];
    added.name = "Garden Centers";
    added.percentages[1] = 10.6F;
    added.percentages[2] = 6.7F;
    // Row 42 is the first unused one after the defaults' 42 rows; SortProfiles then moves Garden
    // Centers to its byte-ordered place.
    expected.rows[42] = added;
    SortProfiles(expected);
    EXPECT_EQ(data.read("Categories.dat"), ProfileFileText(expected));
    EXPECT_EQ(text(kProfile), "Garden Centers");
}

TEST_F(ProfileEditor, TheNameBoxMovesOnWithEnterAndIsTrimmedWhenLeft) {
    open();
    typeMonthsOfAHundred();
    edit([] {
        eztest::Focus(kEditor, kNameBox);
        eztest::Type(kEditor, kNameBox, "  Bakeries  ");
        eztest::Key(kEditor, kNameBox, Qt::Key_Return);
        EXPECT_TRUE(eztest::FormExists(kEditor));
        // Enter moves focus out of the name box without pressing OK, and leaving the box trims its
        // text.
        EXPECT_NE(EZ_GETFOCUSID(), kNameBox);
        EXPECT_EQ(editorText(kNameBox), "Bakeries");
        click(kCancelButton);
    });
}

TEST_F(ProfileEditor, WithSetSelTheCaretGoesAfterTheNameInsteadOfSelectingIt) {
    for (const char* setSel : {"0", "1"}) {
        SCOPED_TRACE(setSel);
        setting("Options", "SetSel", setSel);
        open();
        typeMonthsOfAHundred();
        std::string selected = "?";
        edit([&selected] {
            typeName("Bakeries");
            eztest::Focus(kEditor, kOkButton);
            // A Tab focus change normally selects a line edit's whole text; with SetSel at 1 the
            // editor puts the caret after the name instead.
            eztest::Focus(kEditor, kNameBox, Qt::TabFocusReason); // Tab selects the whole text
            selected =
                qobject_cast<QLineEdit*>(eztest::Widget(kEditor, kNameBox))->selectedText().toStdString();
            click(kCancelButton);
        });
        EXPECT_EQ(selected, std::string(setSel) == "1" ? "" : "Bakeries");
        // The windows are reset so the next SetSel value is read on the next open.
        resetWindows();
    }
}

TEST_F(ProfileEditor, F1AndHelpOpenTheEditorsHelpPage) {
    // Help pages are read from the source tree that QUILLMARK_SOURCE_DIR points to.
    SetHelpFolder(qEnvironmentVariable("QUILLMARK_SOURCE_DIR").toStdString() + "/assets/Help/");
    const std::string editorPage = HelpPageForContext(editor::kHelpTopic);
    ASSERT_FALSE(editorPage.empty());
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"F1", [] { eztest::PressShortcut(kEditor, QKeySequence(Qt::Key_F1)); }},
        {"Help", [] { click(editor::kHelpButton); }},
    };
    open();
    choose(kProfile, "Florists");
    for (const auto& [way, press] : ways) {
        SCOPED_TRACE(way);
        std::string shown;
        edit([&shown, press = press] {
            int32_t contents = kHelpShowContents, none = 0;
            // Showing the contents page first means the check below sees the page that F1 or Help
            // opened, not an earlier one.
            GETHELP(contents, none); // another page first
            press();
            shown = CurrentHelpViewer()->browser()->currentTarget().toStdString();
            EXPECT_TRUE(eztest::FormExists(kEditor));
            click(kCancelButton);
        });
        EXPECT_EQ(shown, editorPage);
    }
    // The help viewer stays after the editor is cancelled, so the test deletes it once both ways
    // are checked.
    delete CurrentHelpViewer();
}

} // namespace
