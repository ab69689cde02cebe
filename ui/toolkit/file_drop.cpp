// SPDX-License-Identifier: GPL-3.0-or-later
// Files dropped on a form's window. One filter on the application sees the drag events of every
// widget, so a file dragged over a text field reaches the form's callback, not the field (which
// would paste the file's path into itself).
#include "core/text/file_name.h"
#include "ui/toolkit/ez.h"
#include "ui/toolkit/internal/state.h"
#include "ui/toolkit/internal/widgets.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QUrl>

namespace ez {
namespace {

// The local files a drag carries (file names); none for a drag of anything else.
std::vector<std::string> DraggedFiles(const QMimeData* data) {
    std::vector<std::string> files;
    if (!data || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) files.push_back(ToFileName(url.toLocalFile()));
    return files;
}

class FileDropFilter : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        auto* window = widget ? qobject_cast<FormWindow*>(widget->window()) : nullptr;
        if (!window) return false;
        const auto found = state().fileDrops.find(window->formName());
        if (found == state().fileDrops.end() || !found->second) return false;
        auto* drop = static_cast<QDropEvent*>(event); // the drag events derive from it
        const std::vector<std::string> files = DraggedFiles(drop->mimeData());
        if (files.empty()) return false; // text and the like: the fields take it as before
        const EzFileDropCallback callback = found->second;
        // A window behind a modal dialog takes nothing until the dialog is closed.
        const QWidget* modal = QApplication::activeModalWidget();
        if ((modal && modal != window) || !callback(files, false)) {
            drop->ignore(); // a file the form does not take goes nowhere on it
            return true;
        }
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        if (type == QEvent::Drop) {
            // The form acts once the drop is over: it may ask a question, which must not run
            // inside the desktop's drag.
            QPointer<FormWindow> still(window);
            QMetaObject::invokeMethod(
                qApp,
                [still, callback, files] {
                    if (still) callback(files, true);
                },
                Qt::QueuedConnection);
        }
        return true;
    }
};

} // namespace
} // namespace ez

void EzSetFileDrop(const std::string& form, EzFileDropCallback callback) {
    static QPointer<ez::FileDropFilter> filter; // gone with the application that owns it
    if (!filter && qApp) {
        filter = new ez::FileDropFilter(qApp);
        qApp->installEventFilter(filter);
    }
    const bool takes = static_cast<bool>(callback);
    ez::state().fileDrops[form] = std::move(callback);
    if (ez::Form* found = ez::findForm(form); found && found->window) found->window->setAcceptDrops(takes);
}
