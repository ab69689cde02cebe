// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the message dialog takes as its title, texts, check text and buttons: markup (see
// ui/msgbox/dialog_markup.h) made only of the program's own texts, written as string literals in
// the source, and of Literal(text) for whatever a user, a file, the system or a server gave, which
// the dialog shows exactly as it is. A std::string never becomes a DialogText by itself, so a name
// or a reason cannot reach the dialog as markup by a caller forgetting to escape it: it does not
// compile. Plain C++, so that any module can build a message.
#include <cstddef>
#include <string>
#include <string_view>

// The characters the dialog's markup gives a meaning: "{" opens a brace group, "|" breaks a line,
// "\" escapes one of the three.
constexpr bool IsMarkupEscapable(char c) {
    return c == '{' || c == '|' || c == '\\';
}

// `text` with a "\" before each "{", "|" and "\": the dialog shows it as it is. Literal's escape.
inline std::string MarkupLiteral(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (IsMarkupEscapable(c)) out += '\\';
        out += c;
    }
    return out;
}

class DialogText {
  public:
    DialogText() = default;
    // The program's own text as written in the source; it may hold markup.
    template <std::size_t N>
    DialogText(const char (&programText)[N]) : markup_(programText) {} // NOLINT: implicit by design

    // Markup the program put together from its own texts at run time (a button list from a table,
    // a test's markup). Never for a text that came from outside: that is Literal's.
    static DialogText ProgramMarkup(std::string markup) {
        DialogText text;
        text.markup_ = std::move(markup);
        return text;
    }

    const std::string& Markup() const { return markup_; }
    bool empty() const { return markup_.empty(); }

    DialogText& operator+=(const DialogText& more) {
        markup_ += more.markup_;
        return *this;
    }
    friend DialogText operator+(DialogText text, const DialogText& more) { return text += more; }
    friend bool operator==(const DialogText&, const DialogText&) = default;

  private:
    std::string markup_;
};

// A text from a user, a file, the system or a server, shown exactly as it is: "{", "|" and "\" are
// escaped (MarkupLiteral) and so never read as markup.
inline DialogText Literal(std::string_view text) {
    return DialogText::ProgramMarkup(MarkupLiteral(text));
}
