// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A save that failed, told the same way by every window: either nothing was written and the file
// on disk is as it was ("… Not Saved"), or the new file did replace the old one but its folder could
// not be synced, so it may not survive a power cut ("… Saved, Not Sure"). The two must never be
// mixed up: telling "unchanged" of a file that was replaced makes the user rely on the old one.
#include "core/text/dialog_text.h"

#include <string>

struct WriteNotice {
    DialogText subject{};      // the title's start: "Business Profiles", "Monthly Table"
    DialogText what{};         // the text's subject: "The Business Profiles", "The monthly table"
    bool plural = false;       // "were"/"they" instead of "was"/"it"
    DialogText done = "Saved"; // the title's verb: "Saved", "Exported"
    DialogText advice{};       // what the user may do when nothing was written; may be empty
};

// Shows the notice for a write of `file` (a file name as core/text/file_name.h holds it) that
// failed for `reason`; `inPlace` is the writer's word that the new file is there all the same. The
// file name and the reason are shown literally.
void ShowWriteFailure(const WriteNotice& notice, const std::string& file, const std::string& reason,
                      bool inPlace);
