// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/about/about_texts.h"

#include "core/dates/dates.h"
#include "ui/about/about.h"

std::string AboutProgramName() {
    return std::string("Quillmark") + kTradeMark;
}

std::string AboutCaption() {
    return "About " + AboutProgramName();
}

// The date after "Released" comes from BuildDateText, passed through SwapDateSeparator, and not
// from the caller; the version text is put in as given.
std::string AboutVersionLine(const std::string& version) {
    std::string released = BuildDateText();
    SwapDateSeparator(released, 0);
    return "Version " + version + " " + kEmDash + " Released " + released;
}

// The literal is split after the "\x96" escape because a hex escape takes every hex digit that
// follows, and "2026" begins with one.
std::string CopyrightLine() {
    return "Copyright \xA9 2018\x96"
           "2026 Quillmark Software";
}

std::string LicenseLine() {
    return "License: GPL-3.0-or-later";
}

std::string AboutCopyrightText() {
    return CopyrightLine() + "|" + LicenseLine();
}

std::string CopyrightStatusText() {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on " " + string at -O3.
    std::string text = " ";
    text += CopyrightLine();
    text += ". ";
    text += LicenseLine();
    text += ".";
    return text;
}

std::string AboutFreeNoteText() {
    return "Quillmark is given away free by Quillmark Software.|"
           "Visit our web site for other helpful programs.";
}

// Three label lines. The last one ends with AboutProgramName, trade mark sign included, and the
// thanks label sets this text itself in its creating event.
std::string AboutThanksText() {
    return "Our thanks to Dana Whitcombe, Luis Ortega and Priya Natarajan,|"
           "whose years of selling radio shaped every screen and page|"
           "of " +
           AboutProgramName() + ".";
}

// Any value but the history page, including the information page, gets the caption that leads to
// the history.
std::string PageButtonCaption(int32_t currentPage) {
    return currentPage == kAboutHistoryPage ? "&View Program Info" : "&View Program History";
}
