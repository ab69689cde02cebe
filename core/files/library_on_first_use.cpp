// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/library_on_first_use.h"

#include <dlfcn.h>

// RTLD_NOW resolves every symbol at open, so a missing dependency fails here rather than at a
// later call; RTLD_LOCAL keeps its symbols from resolving other libraries' references.
LibraryOnFirstUse::LibraryOnFirstUse(const char* runtimeName, const char* described)
    : handle_(::dlopen(runtimeName, RTLD_NOW | RTLD_LOCAL)),
      label_(std::string(described) + " " + runtimeName) {
    if (!handle_) {
        const char* why = ::dlerror();
        problem_ = label_ + " could not be loaded: " + (why ? why : "no reason given");
    }
}

void* LibraryOnFirstUse::Symbol(const char* name) {
    if (!handle_) return nullptr;
    void* symbol = ::dlsym(handle_, name);
    // Only the first missing function is named; a failed load keeps its own problem, since Symbol
    // returns before looking.
    if (!symbol && problem_.empty()) problem_ = label_ + " lacks " + name;
    return symbol;
}
