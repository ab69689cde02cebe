// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/update/update_run_state.h"

#include "core/text/cp1252.h"

#include <QCoreApplication>
#include <QStringList>

namespace {
// Empty until a test sets it; while it is set, ProgramArguments returns a copy of it instead of
// reading QCoreApplication.
std::optional<std::vector<std::string>>& ArgumentsOverride() {
    static std::optional<std::vector<std::string>> arguments;
    return arguments;
}
} // namespace

UpdateWindowState& UpdateWindows() {
    static UpdateWindowState state;
    return state;
}

// Each argument passes through ToCp1252, in QCoreApplication's order with the program first; a new
// vector is built on every call.
std::vector<std::string> ProgramArguments() {
    if (ArgumentsOverride()) return *ArgumentsOverride();
    std::vector<std::string> arguments;
    for (const QString& argument : QCoreApplication::arguments())
        arguments.push_back(ToCp1252(argument));
    return arguments;
}

void SetProgramArgumentsForTesting(std::optional<std::vector<std::string>> arguments) {
    ArgumentsOverride() = std::move(arguments);
}
