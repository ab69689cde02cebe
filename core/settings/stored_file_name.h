// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file or folder name kept as a value of the settings file (the recent plans, the remembered
// client's plan file, the station's logo). The file is code page 1252 text, and the names other
// versions wrote there are code page 1252 bytes, so a name the code page can hold is written as
// those bytes, as it always was. A name it cannot hold ("Документы", "日本") is written as its UTF-8
// bytes. A value is read back as UTF-8 when it is valid UTF-8 holding a byte above 0x7F, else as
// code page 1252. So that this reading is never wrong, a name whose code page 1252 bytes would
// themselves be valid UTF-8 ("Ã©" is C3 A9, the UTF-8 of "é") is written as UTF-8 too. Every
// name thus comes back exactly; ASCII names are the same bytes either way.
#include <string>
#include <string_view>

// The value to store for a file name (core/text/file_name.h: the file system's bytes).
std::string StoredFileName(std::string_view fileName);
// The file name a stored value names.
std::string FileNameFromStored(std::string_view value);
