// SPDX-License-Identifier: GPL-3.0-or-later
// The planner's fields as a user types into them: money and percentages, profiles and totals,
// the budget ratios and the slider, the keys every field handles.
#include "core/dates/dates.h"
#include "tests/planner/planner_fixture.h"
#include "ui/planner/date_pickers.h"

#include <QLineEdit>
#include <QSlider>

using namespace qm;

namespace {

// Gives the shared fixture its own suite name, so these tests report under PlannerFields.
class PlannerFields : public PlannerFixture {};

// The planner's Date and Year as a user types them, read as the plan reads them (day numbers).
TEST_F(PlannerFields, DatesTypedWithTheirSeparatorsReachThePlan) {
    open();
    // Each case gives the field, the text typed and the expected month, day and year. For the Year
    // field only the year is compared.
    const struct {
        int32_t field;
        const char* typed;
        int month, day, year;
    } cases[] =
        {
            {kDate, "1/4/2025", 1, 4, 2025}, {kDate, "10/16/2018", 10, 16, 2018},
            {kDate, "3/4/25", 3, 4, 2025},   {kDate, "2/29/2024", 2, 29, 2024},
            {kYear, "1700", 2, 29, 1700}, // 1700 is no leap year: the Year field keeps the month's end
            {kYear, "2031", 2, 28, 2031},
        };
    // The Year field starts on 29 February 2024, so each typed year is applied to a leap day. The
    // "3/4/25" case expects a two-digit year to be read as 2025.
    SETDT(kForm, kYear, JulianFromDate(2, 29, 2024));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        eztest::Focus(kForm, c.field, Qt::TabFocusReason);
        type(c.field, c.typed);
        eztest::Tab();
        int32_t month = 0, day = 0, year = 0;
        DateFromJulian(GETDT(kForm, c.field), month, day, year);
        if (c.field == kDate) {
            EXPECT_EQ(GETDT(kForm, kDate), JulianFromDate(c.month, c.day, c.year));
        } else {
            EXPECT_EQ(year, c.year);
        }
    }
}

TEST_F(PlannerFields, MoneyFieldsShowWholeUnitsOrNothing) {
    open();
    // Zero, negative, non-numeric and overflowing input all show an empty field. A fraction is
    // dropped ("1234.50" shows "$1,234"), and text already in display form is accepted. Budget and
    // Rate follow the same rules.
    const std::pair<const char*, const char*> cases[] = {
        {"12000", "$12,000"},         {"0", ""},           {"-50", ""}, {"abc", ""}, {"1234.50", "$1,234"},
        {"99999999999999999999", ""}, {"$2,500", "$2,500"}};
    for (const auto& [typed, shown] : cases) {
        enter(kBudget, typed);
        EXPECT_EQ(text(kBudget), shown) << typed;
        enter(kRate, typed);
        EXPECT_EQ(text(kRate), shown) << typed;
    }
}

TEST_F(PlannerFields, MoneyFollowsTheCurrency) {
    // The setting has to be written before open(). With Currency 1, "12346" is shown with a
    // different symbol and "." as the thousands separator.
    setting("Options", "Currency", "1");
    open();
    enter(kBudget, "12346");
    EXPECT_EQ(text(kBudget), "\x80"
                             "12.346");
}

TEST_F(PlannerFields, MonthFieldsShowOneDecimal) {
    open();
    // Empty and non-numeric input show 0.0 and negatives are kept. The two half cases go different
    // ways: 7.25 shows 7.2 and 7.35 shows 7.4.
    const std::pair<const char*, const char*> cases[] = {{"7.25", "7.2"}, {"7.35", "7.4"}, {"", "0.0"},
                                                         {"abc", "0.0"},  {"-3", "-3.0"},  {"12", "12.0"}};
    for (const auto& [typed, shown] : cases) {
        enter(MonthField(6), typed);
        EXPECT_EQ(text(MonthField(6)), shown) << typed;
    }
}

TEST_F(PlannerFields, ChoosingAProfileFillsTheMonthsAndTheTotal) {
    open();
    chooseProfile("Florists");
    const char* florists[] = {"6.5", "9.6", "7.7", "8.5", "11.7", "8.1",
                              "7.0", "7.0", "7.5", "7.9", "7.5",  "11.0"};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(text(MonthField(m)), florists[m - 1]) << m;
    EXPECT_EQ(text(kTotal), "100.0");
    // The stored profile index is the profile's position in the list, searched from item 0.
    EXPECT_EQ(Plan().ProfileIndex, EZ_FINDNEXT(kForm, kProfile, "Florists", 0));
}

TEST_F(PlannerFields, AProfileOffBy01LeavesEditAndClearButNotPrint) {
    // A profile whose months total 99.9: the profile's index decides Edit and Clear last.
    std::string file = "\"None\"\r\n";
    for (int i = 0; i < 12; ++i)
        file += "0\r\n";
    file += "\"Almost\"\r\n";
    for (int i = 0; i < 11; ++i)
        file += "8.3\r\n";
    file += "8.6\r\n";
    data.write("Categories.dat", file);
    open();
    fillClient();
    chooseProfile("Almost");
    EXPECT_EQ(text(kTotal), "99.9");
    EXPECT_TRUE(editEnabled());
    EXPECT_TRUE(clearEnabled());
    EXPECT_FALSE(printEnabled());
    // With 8.2 the total is 99.8. Edit now switches off, so after a hand edit it follows the total
    // rather than the chosen profile.
    enter(MonthField(1), "8.2"); // still off 100
    EXPECT_FALSE(editEnabled());
    EXPECT_FALSE(printEnabled());
    // With 8.4 the months total 11 × 8.3 − 8.3 + 8.4 + 8.6 = 100.0, and all three actions turn on
    // again.
    enter(MonthField(1), "8.4"); // back to 100.0
    EXPECT_EQ(text(kTotal), "100.0");
    EXPECT_TRUE(editEnabled());
    EXPECT_TRUE(clearEnabled());
    EXPECT_TRUE(printEnabled());
}

TEST_F(PlannerFields, OpportunityChangesMoveBaseAndKeepEvents) {
    open();
    // MaxValue becomes 100 − 20 = 80. Events keeps 25, so Base becomes 80 − 25 = 55, and the
    // slider's maximum follows MaxValue.
    enter(kOpportunity, "20");
    EXPECT_EQ(Plan().ratios.MaxValue, 80);
    EXPECT_EQ(text(kBase), "55");
    EXPECT_EQ(text(kEvents), "25");
    EXPECT_EQ(qobject_cast<QSlider*>(eztest::Widget(kForm, kSlider))->maximum(), 80);
    // A negative opportunity is refused: the field shows 20 again and the stored ratio is
    // unchanged.
    enter(kOpportunity, "-5"); // refused
    EXPECT_EQ(text(kOpportunity), "20");
    EXPECT_EQ(Plan().ratios.Opportunity, 20);
}

TEST_F(PlannerFields, OpportunityLeftUnchangedRecomputesNothing) {
    open();
    // The text is set directly, not typed, so Base 65 + Events 40 + Opportunity 10 no longer make
    // 100. Leaving Opportunity without changing it must not rebalance them.
    EZ_SETTEXT(kForm, kEvents, "40"); // Base and Events no longer add up
    eztest::Focus(kForm, kOpportunity);
    eztest::Tab();
    EXPECT_EQ(text(kBase), "65");
    EXPECT_EQ(text(kEvents), "40");
}

TEST_F(PlannerFields, BaseIsCappedAboveButNotBelow) {
    open();
    // Base is capped at MaxValue, 100 − 10 = 90, which leaves Events at 0. A negative Base is
    // kept, and Events becomes 90 − (−10) = 100.
    enter(kBase, "95");
    EXPECT_EQ(text(kBase), "90");
    EXPECT_EQ(text(kEvents), "0");
    enter(kBase, "-10");
    EXPECT_EQ(text(kBase), "-10");
    EXPECT_EQ(text(kEvents), "100");
}

TEST_F(PlannerFields, SliderActsOnOneOfEachPairOfNotifications) {
    open();
    // Moving the slider sets Base to 40, Events to 90 − 40 = 50, and leaves Opportunity at 10.
    eztest::MoveSlider(kForm, kSlider, 40);
    EXPECT_EQ(text(kBase), "40");
    EXPECT_EQ(text(kEvents), "50");
    EXPECT_EQ(text(kOpportunity), "10");
    // A lone notification (half of a pair) is ignored, the next pair acts again.
    int32_t id = kSlider, message = kEzChange, value = 30, cancel = 0;
    // Direct calls alternate between acting and being skipped. The first sets Base to 30, the
    // second is skipped, and the third sets 20.
    PlannerEvents(id, message, value, cancel);
    EXPECT_EQ(text(kBase), "30");
    value = 30;
    PlannerEvents(id, message, value, cancel);
    value = 20;
    PlannerEvents(id, message, value, cancel);
    EXPECT_EQ(text(kBase), "20");
}

TEST_F(PlannerFields, RightClickRestoresTheStoredDefaults) {
    // With these stored defaults, a restore gives Base 50, Events 85 − 50 = 35 and Opportunity 15.
    setting("Default", "Opportunity", "15");
    setting("Default", "MaxValue", "85");
    setting("Default", "CurrValue", "50");
    open();
    EXPECT_EQ(text(kBase), "50");
    enter(kOpportunity, "30");
    enter(kBase, "10");
    for (int32_t id : {kBase, kSlider, kOpportunity}) {
        // Base is moved off its default before each right-click, so each of the three controls has
        // to restore all values on its own.
        enter(kBase, "10");
        eztest::RightClick(kForm, id);
        EXPECT_EQ(text(kBase), "50") << id;
        EXPECT_EQ(text(kEvents), "35") << id;
        EXPECT_EQ(text(kOpportunity), "15") << id;
        EXPECT_EQ(qobject_cast<QSlider*>(eztest::Widget(kForm, kSlider))->value(), 50);
    }
}

TEST_F(PlannerFields, EnterMovesOnAndEscapeIsSwallowedInEveryField) {
    open();
    const int32_t fields[] = {kClient,       kStation,       kSalesrep, kDate,       kStartMonth,
                              kYear,         kBudget,        kRate,     kProfile,    MonthField(1),
                              MonthField(7), MonthField(12), kBase,     kOpportunity};
    for (int32_t id : fields) {
        eztest::Focus(kForm, id);
        ASSERT_EQ(EZ_GETFOCUSID(), id);
        // A real Escape key press must leave focus where it is.
        eztest::Key(kForm, id, Qt::Key_Escape);
        EXPECT_EQ(EZ_GETFOCUSID(), id) << id;
        // The handler itself swallows Escape (0) and turns Enter into Tab.
        for (int32_t key : {kEzKeyEscape, kEzKeyEnter}) {
            int32_t control = id, message = kEzKey, value = key, cancel = 0;
            PlannerEvents(control, message, value, cancel);
            EXPECT_EQ(value, key == kEzKeyEscape ? 0 : kEzKeyTab) << id;
        }
        // Return must move focus away from every listed field.
        eztest::Key(kForm, id, Qt::Key_Return);
        EXPECT_NE(EZ_GETFOCUSID(), id) << id;
    }
}

TEST_F(PlannerFields, FieldsAreColouredWhileEdited) {
    open();
    auto* budget = qobject_cast<QLineEdit*>(eztest::Widget(kForm, kBudget));
    // The Base palette colour differs while the field has focus and returns to the normal colour
    // after Tab.
    const QColor normal = budget->palette().color(QPalette::Base);
    eztest::Focus(kForm, kBudget);
    EXPECT_NE(budget->palette().color(QPalette::Base), normal);
    eztest::Tab();
    EXPECT_EQ(budget->palette().color(QPalette::Base), normal);
}

TEST_F(PlannerFields, SelectionOptionsKeepOrCollapseTheSelection) {
    // With SetSel on, tabbing into a text field puts the cursor at the end with nothing selected.
    // Position 4 is the length of "WQMK".
    setting("Options", "SetSel", "1");
    open();
    EZ_SETTEXT(kForm, kStation, "WQMK");
    EZ_SETTEXT(kForm, MonthField(2), "9.6");
    eztest::Focus(kForm, kStation, Qt::TabFocusReason);
    auto* station = qobject_cast<QLineEdit*>(eztest::Widget(kForm, kStation));
    EXPECT_FALSE(station->hasSelectedText());
    EXPECT_EQ(station->cursorPosition(), 4);
    // SelMonths is off: a month entered by Tab keeps its whole text selected.
    eztest::Focus(kForm, MonthField(2), Qt::TabFocusReason);
    EXPECT_EQ(qobject_cast<QLineEdit*>(eztest::Widget(kForm, MonthField(2)))->selectedText(),
              QStringLiteral("9.6"));
}

} // namespace
