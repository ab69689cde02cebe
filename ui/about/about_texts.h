// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The About dialog's texts, in code page 1252 ("|" starts a new line in a label).
#include <string>

constexpr const char* kTradeMark = "\x99";
constexpr const char* kEmDash = "\x97";

// "Quillmark" with the trade mark sign.
std::string AboutProgramName();
// "About Quillmark(TM)".
std::string AboutCaption();
// "Version 3.0.0.0 -- Released 10-16-2018": the version text and the build date.
std::string AboutVersionLine(const std::string& version);
// "Copyright (C) 2018-2026 Quillmark Software" and the license the program is given under
// ("License: GPL-3.0-or-later"), as in LICENSE and the package's copyright file.
std::string CopyrightLine();
std::string LicenseLine();
// Both on two lines of the About box, and on one line of the planner's status bar.
std::string AboutCopyrightText();
std::string CopyrightStatusText();
std::string AboutFreeNoteText();
std::string AboutThanksText();

// The page button's caption: it names the page that it leads to from the page shown.
std::string PageButtonCaption(int32_t currentPage);
