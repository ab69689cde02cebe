// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/msgbox/write_notice.h"

#include "core/text/file_name.h"
#include "ui/msgbox/markup_literal.h"
#include "ui/msgbox/message_dialog.h"

void ShowWriteFailure(const WriteNotice& notice, const std::string& file, const std::string& reason,
                      bool inPlace) {
    const std::string where = file.empty() ? std::string() : " to " + MarkupLiteral(FileNameText(file));
    if (inPlace) {
        ShowNotice(notice.subject + " " + notice.done + ", Not Sure",
                   notice.what + (notice.plural ? " were" : " was") + " written" + where + ", but " +
                       (notice.plural ? "they are" : "it is") +
                       " not sure to have reached the disk: " + MarkupLiteral(reason) + ".{f7}",
                   std::string("Save ") + (notice.plural ? "them" : "it") +
                       " again, or keep a copy elsewhere, before you rely on it after a power cut.{f6}");
        return;
    }
    ShowNotice(notice.subject + " Not " + notice.done,
               notice.what + " could not be written" + where + ": " + MarkupLiteral(reason) + ".{f7}",
               "The file on disk is unchanged." + (notice.advice.empty() ? "" : " " + notice.advice) +
                   "{f6}");
}
