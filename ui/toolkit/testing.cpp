// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/toolkit/ez_testing.h"
#include "ui/toolkit/internal/state.h"
#include "ui/toolkit/internal/widgets.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QSlider>
#include <QToolBar>

namespace eztest {
namespace {

// Drives forms from tests the way a user would. Keys, clicks, menu picks, shortcuts and tooltip
// requests reach the widgets that the shared state records for a form and control id. After each
// action, Settle runs the event loop a few times so the events it caused are handled before the
// test checks results. Install and Reset put in and take out the program's callbacks and clear the
// per-run state, so tests can run one after another in one process.
void activate(QWidget* window) {
    if (!window) return;
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    // This lets the show and activation take effect before focus or keys are sent.
    QCoreApplication::processEvents();
}

QAction* menuAction(const std::string& form, int32_t itemId) {
    ez::Form* f = ez::findForm(form);
    if (!f) return nullptr;
    // Menus are searched in handle order, so when two menus of the form hold the id the older one
    // wins.
    for (const auto& menu : ez::state().menus)
        if (menu->form == form)
            if (QAction* action = menu->find(itemId)) return action;
    return nullptr;
}

QAction* toolbarAction(const std::string& form, int32_t buttonId) {
    ez::Form* f = ez::findForm(form);
    if (!f) return nullptr;
    for (auto& [id, control] : f->controls)
        if (control.kind == ez::Kind::Toolbar && !control.buttons.empty()) {
            // A button's id is the toolbar's id plus one plus its index. Toolbar 50 with button id
            // 53 gives index 2.
            const int32_t index = buttonId - id - 1;
            if (index >= 0 && index < static_cast<int32_t>(control.buttons.size()))
                return control.buttons[static_cast<size_t>(index)];
        }
    return nullptr;
}

} // namespace

void Install(EzEventCallback events, EzDesignCallback design) {
    ez::state().events = std::move(events);
    ez::state().design = std::move(design);
}

void Reset() {
    ez::State& s = ez::state();
    std::vector<std::string> names;
    for (const auto& [name, form] : s.forms)
        names.push_back(name);
    // Forms are destroyed in reverse order of name, and the loop then runs so deferred deletions
    // finish.
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        ez::destroyForm(*it);
    Settle();
    s.events = nullptr;
    s.design = nullptr;
    s.next = ez::Pending{};
    s.modalScripts.clear();
    s.fileDrops.clear();
    s.tooltipAnswer.reset();
    s.keyEvents = true;
    // Menus, pictures and image lists are kept across a reset.
    s.windowFrame = QMargins(); // as at a start: no window framed yet
}

QWidget* Window(const std::string& form) {
    ez::Form* f = ez::findForm(form);
    return f ? f->window.data() : nullptr;
}

QWidget* Widget(const std::string& form, int32_t id) {
    return ez::controlWidget(form, id);
}
bool FormExists(const std::string& form) {
    return ez::findForm(form) != nullptr;
}

void Settle() {
    // Five rounds let events posted while handling earlier ones be delivered too.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

void OnModal(const std::string& form, std::function<void()> script) {
    ez::state().modalScripts[form].push_back(std::move(script));
}

void Focus(const std::string& form, int32_t id, Qt::FocusReason reason) {
    QWidget* w = Widget(form, id);
    if (!w) return;
    activate(w->window());
    w->setFocus(reason);
    Settle();
}

void Type(const std::string& form, int32_t id, const std::string& text) {
    QWidget* w = Widget(form, id);
    if (!w) return;
    // A control without focus is focused first, as a click would do.
    if (!w->hasFocus()) Focus(form, id, Qt::MouseFocusReason);
    for (QChar ch : ez::toQt(text)) {
        // ASCII goes through real key clicks, so the key events and shortcuts fire as for a
        // keyboard.
        if (ch.unicode() < 0x80) {
            QTest::keyClick(w, ch.toLatin1());
            continue;
        }
        // Characters beyond ASCII arrive as text without a key of their own, as from a keyboard layout.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
    Settle();
}

void Key(const std::string& form, int32_t id, Qt::Key key) {
    QWidget* w = Widget(form, id);
    if (!w) return;
    QTest::keyClick(w, key);
    Settle();
}

void Tab() {
    if (QWidget* w = QApplication::focusWidget()) QTest::keyClick(w, Qt::Key_Tab);
    Settle();
}

void Click(const std::string& form, int32_t id) {
    QWidget* w = Widget(form, id);
    if (!w) return;
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    Settle();
}

void RightClick(const std::string& form, int32_t id) {
    QWidget* w = Widget(form, id);
    if (!w) return;
    const QPoint at = w->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, w->mapToGlobal(at));
    QApplication::sendEvent(w, &event);
    Settle();
}

void ChooseItem(const std::string& form, int32_t id, int index) {
    auto* combo = qobject_cast<QComboBox*>(Widget(form, id));
    if (!combo) return;
    combo->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, the signal a user's choice gives, so it is
    // emitted by hand.
    Q_EMIT combo->activated(index);
    Settle();
}

void PickDate(const std::string& form, int32_t id, const QDate& date) {
    auto* edit = qobject_cast<QDateEdit*>(Widget(form, id));
    if (!edit) return;
    edit->setDate(date); // with its change notification, unlike the program's own EZ_SETDATETIME
    Settle();
}

void ReplaceText(const std::string& form, int32_t id, const std::string& text) {
    auto* edit = qobject_cast<QLineEdit*>(Widget(form, id));
    if (!edit) return;
    edit->selectAll();
    // The bytes are taken as Latin-1.
    edit->insert(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
    Settle();
}

void MoveSlider(const std::string& form, int32_t id, int position) {
    auto* slider = qobject_cast<QSlider*>(Widget(form, id));
    if (!slider) return;
    // The position is moved as a drag would move it, not set as a value.
    slider->setSliderPosition(position);
    Settle();
}

void ClickMenu(const std::string& form, int32_t itemId) {
    // A disabled item is not triggered, as a user could not pick it.
    if (QAction* action = menuAction(form, itemId); action && action->isEnabled()) action->trigger();
    Settle();
}

QString MenuItemHeard(const std::string& form, int32_t itemId) {
    QAction* action = menuAction(form, itemId);
    if (!action) return {};
    // This reads the name that an assistive tool would hear from each menu or bar holding the
    // action. It is empty when no such accessible item is found.
    for (QObject* holder : action->associatedObjects()) {
        QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(holder);
        for (int i = 0; menu && i < menu->childCount(); ++i)
            if (QAccessibleInterface* item = menu->child(i); item && item->object() == action)
                return item->text(QAccessible::Name);
    }
    return {};
}

bool MenuEnabled(const std::string& form, int32_t itemId) {
    QAction* action = menuAction(form, itemId);
    return action && action->isEnabled();
}

void ClickToolbar(const std::string& form, int32_t buttonId) {
    if (QAction* action = toolbarAction(form, buttonId); action && action->isEnabled()) action->trigger();
    Settle();
}

bool ToolbarEnabled(const std::string& form, int32_t buttonId) {
    QAction* action = toolbarAction(form, buttonId);
    return action && action->isEnabled();
}

std::string Tooltip(const std::string& form, int32_t id) {
    QWidget* w = Widget(form, id);
    if (!w) return {};
    ez::state().tooltipAnswer.reset();
    std::string shown;
    // Ask the way the desktop does, and read back what the toolkit would show.
    ez::Control* control = ez::findControl(form, id);
    // A control that asks for no tooltips shows none.
    if (!control || !control->tooltips) return {};
    // An empty answer is set before the event so that EZ_SETTOOLTIP, called from the handler, can
    // fill it. It is cleared again afterwards so later requests start with none.
    ez::state().tooltipAnswer = std::string();
    ez::fireEvent(form, id, kEzTooltip);
    shown = ez::state().tooltipAnswer.value_or(std::string());
    ez::state().tooltipAnswer.reset();
    return shown;
}

void CloseBox(const std::string& form) {
    // Closing the window goes through its close event, which raises the close request as the close
    // box would.
    if (QWidget* window = Window(form)) window->close();
    Settle();
}

void PressShortcut(const std::string& form, const QKeySequence& keys) {
    QWidget* window = Window(form);
    if (!window) return;
    for (QShortcut* shortcut : window->findChildren<QShortcut*>())
        if (shortcut->key() == keys && shortcut->isEnabled()) Q_EMIT shortcut->activated();
    Settle();
}

} // namespace eztest
