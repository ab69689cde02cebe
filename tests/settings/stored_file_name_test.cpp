// SPDX-License-Identifier: GPL-3.0-or-later
// File names kept in the settings file: a name code page 1252 holds is stored as those bytes, as
// older versions stored it; any other name as UTF-8; every name comes back exactly, through the
// real file and GETINI as well as through the two functions. And a settings file in a folder whose
// name code page 1252 cannot hold is written and read.
#include "core/settings/settings_file.h"
#include "core/settings/stored_file_name.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

struct NameCase {
    const char* what;
    std::string name;   // the file system's bytes (UTF-8)
    std::string stored; // the bytes in the settings file
};

const std::vector<NameCase> kNames = {
    {"ASCII", "/home/pat/Plans/rosie.qmplan", "/home/pat/Plans/rosie.qmplan"},
    {"a code page 1252 name is stored as before", "/home/ren\xC3\xA9/Caf\xC3\xA9.qmplan",
     "/home/ren\xE9/Caf\xE9.qmplan"},
    {"the code page's own punctuation", "/p/A \xE2\x80\x94 B \xE2\x82\xAC.qmplan", "/p/A \x97 B \x80.qmplan"},
    {"Czech letters the code page lacks", "/p/Kv\xC4\x9Btiny.qmplan", "/p/Kv\xC4\x9Btiny.qmplan"},
    {"Cyrillic", "/home/\xD0\x94\xD0\xBE\xD0\xBA/p.qmplan", "/home/\xD0\x94\xD0\xBE\xD0\xBA/p.qmplan"},
    {"Japanese", "/\xE6\x97\xA5\xE6\x9C\xAC/\xE6\x97\xA5.qmplan",
     "/\xE6\x97\xA5\xE6\x9C\xAC/\xE6\x97\xA5.qmplan"},
    {"a code page 1252 name whose bytes are UTF-8 is stored as UTF-8", "/p/\xC3\x83\xC2\xA9.qmplan",
     "/p/\xC3\x83\xC2\xA9.qmplan"},
    {"held by the code page, mixed with a name it lacks", "/Caf\xC3\xA9/\xE6\x97\xA5.qmplan",
     "/Caf\xC3\xA9/\xE6\x97\xA5.qmplan"},
    {"empty", "", ""},
};

TEST(StoredFileName, EveryNameIsStoredByTheRuleAndComesBackExactly) {
    for (const NameCase& c : kNames) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(StoredFileName(c.name), c.stored);
        EXPECT_EQ(FileNameFromStored(c.stored), c.name);
    }
}

TEST(StoredFileName, ValuesOlderVersionsWroteAreReadAsCodePage1252) {
    // Bytes that are not UTF-8 are code page 1252, whatever else they might be.
    EXPECT_EQ(FileNameFromStored("/home/ren\xE9/Plans"), "/home/ren\xC3\xA9/Plans");
    EXPECT_EQ(FileNameFromStored("C:\\Dok\xFC"
                                 "mente\\\x80.qmplan"),
              "C:\\Dok\xC3\xBCmente\\\xE2\x82\xAC.qmplan");
    EXPECT_EQ(FileNameFromStored("\xC3"), "\xC3\x83") << "a lone lead byte is not UTF-8";
}

TEST(StoredFileName, NamesGoThroughASettingsFileInAFolderTheCodePageCannotName) {
    TempFolder temp;
    const std::filesystem::path folder =
        temp.path() / "\xD0\x94\xD0\xBE\xD0\xBA\xD1\x83\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x82\xD1\x8B";
    std::filesystem::create_directory(folder);
    const std::string ini = (folder / "QMK.ini").string();
    for (const NameCase& c : kNames) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(PutIniChecked(ini, "Recent Plans", "Plan1", '"' + StoredFileName(c.name) + '"'));
        EXPECT_EQ(FileNameFromStored(GETINI(ini, "Recent Plans", "Plan1", "")), c.name);
        SettingsBatch batch(ini);
        ASSERT_TRUE(batch.Readable());
        EXPECT_EQ(FileNameFromStored(batch.Get("Recent Plans", "Plan1", "")), c.name);
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "QMK.ini"));
}

} // namespace
