// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A save that failed, told the same way by every window: either nothing was written and the file
// on disk is as it was ("… Not Saved"), or the new file did replace the old one but its folder could
// not be synced, so it may not survive a power cut ("… Saved, Not Sure"). The two must never be
// mixed up: telling "unchanged" of a file that was replaced makes the user rely on the old one.
#include <string>

struct WriteNotice {
    std::string subject{};      // the title's start: "Business Profiles", "Monthly Table"
    std::string what{};         // the text's subject: "The Business Profiles", "The monthly table"
    bool plural = false;        // "were"/"they" instead of "was"/"it"
    std::string done = "Saved"; // the title's verb: "Saved", "Exported"
    std::string advice{};       // what the user may do when nothing was written; may be empty
};

// Shows the notice for a write of `file` (a file name as core/text/file_name.h holds it) that
// failed for `reason`; `inPlace` is the writer's word that the new file is there all the same. The
// file name and the reason are shown literally.
void ShowWriteFailure(const WriteNotice& notice, const std::string& file, const std::string& reason,
                      bool inPlace);
