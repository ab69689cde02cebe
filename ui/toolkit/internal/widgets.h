// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The few Qt widget classes of the toolkit's own.
#include <QDateEdit>
#include <QObject>
#include <QPushButton>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

namespace ez {

// A form's top-level window. Its close box raises the close request on the form.
class FormWindow : public QWidget {
    Q_OBJECT
  public:
    FormWindow(std::string name, QWidget* parent, bool dialog);
    const std::string& formName() const { return name_; }
    // Set while the toolkit itself closes the window (after the close request was granted).
    bool closingByToolkit = false;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override; // keys while no control has the focus
    bool event(QEvent* event) override;

  private:
    std::string name_;
    bool framed_ = false; // kept on screen by the window manager's real frame since last shown
};

// A button whose face the program draws in the owner-draw event.
class OwnerDrawButton : public QPushButton {
    Q_OBJECT
  public:
    OwnerDrawButton(std::string form, int32_t id, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::string form_;
    int32_t id_;
};

// A date picker that takes a date as people type it: digits with or without "/", "-" or ".",
// one- or two-digit months and days, two- or four-digit years (read with the short-year pivot).
// The typed parts are held as typed until the field is left (Tab, a click elsewhere, Enter, the
// arrow keys that step a part), so 29 February survives until its leap year is typed. Left and
// Right move between the parts; Alt+Down and F4 open the calendar.
class DateField : public QDateEdit {
    Q_OBJECT
  public:
    explicit DateField(QWidget* parent = nullptr);
    // Reads what is being typed into the date; a text that is no date puts the last date back.
    void settleText();

  protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // A whole date pasted in another form ("11/5/87", "11-05-2019") is taken in the field's form.
    QValidator::State validate(QString& input, int& position) const override;

  private:
    // One part of the shown date: a run of one format letter, or the text between two runs.
    struct Part {
        QChar letter; // 'M', 'd' or 'y'; null for the text between fields
        QString text; // the format's letters, or the separator text
    };
    std::optional<QDate> typedDate(const QString& text) const;
    bool typeDigit(int digit);
    void moveToField(int field);
    void showTyping();
    void openCalendar();
    QString fieldText(int field) const;

    std::vector<Part> parts_;    // the display format split into fields and separators
    std::vector<int> fields_;    // the indexes into parts_ of the fields
    std::vector<QString> typed_; // per field: the digits typed since the field was entered
    int field_ = 0;              // the field being typed into
    bool typing_ = false;        // a date is being typed and not yet read
};

// Turns Qt's input events on one control into the toolkit's events.
class ControlWatcher : public QObject {
    Q_OBJECT
  public:
    ControlWatcher(std::string form, int32_t id, QObject* parent);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::string form_;
    int32_t id_;
};

} // namespace ez
