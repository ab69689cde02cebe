// SPDX-License-Identifier: GPL-3.0-or-later
// What screen readers learn of the controls: names given by the forms, drop-down lists known by
// their names (not by the item shown) with the item shown as their value and their chosen item,
// labels that show a value read with that value, and windows known as windows, dialogs or alerts.
#include "ui/toolkit/internal/state.h"
#include "ui/toolkit/internal/widgets.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QScrollBar>

namespace ez {
namespace {

constexpr const char* kAlertProperty = "ezAlert";

// Qt names a drop-down list on Linux by its current item, so that "Business Profile" would be
// read as "None". This one answers with the name the form gave it and keeps the item as its value.
// The accessibility bus carries no text value for a list, so the item shown is also its text (as
// an editable list has), and the chosen item of its drop-down part is marked selected.
class NamedComboBox : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit NamedComboBox(QWidget* widget) : QAccessibleWidget(widget, QAccessible::ComboBox) {
        addControllingSignal(QStringLiteral("activated(int)"));
    }
    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && !combo()->accessibleName().isEmpty()) return combo()->accessibleName();
        if (t == QAccessible::Name || t == QAccessible::Value) return combo()->currentText();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(combo()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == combo()->view() ? 0 : -1;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The item shown, as a read-only text.
    QString text(int start, int end) const override { return combo()->currentText().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(combo()->currentText().size()); }
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = combo()->view()->isVisible();
        s.collapsed = !s.expanded;
        return s;
    }
    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction()) {
            if (combo()->view()->isVisible())
                combo()->hidePopup();
            else
                combo()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(action);
    }
};

// A top-level window of the program: a plain QWidget would be a "filler" to a screen reader. A
// dialog is known as a dialog (an alert when it is a message), and a modal one as modal, which Qt
// does not say by itself.
class TopLevelWindow : public QAccessibleWidget {
  public:
    explicit TopLevelWindow(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

    // Asked each time: the alert mark may come after the interface was made.
    QAccessible::Role role() const override {
        const QWidget* window = widget();
        if (window->property(kAlertProperty).toBool()) return QAccessible::AlertMessage;
        if (window->windowType() == Qt::Dialog || window->isModal()) return QAccessible::Dialog;
        return QAccessible::Window;
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.modal = widget()->isModal();
        return s;
    }
};

QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (className == QLatin1String("QComboBox")) {
        auto* combo = qobject_cast<QComboBox*>(object);
        if (!combo || combo->isEditable()) return nullptr;
        // The drop-down part follows the item shown, so that the chosen item reads as selected.
        QObject::connect(combo, &QComboBox::currentIndexChanged, combo->view(), [combo](int index) {
            if (QItemSelectionModel* selection = combo->view()->selectionModel())
                selection->setCurrentIndex(
                    combo->model()->index(index, combo->modelColumn(), combo->rootModelIndex()),
                    QItemSelectionModel::ClearAndSelect);
        });
        if (QItemSelectionModel* selection = combo->view()->selectionModel())
            selection->setCurrentIndex(
                combo->model()->index(combo->currentIndex(), combo->modelColumn(), combo->rootModelIndex()),
                QItemSelectionModel::ClearAndSelect);
        return new NamedComboBox(combo);
    }
    if (className == QLatin1String("QScrollBar")) {
        // A scroll bar that a view shows by itself (a long text) has no name of its own.
        auto* bar = qobject_cast<QScrollBar*>(object);
        if (bar && bar->accessibleName().isEmpty())
            bar->setAccessibleName(bar->orientation() == Qt::Vertical
                                       ? QStringLiteral("Vertical scroll bar")
                                       : QStringLiteral("Horizontal scroll bar"));
        return nullptr; // Qt's own interface, which reads the name
    }
    // A dialog of Qt's own kind (the print preview) is a dialog already, but not said to be modal.
    if (className == QLatin1String("QDialog")) {
        auto* dialog = qobject_cast<QWidget*>(object);
        return dialog && dialog->isWindow() ? new TopLevelWindow(dialog) : nullptr;
    }
    // Every widget class is asked for up to QWidget; one that reaches it unanswered is a plain
    // widget, which only matters when it is a window.
    if (className == QLatin1String("QWidget")) {
        auto* widget = qobject_cast<QWidget*>(object);
        const Qt::WindowType type = widget ? widget->windowType() : Qt::Widget;
        if (widget && widget->isWindow() && type != Qt::Popup && type != Qt::ToolTip)
            return new TopLevelWindow(widget);
    }
    return nullptr;
}

} // namespace

void installAccessibility() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(factory);
}

// A label that shows a value is read as "Total: 100.0": its name and the value it shows now.
void nameValueLabel(Control& control) {
    auto* label = qobject_cast<QLabel*>(control.widget.data());
    if (!label || control.valueName.empty()) return;
    label->setAccessibleName(toQt(control.valueName) + QStringLiteral(": ") + label->text());
    label->setAccessibleDescription(label->text());
}

} // namespace ez

using namespace ez;

void EzSetAlertForm(const std::string& form) {
    if (Form* f = findForm(form); f && f->window) f->window->setProperty(kAlertProperty, true);
}

void EzSetAccessibleName(const std::string& form, int32_t id, const std::string& name) {
    Control* control = findControl(form, id);
    if (!control || !control->widget) return;
    if (control->kind == Kind::Label) {
        control->valueName = name;
        nameValueLabel(*control);
        return;
    }
    control->widget->setAccessibleName(toQt(name));
}
