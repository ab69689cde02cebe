// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/msgbox/write_notice.h"

#include "core/text/file_name.h"
#include "ui/msgbox/message_dialog.h"

// Two notices: `inPlace` alone decides between them, since telling of an unchanged file after the
// new one replaced it would make the user rely on the old one.
void ShowWriteFailure(const WriteNotice& notice, const std::string& file, const std::string& reason,
                      bool inPlace) {
    // With no file name the " to …" clause is left out, so the text reads "could not be written:
    // reason".
    const DialogText where = file.empty() ? DialogText() : " to " + Literal(FileNameText(file));
    // The file was replaced: the title reads e.g. "Options Saved, Not Sure", and `advice` is left
    // out because it speaks of a write that changed nothing.
    if (inPlace) {
        ShowNotice(notice.subject + " " + notice.done + ", Not Sure",
                   notice.what + (notice.plural ? DialogText(" were") : DialogText(" was")) + " written" +
                       where + ", but " + (notice.plural ? DialogText("they are") : DialogText("it is")) +
                       " not sure to have reached the disk: " + Literal(reason) + ".{f7}",
                   "Save " + (notice.plural ? DialogText("them") : DialogText("it")) +
                       " again, or keep a copy elsewhere, before you rely on it after a power cut.{f6}");
        return;
    }
    // E.g. "Options Not Saved"; `advice` follows after one blank only when it is non-empty.
    ShowNotice(notice.subject + " Not " + notice.done,
               notice.what + " could not be written" + where + ": " + Literal(reason) + ".{f7}",
               "The file on disk is unchanged." +
                   (notice.advice.empty() ? DialogText() : " " + notice.advice) + "{f6}");
}
