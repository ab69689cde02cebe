// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Program texts are code page 1252 bytes, as the files are. These two functions are the only
// crossing to and from Qt's Unicode strings.
#include <QString>
#include <string>
#include <string_view>

QString FromCp1252(std::string_view bytes);
// Characters that code page 1252 cannot hold become '?': what a field gives and a file holds.
std::string ToCp1252(const QString& text);

// A text that is only shown, never read back or stored (a file name in a message, a caption, a menu
// item, the status bar), keeps the characters code page 1252 lacks: each is written as the byte 0x81,
// which the code page leaves undefined, followed by the character's UTF-8 bytes, and FromCp1252
// shows it as that character. Every other byte is code page 1252 as usual, so the text can be joined,
// wrapped at spaces and escaped as markup like any program text.
std::string ToShownCp1252(const QString& text);

// The capital of one code page 1252 character, one byte for one: a-z, the accented small letters
// 0xE0-0xFE (not the division sign 0xF7), and the small letters of 0x9A, 0x9C, 0x9E and 0xFF. A
// letter whose capital code page 1252 lacks (sharp s 0xDF, micro sign 0xB5) stays as it is.
char Cp1252Upper(char c);
// Whether code page 1252 holds the character (what may be typed into a field).
bool InCp1252(QChar ch);
