// SPDX-License-Identifier: GPL-3.0-or-later
// The date picker's keyboard. Qt's own section editing moves on by itself after "12", refuses the
// digits after a typed "/" and changes a day the month lacks at once; the field therefore keeps the
// typed digits of each part itself and reads them into a date only when it is left.
#include "core/dates/dates.h"
#include "core/dates/typed_date.h"
#include "ui/toolkit/internal/state.h"
#include "ui/toolkit/internal/widgets.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWheelEvent>

#include <algorithm>

namespace ez {

namespace {

// The digits a field takes; one more begins the next field. A month of "13" is kept as typed
// (and refused when the field is left) rather than read as January and a day of 3.
int digitsOf(QChar letter) {
    return letter == QLatin1Char('y') ? 4 : 2;
}

bool isSeparatorKey(const QString& text) {
    return text == QLatin1String("/") || text == QLatin1String("-") || text == QLatin1String(".") ||
           text == QLatin1String(" ");
}

} // namespace

DateField::DateField(QWidget* parent) : QDateEdit(parent) {
    // Every year a plan can hold; Qt's default floor of 1752 would turn "1700" into 2017.
    setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));
}

std::optional<QDate> DateField::typedDate(const QString& text) const {
    const QDate shown = date();
    const std::optional<CivilDate> typed =
        ReadTypedDate(fromQt(text), fromQt(displayFormat()), {shown.year(), shown.month(), shown.day()});
    if (!typed) return std::nullopt;
    const QDate read(typed->year, typed->month, typed->day);
    if (read < minimumDate() || read > maximumDate()) return std::nullopt;
    return read;
}

QString DateField::fieldText(int field) const {
    const Part& part = parts_[static_cast<size_t>(fields_[static_cast<size_t>(field)])];
    const QString& digits = typed_[static_cast<size_t>(field)];
    if (digits.isEmpty()) return date().toString(part.text);
    if (part.letter == QLatin1Char('y')) return digits; // a year shows what was typed of it
    return digits.rightJustified(part.text.size(), QLatin1Char('0'));
}

void DateField::showTyping() {
    QString text;
    int start = 0, end = 0;
    for (size_t i = 0, field = 0; i < parts_.size(); ++i) {
        if (parts_[i].letter.isNull()) {
            text += parts_[i].text;
            continue;
        }
        if (static_cast<int>(field) == field_) start = static_cast<int>(text.size());
        text += fieldText(static_cast<int>(field));
        if (static_cast<int>(field) == field_) end = static_cast<int>(text.size());
        ++field;
    }
    // Qt must not hear of the text being typed: it would read each keystroke into the date at once.
    const QSignalBlocker quiet(lineEdit());
    lineEdit()->setText(text);
    // A field just entered is shown chosen, one being typed into has the caret after its digits.
    if (typed_[static_cast<size_t>(field_)].isEmpty())
        lineEdit()->setSelection(start, end - start);
    else
        lineEdit()->setCursorPosition(end);
}

void DateField::moveToField(int field) {
    field_ = std::clamp(field, 0, static_cast<int>(fields_.size()) - 1);
    typed_[static_cast<size_t>(field_)].clear(); // typing into a field again starts it afresh
    showTyping();
}

bool DateField::typeDigit(int digit) {
    if (!typing_) {
        parts_.clear();
        fields_.clear();
        const QString format = displayFormat();
        for (QChar c : format) {
            const bool letter = c == QLatin1Char('M') || c == QLatin1Char('d') || c == QLatin1Char('y');
            if (parts_.empty() || parts_.back().letter != (letter ? c : QChar())) {
                if (letter) fields_.push_back(static_cast<int>(parts_.size()));
                parts_.push_back({letter ? c : QChar(), QString()});
            }
            parts_.back().text += c;
        }
        if (fields_.empty()) return false;
        typed_.assign(fields_.size(), QString());
        field_ = std::clamp(currentSectionIndex(), 0, static_cast<int>(fields_.size()) - 1);
        typing_ = true;
    }
    const auto letterAt = [this](int field) {
        return parts_[static_cast<size_t>(fields_[static_cast<size_t>(field)])].letter;
    };
    QString& digits = typed_[static_cast<size_t>(field_)];
    const QChar letter = letterAt(field_);
    if (digits.size() >= digitsOf(letter)) {
        // The digit begins the next field, as "10162018" is read as 10, 16 and 2018.
        if (field_ + 1 >= static_cast<int>(fields_.size())) return true; // the last field is full
        ++field_;
        typed_[static_cast<size_t>(field_)] = QString(QChar(QLatin1Char('0' + digit)));
    } else {
        digits += QChar(QLatin1Char('0' + digit));
    }
    showTyping();
    return true;
}

void DateField::settleText() {
    if (typing_) {
        typing_ = false;
        const QDate shown = date();
        int month = shown.month(), day = shown.day(), year = shown.year();
        bool dayTyped = false;
        for (size_t field = 0; field < fields_.size(); ++field) {
            const QString& digits = typed_[field];
            if (digits.isEmpty()) continue;
            const QChar letter = parts_[static_cast<size_t>(fields_[field])].letter;
            const int value = digits.toInt();
            if (letter == QLatin1Char('M')) month = value;
            if (letter == QLatin1Char('d')) day = value, dayTyped = true;
            if (letter == QLatin1Char('y')) year = YearFromShortYear(value, static_cast<int>(digits.size()));
        }
        // A day that was not typed follows the month and year typed: 29 February 2024 with 2025
        // typed as its year is 28 February 2025.
        if (!dayTyped && month >= 1 && month <= 12 && year >= 1)
            day = std::min(day, QDate(year, month, 1).daysInMonth());
        const QDate read(year, month, day);
        // A date that does not exist (a month of 13, 31 April, 29 February of 2026) puts the last
        // date back rather than a neighbouring one.
        if (read.isValid() && read >= minimumDate() && read <= maximumDate()) setDate(read);
        lineEdit()->setText(date().toString(displayFormat()));
        setCurrentSectionIndex(field_);
        return;
    }
    QString text = lineEdit()->text();
    int position = 0;
    if (QDateEdit::validate(text, position) == QValidator::Acceptable) return; // Qt reads it itself
    if (const std::optional<QDate> read = typedDate(lineEdit()->text())) setDate(*read);
}

QValidator::State DateField::validate(QString& input, int& position) const {
    if (typing_) return QValidator::Intermediate; // read when the field is left
    const QValidator::State state = QDateEdit::validate(input, position);
    if (state != QValidator::Invalid) return state;
    const std::optional<QDate> read = typedDate(input);
    if (!read) return state;
    input = read->toString(displayFormat());
    position = static_cast<int>(input.size());
    return QValidator::Acceptable;
}

void DateField::openCalendar() {
    if (!calendarPopup() || isReadOnly()) return;
    // Qt opens its calendar only from a click on the drop-down arrow; the keys give that click.
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QRect arrow = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
    const QPointF at = arrow.isValid() ? QPointF(arrow.center()) : QPointF(width() - 4, height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QDateEdit::mousePressEvent(&press);
}

bool DateField::focusNextPrevChild(bool next) {
    // Tab leaves the field like any other; the arrow keys move between its parts.
    settleText();
    return QWidget::focusNextPrevChild(next);
}

void DateField::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if ((key == Qt::Key_Down && modifiers == Qt::AltModifier) || (key == Qt::Key_F4 && modifiers == 0)) {
        settleText();
        openCalendar();
        event->accept();
        return;
    }
    if (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier) {
        const QString text = event->text();
        if (key >= Qt::Key_0 && key <= Qt::Key_9 && typeDigit(key - Qt::Key_0)) {
            event->accept();
            return;
        }
        if (isSeparatorKey(text)) {
            // A separator closes the field being typed; after an untouched field it is ignored.
            if (typing_ && !typed_[static_cast<size_t>(field_)].isEmpty() &&
                field_ + 1 < static_cast<int>(fields_.size()))
                moveToField(field_ + 1);
            event->accept();
            return;
        }
        if (key == Qt::Key_Backspace && typing_) {
            typed_[static_cast<size_t>(field_)].chop(1);
            showTyping();
            event->accept();
            return;
        }
    }
    const bool sideways = key == Qt::Key_Left || key == Qt::Key_Right;
    if (sideways && modifiers == Qt::NoModifier && sectionCount() > 1) {
        const int step = key == Qt::Key_Right ? 1 : -1;
        if (typing_) {
            moveToField(field_ + step);
        } else {
            const int section = std::clamp(currentSectionIndex() + step, 0, sectionCount() - 1);
            setCurrentSectionIndex(section);
            setSelectedSection(sectionAt(section));
        }
        event->accept();
        return;
    }
    if (modifiers == Qt::ControlModifier && key == Qt::Key_V) {
        // A whole date pasted over the field, in any of the forms it can be typed in.
        settleText();
        if (const std::optional<QDate> read = typedDate(QApplication::clipboard()->text().trimmed())) {
            setDate(*read);
            event->accept();
            return;
        }
    }
    settleText(); // any other key (Up, Down, Enter, Home, ...) works on the date as read
    QDateEdit::keyPressEvent(event);
}

void DateField::focusOutEvent(QFocusEvent* event) {
    settleText();
    QDateEdit::focusOutEvent(event);
}

void DateField::mousePressEvent(QMouseEvent* event) {
    settleText();
    QDateEdit::mousePressEvent(event);
}

void DateField::wheelEvent(QWheelEvent* event) {
    settleText();
    QDateEdit::wheelEvent(event);
}

} // namespace ez
