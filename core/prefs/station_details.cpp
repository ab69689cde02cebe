// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/prefs/station_details.h"

#include "core/plan/plan_file.h"
#include "core/settings/ini_lines.h"
#include "core/settings/settings_file.h"
#include "core/settings/stored_file_name.h"

const std::vector<StationKey>& StationKeys() {
    // The member pointers let one loop load, save and list every detail, and this order is the
    // order of the footer fields.
    static const std::vector<StationKey> keys{
        {"Logo", &StationDetails::logo},         {"Name", &StationDetails::name},
        {"Address", &StationDetails::address},   {"Phone", &StationDetails::phone},
        {"Web", &StationDetails::web},           {"RepEmail", &StationDetails::repEmail},
        {"RepPhone", &StationDetails::repPhone},
    };
    return keys;
}

namespace {

// The logo is a file name, kept in the file by the rule for names; the other details are texts.
std::string StoredValue(const StationKey& key, const std::string& value) {
    // Only the logo changes between its typed and its stored form.
    return key.field == &StationDetails::logo ? StoredFileName(value) : value;
}

std::string ValueOfStored(const StationKey& key, const std::string& stored) {
    return key.field == &StationDetails::logo ? FileNameFromStored(stored) : stored;
}

} // namespace

StationDetails LoadStationDetails(const std::string& settingsFile) {
    StationDetails details;
    for (const StationKey& key : StationKeys())
        details.*key.field = ValueOfStored(key, GETINI(settingsFile, kStationSection, key.key, ""));
    return details;
}

bool StationValueFits(const std::string& value) {
    // The length is measured in the form written to the file, not as typed.
    return StoredPlanText(value).size() <= kStationValueMax;
}

FileResult SaveStationDetails(const std::string& settingsFile, const StationDetails& details) {
    // Puts are gathered in the batch, and the file is written only by Commit.
    SettingsBatch batch(settingsFile);
    for (const StationKey& key : StationKeys()) {
        const std::string value = StoredValue(key, details.*key.field);
        // An unchanged detail keeps its line, even one longer than a value written now may be.
        if (batch.Get(kStationSection, key.key, "") == TrimSpaces(value)) continue;
        // Only changed details reach the length check.
        if (!StationValueFits(value)) {
            // The batch, not committed, writes nothing.
            return FileResult::Failed("the " + std::string(key.key) + " detail is longer than the " +
                                      std::to_string(kStationValueMax) +
                                      " characters the file keeps of a value");
        }
        batch.Put(kStationSection, key.key, StoredPlanText(value));
    }
    // An empty FileResult means success. On failure, the batch's reason and InPlace flag are
    // passed on to the caller.
    if (batch.Commit()) return {};
    FileResult failed = FileResult::Failed(batch.Reason());
    failed.inPlace = batch.InPlace();
    return failed;
}

std::vector<std::string> FooterFields(const StationDetails& details) {
    std::vector<std::string> fields;
    for (const StationKey& key : StationKeys())
        if (key.field != &StationDetails::logo && !(details.*key.field).empty())
            fields.push_back(details.*key.field);
    return fields;
}
