// SPDX-License-Identifier: GPL-3.0-or-later
// The date pickers on real widgets: one Tab leaves them, the arrow keys move between their parts,
// and a short year or a pasted date is read as the field is left.
#include "core/dates/dates.h"
#include "tests/toolkit/event_recorder.h"
#include "ui/toolkit/ez.h"
#include "ui/toolkit/ez_testing.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

constexpr int32_t kDate = 240, kYear = 250, kAfter = 255;

class DateFieldTest : public EventRecorderTest {
  protected:
    DateFieldTest() {
        design = [](const std::string& form) {
            if (form != "D1") return;
            EZ_DATETIME(kDate, 1, 1, 11, 1.375F, "T{MM/DD/YYYY}");
            EZ_DATETIME(kYear, 1, 3, 6.5F, 1.375F, "TU{YYYY}");
            EZ_TEXT(kAfter, 1, 5, 10, 1.125F, "", "EST");
        };
    }
    void SetUp() override {
        EventRecorderTest::SetUp();
        EZ_FORM("D1", "", "Dates", 0, 0, 20, 7, "C");
        eztest::Settle();
        EZ_SETDATETIME("D1", kDate, 10, 16, 2018, 0, 0, 0);
        EZ_SETDATETIME("D1", kYear, 10, 16, 2018, 0, 0, 0);
    }
    static QDate shown(int32_t id) { return qobject_cast<QDateEdit*>(eztest::Widget("D1", id))->date(); }
    static QDateEdit* field(int32_t id) { return qobject_cast<QDateEdit*>(eztest::Widget("D1", id)); }
    // Focuses the field and selects the part at `section`, as a user clicking into it does.
    static void selectPart(int32_t id, int section) {
        eztest::Focus("D1", id);
        field(id)->setCurrentSectionIndex(section);
        field(id)->setSelectedSection(field(id)->sectionAt(section));
    }
};

TEST_F(DateFieldTest, AShortYearTypedInTheYearFieldIsReadWithThePivot) {
    const std::pair<const char*, int> cases[] = {
        {"19", 2019}, {"49", 2049}, {"50", 1950}, {"87", 1987}, {"2031", 2031}};
    for (const auto& [typed, year] : cases) {
        SCOPED_TRACE(typed);
        EZ_SETDATETIME("D1", kYear, 10, 16, 2018, 0, 0, 0);
        selectPart(kYear, 0);
        eztest::Type("D1", kYear, typed);
        eztest::Tab();
        EXPECT_EQ(shown(kYear), QDate(year, 10, 16));
        EXPECT_EQ(EZ_GETFOCUSID(), kAfter); // one Tab left the field
    }
}

TEST_F(DateFieldTest, AShortYearInTheDateFieldAndADatePastedInAnotherFormAreRead) {
    selectPart(kDate, 2);
    eztest::Type("D1", kDate, "19");
    eztest::Focus("D1", kAfter); // left by a click elsewhere
    EXPECT_EQ(shown(kDate), QDate(2019, 10, 16));

    QApplication::clipboard()->setText(QStringLiteral("11/5/87"));
    eztest::Focus("D1", kDate);
    field(kDate)->findChild<QLineEdit*>()->selectAll(); // the whole text chosen, then pasted over
    QTest::keyClick(field(kDate), Qt::Key_V, Qt::ControlModifier);
    eztest::Tab();
    EXPECT_EQ(shown(kDate), QDate(1987, 11, 5));

    // What is no date at all gives the last date back.
    selectPart(kDate, 1);
    eztest::Type("D1", kDate, "0");
    eztest::Tab();
    EXPECT_EQ(shown(kDate), QDate(1987, 11, 5));
}

TEST_F(DateFieldTest, OneTabLeavesTheFieldAndTheArrowKeysMoveBetweenItsParts) {
    eztest::Focus("D1", kDate);
    EXPECT_EQ(field(kDate)->currentSection(), QDateTimeEdit::MonthSection);
    eztest::Key("D1", kDate, Qt::Key_Right);
    EXPECT_EQ(field(kDate)->currentSection(), QDateTimeEdit::DaySection);
    eztest::Key("D1", kDate, Qt::Key_Right);
    EXPECT_EQ(field(kDate)->currentSection(), QDateTimeEdit::YearSection);
    eztest::Key("D1", kDate, Qt::Key_Right); // stays on the last part
    EXPECT_EQ(field(kDate)->currentSection(), QDateTimeEdit::YearSection);
    eztest::Key("D1", kDate, Qt::Key_Left);
    EXPECT_EQ(field(kDate)->currentSection(), QDateTimeEdit::DaySection);
    eztest::Key("D1", kDate, Qt::Key_Up); // up and down still change the part
    EXPECT_EQ(shown(kDate), QDate(2018, 10, 17));
    eztest::Tab();
    EXPECT_EQ(EZ_GETFOCUSID(), kYear);
    eztest::Tab();
    EXPECT_EQ(EZ_GETFOCUSID(), kAfter);
}

// Types `keys` into the date field from its month, ">" and "<" standing for Right and Left, and
// leaves it with Tab.
void TypeDate(int32_t id, const std::string& keys) {
    eztest::Focus("D1", id, Qt::TabFocusReason);
    for (char c : keys) {
        if (c == '>' || c == '<')
            eztest::Key("D1", id, c == '>' ? Qt::Key_Right : Qt::Key_Left);
        else
            eztest::Type("D1", id, std::string(1, c));
    }
    eztest::Tab();
}

int32_t DayNumberIn(int32_t id) {
    int16_t month = 0, day = 0, year = 0, unused[5] = {};
    EZ_GETDATETIME("D1", id, month, day, year, unused[0], unused[1], unused[2], unused[3], unused[4]);
    return JulianFromDate(month, day, year);
}

TEST_F(DateFieldTest, ADateIsReadAsPeopleTypeIt) {
    struct Case {
        const char* keys;
        int month, day, year; // what the field holds after it is left, typed over 03/13/2026
    };
    const Case cases[] = {
        {"10/16/2018", 10, 16, 2018}, {"1/4/2025", 1, 4, 2025},     {"3/4/25", 3, 4, 2025},
        {"12/25/2024", 12, 25, 2024}, {"12-25-2024", 12, 25, 2024}, {"12.25.2024", 12, 25, 2024},
        {"10162018", 10, 16, 2018},   {"12>25>2024", 12, 25, 2024}, {"1>4>99", 1, 4, 1999},
        {"7/4/1700", 7, 4, 1700},     // no change of century for an early year
        {"1/1/0001", 1, 1, 1},        // the first day a plan can hold
        {"12/31/9999", 12, 31, 9999}, // and the last
        {"2/29/2024", 2, 29, 2024},   // 29 February kept for its leap year
        {">>2024", 3, 13, 2024},      // only the year typed
        {"2/30/2024", 3, 13, 2026},   // no such day: the last date stays
        {"13/1/2024", 3, 13, 2026},   // no such month
        {"5/5/0000", 3, 13, 2026},    // no year 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        EZ_SETDATETIME("D1", kDate, 3, 13, 2026, 0, 0, 0);
        TypeDate(kDate, c.keys);
        EXPECT_EQ(DayNumberIn(kDate), JulianFromDate(c.month, c.day, c.year));
        EXPECT_EQ(field(kDate)->text().toStdString(),
                  QDate(c.year, c.month, c.day).toString(QStringLiteral("MM/dd/yyyy")).toStdString());
        EXPECT_EQ(EZ_GETFOCUSID(), kYear); // one Tab left the field
    }

    // A day that was not typed follows the year typed: 29 February has no place in 2025.
    EZ_SETDATETIME("D1", kDate, 2, 29, 2024, 0, 0, 0);
    TypeDate(kDate, ">>2025");
    EXPECT_EQ(DayNumberIn(kDate), JulianFromDate(2, 28, 2025));
}

TEST_F(DateFieldTest, AltDownAndF4OpenTheCalendarWithoutChangingTheDate) {
    for (const Qt::KeyboardModifier modifier : {Qt::AltModifier, Qt::NoModifier}) {
        const Qt::Key key = modifier == Qt::AltModifier ? Qt::Key_Down : Qt::Key_F4;
        SCOPED_TRACE(key);
        EZ_SETDATETIME("D1", kDate, 10, 16, 2018, 0, 0, 0);
        eztest::Focus("D1", kDate);
        QTest::keyClick(field(kDate), key, modifier);
        eztest::Settle();
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr) << "no calendar opened";
        EXPECT_EQ(shown(kDate), QDate(2018, 10, 16));
        popup->close();
        eztest::Settle();
    }
}

} // namespace
