// SPDX-License-Identifier: GPL-3.0-or-later
// A library opened on first use: its functions callable when found, and a reason for the user, with
// the library's name, when it is missing or lacks a function the program needs.
#include "core/files/library_on_first_use.h"

#include <gtest/gtest.h>

#include <cstring>

// Each case builds a fresh library object, so a problem from one case never carries into the next.
TEST(LibraryOnFirstUse, FoundFunctionsAreCallableAndAMissingOneIsTheProblem) {
    struct Case {
        const char* what;
        const char* runtimeName;
        const char* function;
        const char* problemHas; // nullptr: no problem
    };
    const Case cases[] = {
        {"present", "libc.so.6", "strlen", nullptr},
        {"a function the library lacks", "libc.so.6", "quillmark_no_such_function",
         "the test library libc.so.6 lacks quillmark_no_such_function"},
        {"no such library", "libquillmark-absent.so.9", "strlen",
         "the test library libquillmark-absent.so.9 could not be loaded: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LibraryOnFirstUse library(c.runtimeName, "the test library");
        // The pointer starts null so that a failed lookup can be checked to leave it null; its
        // type is the signature the found symbol is called through.
        decltype(&std::strlen) function = nullptr;
        library.LookUp(function, c.function);
        if (!c.problemHas) {
            EXPECT_EQ(library.Problem(), "");
            ASSERT_NE(function, nullptr);
            EXPECT_EQ(function("four"), 4u);
        } else {
            EXPECT_EQ(function, nullptr);
            // Only a part of the reason is matched: for a missing library, whatever follows the
            // colon is not fixed by the test.
            EXPECT_NE(library.Problem().find(c.problemHas), std::string::npos) << library.Problem();
        }
    }
}

TEST(LibraryOnFirstUse, TheFirstMissingFunctionIsTheOneTold) {
    LibraryOnFirstUse library("libc.so.6", "the test library");
    decltype(&std::strlen) first = nullptr, found = nullptr, second = nullptr;
    library.LookUp(first, "quillmark_first_missing");
    library.LookUp(found, "strlen");
    // Lookups keep going after a miss, as the found strlen shows, and the problem kept is the
    // first miss, not the last.
    library.LookUp(second, "quillmark_second_missing");
    EXPECT_NE(found, nullptr);
    EXPECT_EQ(library.Problem(), "the test library libc.so.6 lacks quillmark_first_missing");
}

namespace {
// The list macro names each function once; the generated struct gets one member per name plus a
// problem field.
#define QM_TEST_LIBC_FUNCTIONS(X) X(strlen) X(strspn)
QM_LIBRARY_ON_FIRST_USE(TestLibc, TestLibcFunctions, "libc.so.6", "the C library", QM_TEST_LIBC_FUNCTIONS)
#undef QM_TEST_LIBC_FUNCTIONS
} // namespace

TEST(LibraryOnFirstUse, TheDeclaredFunctionsAreLookedUpOnceOnTheFirstCall) {
    const TestLibc& libc = TestLibcFunctions();
    EXPECT_EQ(libc.problem, "");
    ASSERT_NE(libc.strlen, nullptr);
    ASSERT_NE(libc.strspn, nullptr);
    EXPECT_EQ(libc.strlen("four"), 4u);
    // The second call returns the same object, so the lookups are not repeated.
    EXPECT_EQ(&TestLibcFunctions(), &libc);
}
