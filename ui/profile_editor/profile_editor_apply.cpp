// SPDX-License-Identifier: GPL-3.0-or-later
// What OK does in the editor: delete the selected profile, save the planner's months as a new
// profile, or update the selected profile with them. Every change is saved at once; a save that
// fails has been told to the user, and the store is put back as it was so that it matches the file.
#include "core/plan/number_text.h"
#include "core/plan/profile_store.h"
#include "ui/msgbox/message_dialog.h"
#include "ui/profile_editor/profile_editor.h"
#include "ui/toolkit/ez.h"

#include <string>

using namespace editor;

namespace {

constexpr const char* kForm = kProfileEditorForm;
constexpr char kYesNo[] = "*{G,f7}|&Yes|&No";

ProfileStore& Store() {
    return *ProfileEditor().request.store;
}

// Saves the changed store; when that fails the store goes back to `before`, which is what the
// file still holds.
bool SaveOrRestore(const ProfileStore& before) {
    if (ProfileEditor().request.save()) return true;
    Store() = before;
    return false;
}

// The planner shows the store again with `row` chosen.
void ShowInPlanner(int row) {
    ProfileEditor().request.showRow(row);
}

// The row whose name is exactly `name`; 0 ("None") when there is none.
int RowNamed(const ProfileStore& store, const std::string& name) {
    const int inUse = ProfilesInUse(store);
    for (int row = 1; row < inUse; ++row)
        if (store.rows[static_cast<size_t>(row)].name == name) return row;
    return 0;
}

// The editor acts on the row it was opened on only while that row still holds the profile of that
// name: a store changed under the dialog (read again, rebuilt, sorted) may have put another profile
// there, and that one is never updated or deleted in its stead. The user is told and nothing changes.
bool RowStillHoldsProfile() {
    const ProfileEditRequest& request = ProfileEditor().request;
    const int row = request.row;
    if (row >= 1 && row < ProfilesInUse(Store()) &&
        Store().rows[static_cast<size_t>(row)].name == request.name)
        return true;
    ShowNotice("Profile Moved",
               "The profile \"" + Literal(request.name) +
                   "\" is no longer where it was when the editor opened.{f10}",
               "The Business Profiles were changed meanwhile, and nothing was changed now. Close the editor "
               "and open it again to work on the profiles as they are.{f6}");
    return false;
}

void ShowBlankNameNotice() {
    ShowNotice("No Category Name", "Blank category names are not permitted.{f10}",
               "Please enter a name, then click Save.{f6}");
}

// A typed name that was refused: the focus goes back to the name box for another try.
int32_t RefuseTypedName() {
    EZ_SETFOCUS(kForm, kNameBox);
    return 0;
}

// Row `target` gets the name and the months the planner shows; then rows 1 onward are put in
// byte order of their names, the file is saved and the planner selects the profile.
int32_t StoreAndSort(int target, const std::string& name) {
    ProfileStore& store = Store();
    const ProfileStore before = store;
    BusinessProfile& profile = store.rows[static_cast<size_t>(target)];
    profile.name = name;
    profile.percentages = ProfileEditor().request.months;
    SortProfiles(store);
    if (!SaveOrRestore(before)) return 0;
    ShowInPlanner(RowNamed(store, name));
    return 1;
}

int32_t DeleteProfile() {
    const int row = ProfileEditor().request.row;
    if (row >= 1 && !RowStillHoldsProfile()) return 0;
    const std::string name = EZ_GETTEXT(kForm, kNameLabel);
    const int32_t answer =
        ASKUSER("Delete This Profile?", "Delete the profile \"" + Literal(name) + "\"?{f10}",
                "(This action cannot be reversed){f6}", "", kYesNo, 0);
    if (answer != 1) return 0;
    if (row < 1) return 0;                 // "None" stays
    if (!RowStillHoldsProfile()) return 0; // changed while the question was open
    const ProfileStore before = Store();
    RemoveProfile(Store(), row);
    if (!SaveOrRestore(before)) return 0;
    ShowInPlanner(0);
    return 1;
}

int32_t SaveAsNewProfile() {
    const std::string name = TrimText(EZ_GETTEXT(kForm, kNameBox));
    if (name.empty()) {
        ShowBlankNameNotice();
        return RefuseTypedName();
    }
    if (FindProfileIgnoringCase(Store(), name) >= 0) {
        ShowNotice("Duplicate Category Name",
                   "There is already a category on file with the name \"" + Literal(name) + "\".{f10}",
                   "Please enter a unique name for this category.{f6}");
        return RefuseTypedName();
    }
    const int target = FirstFreeRow(Store());
    if (target < 0) {
        ShowNotice("Unable To Add New Category",
                   "You have reached the maximum of " + Literal(IntegerText(kProfileRows - 1)) +
                       " categories.{f10}",
                   "");
        return 0;
    }
    return StoreAndSort(target, name);
}

int32_t UpdateProfile() {
    const int target = ProfileEditor().request.row;
    const std::string& name = ProfileEditor().request.name;
    if (name.empty()) {
        ShowBlankNameNotice();
        return 0;
    }
    if (target < 1) return 0; // "None" keeps its zeros
    if (!RowStillHoldsProfile()) return 0;
    return StoreAndSort(target, name);
}

} // namespace

int32_t ApplyProfileEdit() {
    if (EZ_GETCHECK(kForm, kDeleteRadio) != 0) return DeleteProfile();
    if (EZ_GETCHECK(kForm, kSaveNewRadio) != 0) return SaveAsNewProfile();
    return UpdateProfile();
}
