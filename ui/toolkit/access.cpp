// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and changing controls: texts, checks, enabling, focus, lists, slider, progress bar,
// dates, edit selection and rich text.
#include "ui/toolkit/internal/state.h"
#include "ui/toolkit/internal/widgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSlider>
#include <QTextBrowser>

namespace ez {
namespace {

// Gives null when the form or id is unknown or the widget is of another type, so each setter below
// does nothing for a control of the wrong kind.
template <typename T> T* widgetAs(const std::string& form, int32_t id) {
    return qobject_cast<T*>(controlWidget(form, id));
}

// A handle whose edit has been destroyed, or that was never registered, gives null.
QLineEdit* editByHandle(int32_t handle) {
    auto it = state().editHandles.find(handle);
    return it == state().editHandles.end() ? nullptr : qobject_cast<QLineEdit*>(it->second.data());
}

void setSelection(QLineEdit* edit, int32_t start, int32_t end) {
    if (!edit) return;
    // Both ends are clamped into the text: with "abc", (1, 10) becomes (1, 3) and selects "bc".
    const int length = static_cast<int>(edit->text().size());
    start = std::clamp(start, 0, length);
    end = std::clamp(end, 0, length);
    // Equal ends mean a caret with no selection.
    if (start == end) {
        edit->deselect();
        edit->setCursorPosition(start);
    } else {
        edit->setSelection(start, end - start);
    }
}

// Finds the control that holds a widget (the widget itself or one of its inner parts).
std::pair<Form*, int32_t> controlOf(QWidget* widget) {
    // Searches every form's controls in turn and takes the first whose widget is this one or
    // contains it, so an inner part such as a list's edit box maps to its control.
    for (auto& [name, form] : state().forms)
        for (auto& [id, control] : form->controls)
            if (control.widget && (control.widget == widget || control.widget->isAncestorOf(widget)))
                return {form.get(), id};
    return {nullptr, 0};
}

} // namespace
} // namespace ez

using namespace ez;

std::string EZ_GETTEXT(const std::string& form, int32_t id) {
    Form* f = findForm(form);
    if (!f) return {};
    // Id 0 stands for the form, whose text is its window title.
    if (id == 0) return f->window ? fromQt(f->window->windowTitle()) : std::string();
    Control* control = f->find(id);
    if (!control || !control->widget) return {};
    QWidget* w = control->widget;
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return fromQt(edit->text());
    if (auto* label = qobject_cast<QLabel*>(w))
        return fromQt(label->text().replace(QLatin1Char('\n'), QLatin1Char('|')));
    if (auto* combo = qobject_cast<QComboBox*>(w)) return fromQt(combo->currentText());
    if (auto* date = qobject_cast<QDateEdit*>(w)) return fromQt(date->text());
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return fromQt(button->text());
    if (auto* frame = qobject_cast<QGroupBox*>(w)) return fromQt(frame->title());
    if (auto* rich = qobject_cast<QTextBrowser*>(w)) return fromQt(rich->toPlainText());
    // Other widgets, such as sliders and progress bars, have no text here.
    return {};
}

void EZ_SETTEXT(const std::string& form, int32_t id, const std::string& text) {
    Form* f = findForm(form);
    if (!f) return;
    if (id == 0) {
        if (f->window) f->window->setWindowTitle(toQt(text));
        return;
    }
    Control* control = f->find(id);
    if (!control || !control->widget) return;
    QWidget* w = control->widget;
    const QString qtext = toQt(text);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        edit->setText(qtext);
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        // A label's text passes through labelText with the control's properties, then its
        // accessible name is refreshed and its height fitted to the new text.
        label->setText(labelText(text, control->props));
        nameValueLabel(*control);
        fitLabelHeight(label);
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // A list only switches to an item whose text matches exactly; unknown text leaves the
        // current item in place.
        const int index = combo->findText(qtext);
        if (index >= 0) combo->setCurrentIndex(index);
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        button->setText(qtext);
    } else if (auto* frame = qobject_cast<QGroupBox*>(w)) {
        frame->setTitle(qtext);
    } else if (auto* rich = qobject_cast<QTextBrowser*>(w)) {
        rich->setPlainText(qtext);
    }
}

void EZ_SETFOCUS(const std::string& form, int32_t id) {
    Form* f = findForm(form);
    // Id 0 gives the form's window itself.
    QWidget* w = id == 0 && f ? f->window.data() : controlWidget(form, id);
    if (!w) return;
    // The window is activated first, because focus set in an inactive window would not reach the
    // user.
    if (QWidget* window = w->window(); window && !window->isActiveWindow()) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
    }
    w->setFocus(Qt::OtherFocusReason);
}

int32_t EZ_GETFOCUSID() {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return 0;
    // Focus outside every control gives 0, the same as the form.
    return controlOf(focus).second;
}

void EZ_ENABLEC(const std::string& form, int32_t id) {
    if (QWidget* w = controlWidget(form, id)) w->setEnabled(true);
}

void EZ_DISABLEC(const std::string& form, int32_t id) {
    if (QWidget* w = controlWidget(form, id)) w->setEnabled(false);
}

int32_t EZ_ISCONTROL(const std::string& form, int32_t id, const std::string& what) {
    QWidget* w = controlWidget(form, id);
    // An id that names no widget is looked up as a menu item.
    if (!w) return menuItemState(form, id, what);
    if (what == "E") return w->isEnabled() ? 1 : 0;
    if (what == "V") return w->isVisibleTo(w->window()) ? 1 : 0;
    // Any query other than "E" or "V" answers 1.
    return 1;
}

int32_t EZ_GETCHECK(const std::string& form, int32_t id) {
    auto* button = widgetAs<QAbstractButton>(form, id);
    // Anything but a button reads as unchecked.
    return button && button->isChecked() ? 1 : 0;
}

void EZ_SETCHECK(const std::string& form, int32_t id, int32_t checked) {
    if (auto* button = widgetAs<QAbstractButton>(form, id)) button->setChecked(checked != 0);
}

int32_t EZ_GETATTR(const std::string& form, int32_t id, const std::string& attribute) {
    // Only "ISel" is answered, with the list's current index; every other attribute or control
    // gives 0.
    if (attribute == "ISel")
        if (auto* combo = widgetAs<QComboBox>(form, id)) return combo->currentIndex();
    return 0;
}

void EZ_SETATTR(const std::string& form, int32_t id, const std::string& attribute, int32_t value) {
    // Only "TicUnits" is handled, and only on a slider.
    if (attribute == "TicUnits")
        if (auto* slider = widgetAs<QSlider>(form, id)) slider->setTickInterval(value);
}

void EZ_REDRAWCONTROL(const std::string& form, int32_t id) {
    if (QWidget* w = controlWidget(form, id)) w->update();
}

void EZ_SETREDRAWSTATE(const std::string& form, int32_t id, int32_t on) {
    if (QWidget* w = controlWidget(form, id)) w->setUpdatesEnabled(on != 0);
}

void EZ_ADDITEMS(const std::string& form, int32_t id, const std::string& text) {
    if (auto* combo = widgetAs<QComboBox>(form, id)) combo->addItem(toQt(text));
}

void EZ_CLEAR(const std::string& form, int32_t id) {
    if (auto* combo = widgetAs<QComboBox>(form, id)) combo->clear();
}

void EZ_SELECTITEM(const std::string& form, int32_t id, int32_t index) {
    auto* combo = widgetAs<QComboBox>(form, id);
    // An index outside the list is ignored and the current item stays.
    if (combo && index >= 0 && index < combo->count()) combo->setCurrentIndex(index);
}

int32_t EZ_FINDNEXT(const std::string& form, int32_t id, const std::string& text, int32_t start) {
    auto* combo = widgetAs<QComboBox>(form, id);
    if (!combo) return -1;
    // Like a list box's exact search: the whole text, letter case aside.
    const QString wanted = toQt(text);
    // A negative start searches from 0: among "A" and "b", a search for "B" from 0 gives 1.
    for (int i = std::max(0, start); i < combo->count(); ++i)
        if (combo->itemText(i).compare(wanted, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void EZ_SETTBAR(const std::string& form, int32_t id, int32_t minimum, int32_t maximum, int32_t position) {
    auto* slider = widgetAs<QSlider>(form, id);
    if (!slider) return;
    // Signals are blocked so setting the value from code raises no change event; the earlier block
    // state is put back so an outer block is kept.
    const bool blocked = slider->blockSignals(true);
    // A maximum below the minimum makes a one-value range: (5, 2) becomes 5 to 5.
    slider->setRange(minimum, std::max(minimum, maximum));
    slider->setValue(position);
    slider->blockSignals(blocked);
}

void EZ_SETPBAR(const std::string& form, int32_t id, int32_t minimum, int32_t maximum, int32_t value) {
    auto* bar = widgetAs<QProgressBar>(form, id);
    if (!bar) return;
    bar->setRange(minimum, std::max(minimum, maximum));
    bar->setValue(value);
}

void EZ_GETDATETIME(const std::string& form, int32_t id, int16_t& month, int16_t& day, int16_t& year,
                    int16_t& hour, int16_t& minute, int16_t& second, int16_t& milliseconds,
                    int16_t& weekday) {
    auto* edit = widgetAs<QDateEdit>(form, id);
    if (!edit) return;
    // A date still being typed (the field not yet left) is read as it will be read when left.
    if (auto* field = qobject_cast<DateField*>(edit)) field->settleText();
    const QDate date = edit->date();
    month = static_cast<int16_t>(date.month());
    day = static_cast<int16_t>(date.day());
    year = static_cast<int16_t>(date.year());
    // Only the date is kept; the time fields are always returned as zero.
    hour = minute = second = milliseconds = 0;
    // Qt numbers Monday 1 to Sunday 7, and % 7 turns this into Sunday 0, Monday 1 through Saturday
    // 6.
    weekday = static_cast<int16_t>(date.dayOfWeek() % 7);
}

void EZ_SETDATETIME(const std::string& form, int32_t id, int32_t month, int32_t day, int32_t year, int32_t,
                    int32_t, int32_t) {
    auto* edit = widgetAs<QDateEdit>(form, id);
    const QDate date(year, month, day);
    // An impossible date such as February 30 is ignored and the field keeps its date.
    if (!edit || !date.isValid()) return;
    const bool blocked = edit->blockSignals(true);
    edit->setDate(date);
    edit->blockSignals(blocked);
}

void EZ_GETSELVAL(int32_t editHandle, int32_t& start, int32_t& end) {
    QLineEdit* edit = editByHandle(editHandle);
    if (!edit) return;
    // Without a selection both ends are the caret; with no such edit, `start` and `end` are left
    // untouched.
    if (edit->hasSelectedText()) {
        start = static_cast<int32_t>(edit->selectionStart());
        end = static_cast<int32_t>(edit->selectionEnd());
    } else {
        start = end = static_cast<int32_t>(edit->cursorPosition());
    }
}

void EZ_SETSELVAL(int32_t editHandle, int32_t start, int32_t end) {
    setSelection(editByHandle(editHandle), start, end);
}

int32_t EZ_SENDMESSAGE(const std::string& form, int32_t id, int32_t message, int32_t wParam, int32_t lParam) {
    // wParam is the selection's start and lParam its end, clamped as setSelection does.
    if (message == kEmSetSel) setSelection(widgetAs<QLineEdit>(form, id), wParam, lParam);
    if (message == kEmLimitText)
        if (auto* edit = widgetAs<QLineEdit>(form, id)) edit->setMaxLength(wParam > 0 ? wParam : 32767);
    // Every message returns 0; messages other than the two above are ignored.
    return 0;
}

void EZ_SETRICHTEXT(const std::string& form, int32_t id, const std::string& textIn, int32_t mode, int32_t) {
    Control* control = findControl(form, id);
    auto* view = control ? qobject_cast<QTextBrowser*>(control->widget.data()) : nullptr;
    if (!view) return;
    std::string text = textIn;
    // The text is cut to the control's limit, counted in bytes of the string; a limit of zero or
    // less cuts nothing.
    if (control->richTextLimit > 0 && text.size() > static_cast<size_t>(control->richTextLimit))
        text.resize(static_cast<size_t>(control->richTextLimit));
    // Mode 1 is converted to HTML only when a converter is installed; otherwise the text is shown
    // as plain text.
    if (mode == 1 && state().rtfToHtml) {
        view->setHtml(QString::fromUtf8(state().rtfToHtml(text)));
    } else {
        view->setPlainText(toQt(text));
    }
}

void EZ_SETRICHTEXTLEN(const std::string& form, int32_t id, int32_t maximum) {
    // The limit is only stored: text already shown stays, and the next EZ_SETRICHTEXT applies it.
    if (Control* control = findControl(form, id)) control->richTextLimit = maximum;
}
