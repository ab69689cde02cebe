// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/update/plain_file_name.h"

bool IsPlainFileName(std::string_view name) {
    // Any "..", even inside a name such as "a..b", is refused.
    if (name.empty() || name == "." || name.find("..") != std::string_view::npos) return false;
    for (char c : name) {
        auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up, such as UTF-8 letters, pass.
        if (byte < 0x20 || byte == 0x7F || c == '/' || c == '\\' || c == ':') return false;
    }
    return true;
}
