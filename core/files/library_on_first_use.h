// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// A shared library opened by its run-time name when a feature is first used rather than linked
// with the program, so that starts that never use the feature do not load and bind it and the
// libraries it brings. The functions are looked up by name into pointers whose types come from the
// library's header; the library stays loaded until the process ends.
class LibraryOnFirstUse {
  public:
    // `described` names the library in the reason given to the user ("the print system's library").
    LibraryOnFirstUse(const char* runtimeName, const char* described);

    // Sets `function` to the library's function `name`; a missing one becomes the problem.
    template <typename Function> void LookUp(Function*& function, const char* name) {
        function = reinterpret_cast<Function*>(Symbol(name));
    }

    // Why the library cannot be used, in words for the user; empty when it was loaded and every
    // function looked up was found.
    const std::string& Problem() const { return problem_; }

  private:
    void* Symbol(const char* name);

    void* handle_ = nullptr;
    std::string label_; // "the print system's library libcups.so.2"
    std::string problem_;
};

// Declares `struct Functions`, a pointer for each function that the X-macro LIST names plus the
// `problem` (why the library cannot be used; empty when every function was found), and
// `const Functions& Getter()`, which opens the library and looks the functions up once, on the
// first call from whichever thread. Nothing calls the library's functions by name, so the program
// does not link it.
#define QM_FUNCTION_POINTER(name) decltype(&::name) name = nullptr;
#define QM_FUNCTION_LOOK_UP(name) library.LookUp(functions.name, #name);
#define QM_LIBRARY_ON_FIRST_USE(Functions, Getter, runtimeName, described, LIST)                             \
    struct Functions {                                                                                       \
        LIST(QM_FUNCTION_POINTER)                                                                            \
        std::string problem;                                                                                 \
    };                                                                                                       \
    const Functions& Getter() {                                                                              \
        static const Functions loaded = [] {                                                                 \
            LibraryOnFirstUse library(runtimeName, described);                                               \
            Functions functions;                                                                             \
            LIST(QM_FUNCTION_LOOK_UP)                                                                        \
            functions.problem = library.Problem();                                                           \
            return functions;                                                                                \
        }();                                                                                                 \
        return loaded;                                                                                       \
    }
