// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit's state, the event raising and the text crossing to Qt.
#include "ui/toolkit/internal/state.h"
#include "core/text/cp1252.h"

#include <QAction>

namespace ez {

// Holds the single shared state, looks up forms and controls by name and id, and raises events
// through the program's callback. While an event is handled, its form is pushed on a stack that
// EZ_CURRENTFORM reads, so nested events report the innermost form. All text crossing to Qt is
// converted from and to code page 1252.
State& state() {
    static State instance;
    return instance;
}

const Control* Form::find(int32_t id) const {
    auto it = controls.find(id);
    return it == controls.end() ? nullptr : &it->second;
}

Control& Form::add(int32_t id, Kind kind, QWidget* widget, std::string props) {
    // A control already under this id is reset to defaults, clearing its buttons, parts and flags.
    // Its old widget is not deleted here.
    Control& control = controls[id];
    control = Control{};
    control.id = id;
    control.kind = kind;
    control.widget = widget;
    control.props = std::move(props);
    return control;
}

Control* Form::find(int32_t id) {
    auto it = controls.find(id);
    return it == controls.end() ? nullptr : &it->second;
}

QAction* Menu::find(int32_t id) const {
    for (const MenuItem& item : items)
        if (item.id == id) return item.action;
    return nullptr;
}

Form* findForm(const std::string& name) {
    auto it = state().forms.find(name);
    return it == state().forms.end() ? nullptr : it->second.get();
}

Control* findControl(const std::string& form, int32_t id) {
    Form* f = findForm(form);
    return f ? f->find(id) : nullptr;
}

QWidget* controlWidget(const std::string& form, int32_t id) {
    Control* c = findControl(form, id);
    return c ? c->widget.data() : nullptr;
}

int32_t fireEvent(const std::string& form, int32_t id, int32_t message, int32_t& value) {
    State& s = state();
    int32_t cancel = 0;
    // With no callback installed, every event is allowed.
    if (!s.events) return cancel;
    // The handler gets copies of the id and message, so the caller's values stay unchanged. Only
    // value and the cancel flag come back.
    int32_t idCopy = id;
    int32_t messageCopy = message;
    s.eventForms.push_back(form);
    s.events(form, idCopy, messageCopy, value, cancel);
    s.eventForms.pop_back();
    return cancel;
}

QString toQt(const std::string& text) {
    return FromCp1252(text);
}
std::string fromQt(const QString& text) {
    return ToCp1252(text);
}

Form* designForm() {
    return findForm(state().designing);
}

Form* designFormForControl(int32_t id) {
    State& s = state();
    Form* form = designForm();
    if (!form || !s.next.creationEvent) return form;
    // The one-shot flag is cleared before the event, so a control created inside the handler
    // raises none.
    s.next.creationEvent = false;
    fireEvent(form->name, id, kEzCreating);
    // The form is looked up again because the handler may have unloaded it.
    return designForm();
}

} // namespace ez

std::string EZ_CURRENTFORM() {
    const auto& stack = ez::state().eventForms;
    return stack.empty() ? std::string() : stack.back();
}

void EzSetRichTextReader(std::function<std::string(const std::string&)> toHtmlUtf8) {
    ez::state().rtfToHtml = std::move(toHtmlUtf8);
}
