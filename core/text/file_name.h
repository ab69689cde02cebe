// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File and folder names. A name is a std::string holding the file system's own bytes (UTF-8 on
// this system), never code page 1252: "Документы/Květiny.qmplan" is a name like any other. Bytes
// are what the system calls, std::filesystem and the streams take, and a byte string holds every
// name the system can give, so a name travels through the program unchanged. These two functions
// are the only crossing to and from Qt's Unicode strings; FileNameText is the one way to show a
// name inside a program text. A name kept inside a settings file is written by the rule of
// core/settings/stored_file_name.h.
#include <QString>
#include <string>
#include <string_view>

QString FromFileName(std::string_view name);
std::string ToFileName(const QString& name);

// The name as program text for a message, a caption, a menu or the status bar, every character
// shown as it is (ToShownCp1252). Only for showing: a name is never made from this text.
std::string FileNameText(std::string_view name);
