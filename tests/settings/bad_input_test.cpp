// SPDX-License-Identifier: GPL-3.0-or-later
// Files that are not what a settings file should be: random bytes, zero bytes, huge lines, odd line
// ends. Nothing may crash or hang, and a write must change only what it is about: every other value
// reads the same before and after it.
#include "core/settings/private_profile.h"

#include "tests/settings/profile_test_support.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Random bytes drawn mostly from the characters that give a line its meaning.
std::string JunkFile(unsigned seed, std::size_t size) {
    // The NUL is appended after construction because the const char* constructor stops at an
    // embedded zero byte; "\r\n" appears twice so line ends are drawn more often.
    static const std::string kShaped = std::string("[]=;\r\n\r\n \t\v\"'SsTKkJ#x\xFF\xC9\xE9") + '\0';
    std::mt19937 random(seed);
    // When kind is 0 (one time in four) the byte is any value; otherwise it comes from kShaped.
    std::uniform_int_distribution<int> anyByte(0, 255), pick(0, static_cast<int>(kShaped.size()) - 1),
        kind(0, 3);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = kind(random) == 0 ? static_cast<char>(anyByte(random))
                              : kShaped[static_cast<std::size_t>(pick(random))];
    return bytes;
}

// ReadAll asks for all 5 × 6 = 30 pairs; the lists hold names that differ only by case, an empty
// name, and the two bytes SameName folds together.
const std::vector<std::string> kSections = {"S", "s", "T", "", "\xC9"};
const std::vector<std::string> kKeys = {"K", "k", "J", "", "#x", "\xE9"};

// Every value that can be asked for with the names above, in a fixed order.
std::vector<std::string> ReadAll(const std::string& file) {
    std::vector<std::string> values;
    for (const std::string& section : kSections)
        for (const std::string& key : kKeys)
            values.push_back(ReadProfileValue(file, section, key, "<none>", 4000).text);
    return values;
}

// Predicts which names the profile layer treats as the same, so the tests know exactly which reads
// a write or delete may change.
bool SameName(const std::string& a, const std::string& b) {
    // The names above differ only by ASCII letter case and by E acute.
    auto fold = [](std::string s) {
        for (char& c : s) {
            // Adding 32 lowercases ASCII letters, so "K" and "k" both fold to "k".
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
            if (c == '\xC9') c = '\xE9';
        }
        return s;
    };
    return fold(a) == fold(b);
}

// Each parameter (a seed) gets a fresh TempFolder; folder is declared before file so it is built
// first.
class JunkFiles : public ::testing::TestWithParam<unsigned> {
  protected:
    TempFolder folder;
    std::string file = folder.file("QMK.ini");
};

TEST_P(JunkFiles, AWriteChangesOnlyItsOwnValue) {
    const std::string junk = JunkFile(GetParam(), 4000);
    for (std::size_t s = 0; s < kSections.size(); ++s) {
        for (std::size_t k = 0; k < kKeys.size(); ++k) {
            // The junk is rewritten before every write so each write starts from the same bytes
            // and before is taken from them.
            folder.write("QMK.ini", junk);
            const std::vector<std::string> before = ReadAll(file);
            ASSERT_TRUE(WriteProfileValue(file, kSections[s], kKeys[k], "written"));
            const std::vector<std::string> after = ReadAll(file);
            // Index i maps back to its names as ReadAll built them: i / 6 picks the section, i % 6
            // the key; e.g. i = 13 is section "T", key "k".
            for (std::size_t i = 0; i < after.size(); ++i) {
                const std::string& section = kSections[i / kKeys.size()];
                const std::string& key = kKeys[i % kKeys.size()];
                // Writing [S] K must also change the reads of [s] k, [S] k and [s] K, since those
                // names fold alike.
                const bool same = SameName(section, kSections[s]) && SameName(key, kKeys[k]);
                EXPECT_EQ(after[i], same ? "written" : before[i])
                    << "wrote [" << kSections[s] << "] " << kKeys[k] << ", read [" << section << "] " << key;
            }
        }
    }
}

TEST_P(JunkFiles, DeletingTouchesNoOtherSectionOrKey) {
    const std::string junk = JunkFile(GetParam(), 4000);
    for (std::size_t s = 0; s < kSections.size(); ++s) {
        folder.write("QMK.ini", junk);
        const std::vector<std::string> before = ReadAll(file);
        // Values whose names fold to the deleted ones are not checked, since a later duplicate
        // line may then be found instead of the default.
        ASSERT_TRUE(DeleteProfileKey(file, kSections[s], "K"));
        std::vector<std::string> after = ReadAll(file);
        for (std::size_t i = 0; i < after.size(); ++i) {
            const bool deleted =
                SameName(kSections[i / kKeys.size()], kSections[s]) && SameName(kKeys[i % kKeys.size()], "K");
            if (!deleted) {
                EXPECT_EQ(after[i], before[i]) << "after deleting key K of [" << kSections[s] << "]";
            }
        }

        // Restoring the junk lets the same before values serve for the section delete.
        folder.write("QMK.ini", junk);
        ASSERT_TRUE(DeleteProfileSection(file, kSections[s]));
        after = ReadAll(file);
        for (std::size_t i = 0; i < after.size(); ++i) {
            if (!SameName(kSections[i / kKeys.size()], kSections[s])) {
                EXPECT_EQ(after[i], before[i]) << "after deleting [" << kSections[s] << "]";
            }
        }
    }
}

TEST_P(JunkFiles, ANewSectionKeepsEveryOldByte) {
    // The seed is offset by 1000 so this 64 KiB file differs from the junk the other tests build
    // from the same parameter.
    const std::string junk = JunkFile(GetParam() + 1000, 64 * 1024);
    folder.write("QMK.ini", junk);
    ASSERT_TRUE(WriteProfileValue(file, "Quillmark test section", "Key", "value"));
    const std::string written = folder.read("QMK.ini");
    ASSERT_GE(written.size(), junk.size());
    // A new section is appended, so the junk must remain an exact prefix.
    EXPECT_EQ(written.substr(0, junk.size()), junk);
    EXPECT_EQ(ReadProfileValue(file, "Quillmark test section", "Key", "", 4000).text, "value");

    ASSERT_TRUE(DeleteProfileSection(file, "Quillmark test section"));
    const std::string restored = folder.read("QMK.ini");
    // The written section goes again; a "\r\n" added before it when the junk lacked a final line
    // end may stay.
    EXPECT_TRUE(restored == junk || restored == junk + "\r\n") << "the junk did not come back whole";
}

// Range is end-exclusive: seeds 1 to 12.
INSTANTIATE_TEST_SUITE_P(Seeds, JunkFiles, ::testing::Range(1u, 13u));

struct Shape {
    const char* what;
    std::string bytes;
};

// Odd files that must read and take a write without trouble; none holds the section written.
const std::vector<Shape> kShapes = {
    {"one line of 1 MiB without a line end", std::string(1 << 20, 'x')},
    {"1 MiB of opening brackets", std::string(1 << 20, '[')},
    {"1 MiB of equals signs", std::string(1 << 20, '=')},
    {"1 MiB of CRs", std::string(1 << 20, '\r')},
    {"1 MiB of LFs", std::string(1 << 20, '\n')},
    {"1 MiB of zero bytes", std::string(1 << 20, '\0')},
    {"a section header of 1 MiB", "[" + Digits(1 << 20)},
    {"a UTF-8 byte-order mark alone", "\xEF\xBB\xBF"},
    {"a lone CR", "\r"},
};

// Prints the short description instead of up to 1 MiB of bytes when gtest names a failing
// parameter.
void PrintTo(const Shape& shape, std::ostream* out) {
    *out << shape.what;
}

class OddFiles : public ::testing::TestWithParam<Shape> {};

TEST_P(OddFiles, ReadAndTakeAWrite) {
    const TempFolder folder;
    const std::string file = folder.write("QMK.ini", GetParam().bytes);
    // No shape holds this section, so a read must give the default "d".
    const std::string defaulted = ReadProfileValue(file, "Quillmark test section", "Other", "d", 4000).text;
    EXPECT_EQ(defaulted, "d");
    ASSERT_TRUE(WriteProfileValue(file, "Quillmark test section", "Key", "value"));
    EXPECT_EQ(ReadProfileValue(file, "Quillmark test section", "Key", "", 4000).text, "value");
    // The write may only add bytes: the odd file must remain a prefix of the result.
    EXPECT_TRUE(folder.read("QMK.ini").starts_with(GetParam().bytes)) << "the old bytes were not kept";
}

INSTANTIATE_TEST_SUITE_P(Shapes, OddFiles, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& param) {
                             // Names are built from the index because gtest test names accept only
                             // letters, digits and underscores, which the descriptions do not keep
                             // to.
                             return "Shape" + std::to_string(param.index);
                         });

} // namespace
