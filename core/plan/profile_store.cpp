// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/plan/profile_store.h"

#include "core/text/cp1252.h"

#include <algorithm>

namespace {

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    // The lengths are compared first so that std::equal never reads past b; each byte pair is then
    // compared after Cp1252Upper.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return Cp1252Upper(x) == Cp1252Upper(y);
           });
}

} // namespace

void ClearProfiles(ProfileStore& store) {
    // Row 0 is emptied too; only BuildDefaultProfiles puts "None" back.
    store.rows.fill(BusinessProfile{});
    store.unreadTail.clear();
}

void ResetToDefaultProfiles(ProfileStore& store) {
    ClearProfiles(store);
    // The store must be cleared first because BuildDefaultProfiles leaves the rows after its table
    // untouched.
    BuildDefaultProfiles(store);
}

int ProfilesInUse(const ProfileStore& store) {
    const auto firstEmpty = std::find_if(store.rows.begin(), store.rows.end(),
                                         [](const BusinessProfile& row) { return row.name.empty(); });
    // This relies on no named row following an empty one. With every row named, it gives
    // kProfileRows.
    return static_cast<int>(firstEmpty - store.rows.begin());
}

std::vector<std::string> ProfileNames(const ProfileStore& store) {
    std::vector<std::string> names;
    const int inUse = ProfilesInUse(store);
    names.reserve(static_cast<size_t>(inUse));
    for (int row = 0; row < inUse; ++row)
        names.push_back(store.rows[static_cast<size_t>(row)].name);
    return names;
}

int FindProfileIgnoringCase(const ProfileStore& store, std::string_view name) {
    const int inUse = ProfilesInUse(store);
    for (int row = 0; row < inUse; ++row)
        if (EqualIgnoringCase(store.rows[static_cast<size_t>(row)].name, name)) return row;
    return -1;
}

int FirstFreeRow(const ProfileStore& store) {
    const int inUse = ProfilesInUse(store);
    return inUse < kProfileRows ? inUse : -1;
}

void RemoveProfile(ProfileStore& store, int row) {
    const int inUse = ProfilesInUse(store);
    // Row 0 and any row not in use leave the store unchanged.
    if (row < 1 || row >= inUse) return;
    const auto first = store.rows.begin() + row;
    const auto end = store.rows.begin() + inUse;
    // The removed row rotates to the end of the rows in use and is then emptied. With five in use,
    // removing row 2 moves rows 3 and 4 up, and row 4 ends empty.
    std::rotate(first, first + 1, end);
    *(end - 1) = BusinessProfile{};
}

void SortProfiles(ProfileStore& store) {
    const int inUse = ProfilesInUse(store);
    // With fewer than three rows there is at most one user profile, so there is nothing to order.
    if (inUse < 3) return;
    // std::string compares its bytes as unsigned characters, which is byte order.
    std::stable_sort(store.rows.begin() + 1, store.rows.begin() + inUse,
                     [](const BusinessProfile& a, const BusinessProfile& b) { return a.name < b.name; });
}
