// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What counts as blank at the ends of a text, in one place. Fields, numbers and dialog texts take
// space and tab as blank (TrimText); formats with a rule of their own name their blanks where
// they trim (the settings file strips spaces only, an HTTP field value spaces and tabs).
#include <string>
#include <string_view>

// Space or tab: the blank of a field, a number or a dialog text.
bool IsBlank(char c);

// The text without blanks (space, tab) at either end.
std::string TrimText(std::string_view text);

// The text without any of the characters of `blanks` at either end.
std::string_view TrimEnds(std::string_view text, std::string_view blanks);
