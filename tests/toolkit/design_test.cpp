// SPDX-License-Identifier: GPL-3.0-or-later
// What a designed form gets on real widgets: the status bar's parts and texts, the toolbar's
// three looks from image lists and its buttons' enabling, texts given in a control's
// creation-pending event, numbered fonts and palette colours; and the events raised when a menu
// item is highlighted and when a form's window is activated.
#include "tests/support/temp_folder.h"
#include "tests/toolkit/event_recorder.h"
#include "ui/toolkit/ez.h"
#include "ui/toolkit/ez_testing.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace {

// Fixture whose open() builds a form with the test's own design and whose only() filters the
// recorded events. open() clears the events once opening has settled, so each test sees only what
// its own steps raise.
class DesignTest : public EventRecorderTest {
  protected:
    // The form's controls come from the fixture's design callback. Settle lets queued events
    // arrive before the clear, so the form's opening events never reach a test's checks.
    void open(const std::string& form = "T1") {
        EZ_FORM(form, "", "Test " + form, 0, 0, 40, 14, "C");
        eztest::Settle();
        events.clear();
    }

    // Returns the recorded events carrying `message`, in the order they were raised, so that a
    // check can ignore everything else a widget reports.
    std::vector<Event> only(int32_t message) const {
        std::vector<Event> out;
        for (const Event& e : events)
            if (e.message == message) out.push_back(e);
        return out;
    }
};

// --- Status bar ----------------------------------------------------------------------------------

constexpr int32_t kStatus = 370;

// The parts of the status bar, left to right.
std::vector<QLabel*> statusParts(const std::string& form) {
    std::vector<QLabel*> parts;
    // The parts are the QLabel children of the whole window whose direct parent is the status bar;
    // labels anywhere else on the form are left out.
    QWidget* bar = eztest::Widget(form, kStatus);
    for (QLabel* label : eztest::Window(form)->findChildren<QLabel*>())
        if (label->parentWidget() == bar) parts.push_back(label);
    // Sorting by x puts the parts in left-to-right order whatever order findChildren returns them
    // in, so index i holds part i + 1.
    std::sort(parts.begin(), parts.end(), [](QLabel* a, QLabel* b) { return a->x() < b->x(); });
    return parts;
}

TEST_F(DesignTest, StatusBarPartsShareItsWidthByPercentAndShowTheirTexts) {
    // The status bar starts with a single part holding "Ready", which the first block checks
    // before any case sets parts.
    design = [](const std::string&) { EZ_STATUSBAR(kStatus, "Ready", ""); };
    open();
    QWidget* bar = eztest::Widget("T1", kStatus);
    ASSERT_NE(bar, nullptr);
    // geometry().bottom() is the last pixel row the bar covers, so a bar flush with the bottom of
    // a parent of height h ends at h - 1.
    EXPECT_EQ(bar->geometry().bottom(), bar->parentWidget()->height() - 1) << "along the bottom";
    EXPECT_EQ(bar->width(), bar->parentWidget()->width());
    {
        const auto parts = statusParts("T1");
        ASSERT_EQ(parts.size(), 1U);
        EXPECT_EQ(parts[0]->text(), QStringLiteral("Ready"));
    }

    // percents is the string passed to EZ_SETSBPARTS, shares is the same split as numbers for the
    // width check, and shown is what each label should display after conversion.
    struct Case {
        const char* percents;
        std::vector<int> shares;
        std::vector<std::string> texts; // as given; a leading tab centres
        std::vector<QString> shown;
    };
    const Case cases[] = {
        {"80|20",
         {80, 20},
         {" Copyright \xA9 2018\x96"
          "2026",
          "\tVersion 3"},
         {QString::fromUtf8(" Copyright \u00A9 2018\u20132026"), QStringLiteral("Version 3")}},
        {"50|25|25",
         {50, 25, 25},
         {"a", "\tb", "c"},
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {"100", {100}, {"\tAlone"}, {QStringLiteral("Alone")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percents);
        const auto count = static_cast<int32_t>(c.shares.size());
        // Setting parts replaces every earlier part; the exact size check below fails if any part
        // of the previous case survives.
        EZ_SETSBPARTS("T1", kStatus, count, c.percents);
        // Parts are numbered from 1, so part p takes texts[p - 1].
        for (int32_t part = 1; part <= count; ++part)
            EZ_SETSBTEXT("T1", kStatus, part, c.texts[static_cast<size_t>(part - 1)], "");
        // Part count + 1 does not exist. The exact size check below confirms that this call adds
        // no part.
        EZ_SETSBTEXT("T1", kStatus, count + 1, "beyond the last part", ""); // no such part: ignored
        eztest::Settle();
        const auto parts = statusParts("T1");
        ASSERT_EQ(parts.size(), static_cast<size_t>(count)) << "the parts before are replaced";
        // Shares are checked against the summed width of the parts rather than the bar's width,
        // because the bar may keep small margins. For example, with 80|20 and parts totalling 500
        // pixels, the parts should be about 400 and 100 wide, within 2 pixels.
        int total = 0;
        for (QLabel* part : parts)
            total += part->width();
        for (size_t i = 0; i < parts.size(); ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_TRUE(parts[i]->isVisible());
            EXPECT_EQ(parts[i]->text(), c.shown[i]);
            // Only the first byte of the given text decides centring, and the tab itself never
            // shows, as the shown column has none.
            const bool centred = c.texts[i][0] == '\t';
            EXPECT_EQ(parts[i]->alignment() & Qt::AlignHorizontal_Mask,
                      centred ? Qt::AlignHCenter : Qt::AlignLeft);
            EXPECT_NEAR(parts[i]->width(), total * c.shares[i] / 100.0, 2.0);
        }
        // Up to 4 pixels of margin are allowed at the left and 5 at the right, so the parts
        // together must span the bar.
        EXPECT_LE(parts.front()->x(), 4) << "the parts fill the bar";
        EXPECT_GE(parts.back()->geometry().right(), bar->width() - 5);
    }
}

// --- Toolbar ---------------------------------------------------------------------------------------

constexpr int32_t kToolbar = 50;
// Each image list comes from one strip of three 16 by 16 images laid side by side.
constexpr int kImageSize = 16, kImagesPerList = 3;
constexpr QRgb kKey = qRgb(254, 254, 254); // the colour that becomes transparent

// Image `index` of list `list`: a solid colour of its own, with its top-left pixel in the key colour.
QRgb imageColour(int32_t list, int index) {
    // Red varies with the list and green with the index, so a pixel read back names both. For
    // example, list 8, image 2 is qRgb(160, 150, 100). No list used here reaches red 254, so no
    // image colour equals the key.
    return qRgb(20 * list, 60 * index + 30, 100);
}

// Fills `list` from a strip written as a file, as the program loads its toolbar strips.
void defineImageList(const TempFolder& folder, int32_t list) {
    // Image i covers columns i * 16 to i * 16 + 15 of the strip; only its pixel (0, 0) is in the
    // key colour.
    QImage strip(kImageSize * kImagesPerList, kImageSize, QImage::Format_RGB32);
    for (int index = 0; index < kImagesPerList; ++index)
        for (int y = 0; y < kImageSize; ++y)
            for (int x = 0; x < kImageSize; ++x)
                strip.setPixel(index * kImageSize + x, y, x == 0 && y == 0 ? kKey : imageColour(list, index));
    // Each list gets its own file, so each loaded picture carries only that list's colours.
    const std::string path = folder.file("strip" + std::to_string(list) + ".png");
    ASSERT_TRUE(strip.save(QString::fromStdString(path)));
    // The strip is loaded as a picture, added to the list with the key colour marked transparent,
    // and then freed. The icons are checked only after the picture is freed.
    const std::string picture = EZ_LOADPICTURE(path);
    ASSERT_FALSE(picture.empty());
    // The list is defined with its image size and count before the strip is added to it.
    EZ_DEFIMAGELIST(list, kImageSize, kImagesPerList);
    EZ_ADDPICTTOIMGLIST(list, picture, EzRgb(254, 254, 254));
    EZ_FREEIMAGE(picture);
}

TEST_F(DesignTest, ToolbarButtonsShowTheirImageFromTheNormalHotAndDisabledLists) {
    // Lists 5 to 10 serve both cases: 5, 6 and 7 as the defaults, and 8, 9 and 10 as the lists
    // named at creation.
    TempFolder folder;
    for (int32_t list : {5, 6, 7, 8, 9, 10})
        defineImageList(folder, list);

    struct Case {
        const char* what;
        std::optional<std::string> loadImages; // answered in the toolbar's creation-pending event
        int32_t normal, hot, disabled;
    };
    const Case cases[] = {
        {"lists 5, 6 and 7 unless told", std::nullopt, 5, 6, 7},
        {"the lists named at creation", "[8][9][10]", 8, 9, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only a case that names lists answers the toolbar's creation-pending event, with an "I"
        // load string; the other case leaves the toolbar to its defaults.
        handler = [&c](const std::string&, int32_t id, int32_t message, int32_t&, int32_t&) {
            if (id == kToolbar && message == kEzCreating && c.loadImages) EZ_SETLOADSTR("I", *c.loadImages);
        };
        design = [](const std::string&) {
            // The loading event is allowed inside the design, before the toolbar is created, so
            // the toolbar raises kEzCreating and the handler can answer it.
            EZ_ALLOWLOADINGEVENT(2);
            // The three B's give the three buttons, ids kToolbar + 1 to kToolbar + 3. The digits
            // after the bar pick their images in order, and T16X16 sets the 16-pixel icon size
            // checked below.
            EZ_TOOLBAR(kToolbar, "", "BB B|201", "T16X16");
        };
        open();
        auto* bar = qobject_cast<QToolBar*>(eztest::Widget("T1", kToolbar));
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->iconSize(), QSize(kImageSize, kImageSize));
        const int images[] = {2, 0, 1}; // from the layout's digits
        for (int button = 0; button < 3; ++button) {
            SCOPED_TRACE(button + 1);
            auto* tool = qobject_cast<QToolButton*>(eztest::Widget("T1", kToolbar + 1 + button));
            ASSERT_NE(tool, nullptr);
            const QIcon icon = tool->icon();
            // The icon's Normal, Active and Disabled modes must draw from the normal, hot and
            // disabled lists respectively.
            const std::pair<QIcon::Mode, int32_t> looks[] = {
                {QIcon::Normal, c.normal}, {QIcon::Active, c.hot}, {QIcon::Disabled, c.disabled}};
            for (const auto& [mode, list] : looks) {
                const QImage shown = icon.pixmap(QSize(kImageSize, kImageSize), mode).toImage();
                ASSERT_EQ(shown.size(), QSize(kImageSize, kImageSize)) << mode;
                // The centre pixel (8, 8) lies away from the key pixel at (0, 0), so its colour
                // shows which list and image the mode drew from.
                EXPECT_EQ(shown.pixel(8, 8), imageColour(list, images[button])) << mode;
                EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0) << mode << ": the key colour is transparent";
            }
        }
        // Unloading lets the next case create T1 again, with a toolbar that raises its
        // creation-pending event afresh.
        EZ_UNLOADFORM("T1");
        eztest::Settle();
    }
}

TEST_F(DesignTest, DisabledToolbarButtonsIgnoreClicksUntilEnabledAgain) {
    // No icon size or lists are named here; the layout gives three buttons, ids 51 to 53.
    design = [](const std::string&) { EZ_TOOLBAR(kToolbar, "", "BB B|012", ""); };
    open();
    const int32_t first = kToolbar + 1, second = kToolbar + 2, third = kToolbar + 3;
    // Clicks the centre of the button, then settles, so that any click event is recorded before
    // the next step.
    auto clickButton = [](int32_t id) {
        QWidget* button = eztest::Widget("T1", id);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        eztest::Settle();
    };
    // Requires the widget's enabled state and the toolkit's own record of the button to agree, and
    // returns the widget's state.
    auto enabled = [](int32_t id) {
        const bool widget = eztest::Widget("T1", id)->isEnabled();
        EXPECT_EQ(widget, eztest::ToolbarEnabled("T1", id)) << "button and command agree";
        return widget;
    };

    // Only the second button is disabled; the first and third must stay enabled.
    EZ_DISABLETB("T1", kToolbar, second);
    EXPECT_TRUE(enabled(first));
    EXPECT_FALSE(enabled(second));
    EXPECT_TRUE(enabled(third));
    // The click on the disabled second button must raise nothing, while the click on the third
    // raises one.
    clickButton(second);
    clickButton(third);
    EZ_ENABLETB("T1", kToolbar, second);
    EXPECT_TRUE(enabled(second));
    clickButton(second);
    // Exactly two clicks, each with value 0: the third button, then the re-enabled second. The
    // click made while the second was disabled is absent.
    EXPECT_EQ(only(kEzClick), (std::vector<Event>{{"T1", third, kEzClick, 0}, {"T1", second, kEzClick, 0}}));
}

// --- Menus -----------------------------------------------------------------------------------------

TEST_F(DesignTest, HighlightingAMenuItemRaisesTheMenuHighlightEventWithItsId) {
    // The design takes the form's menu 0 as the bar, builds submenu 9005 "&Print", saves its
    // handle as the form's menu 1, and hangs it under bar item 9000.
    design = [](const std::string& form) {
        const int32_t bar = EZ_GETMENU(form, 0);
        const int32_t plan = EZ_DEFSUBMENU(9005, "&Print", "");
        EZ_SAVEMENU(form, 1, plan);
        EZ_SETSUBMENU(bar, 9000, plan);
        EZ_ADDMENUITEM(plan, 9010, 0, "&Edit", "");
        // "-" makes a separator, which moving the highlight passes over.
        EZ_ADDMENUITEM(plan, 9020, 0, "-", "");
        EZ_ADDMENUITEM(plan, 9035, 0, "E&xit", "");
    };
    // The main menu is defined before the form opens, so the form is created with the &Plan bar
    // that the design then fills.
    EZ_DEFMAINMENU(9000, "&Plan", "");
    open();
    QMenu* dropDown = nullptr;
    // The drop-down is found among the window's QMenu children by its first action, the "&Print"
    // entry with id 9005.
    for (QMenu* menu : eztest::Window("T1")->findChildren<QMenu*>())
        if (!menu->actions().isEmpty() && menu->actions().front()->text() == QStringLiteral("&Print"))
            dropDown = menu;
    ASSERT_NE(dropDown, nullptr);
    dropDown->popup(eztest::Window("T1")->mapToGlobal(QPoint(10, 10)));
    eztest::Settle();
    // Clearing here drops whatever the popup itself raised, so only the key presses count.
    events.clear();
    // Down moves the highlight from item to item, over the separator and round to the top.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(dropDown, Qt::Key_Down);
        eztest::Settle();
    }
    std::vector<int32_t> highlighted;
    for (const Event& e : only(kEzMenuHighlight)) {
        EXPECT_EQ(e.form, "T1");
        highlighted.push_back(e.id);
    }
    // Four presses visit 9005, then 9010, skip the separator 9020 to reach 9035, and wrap round to
    // 9005. Each move raises one highlight event carrying the item's id.
    EXPECT_EQ(highlighted, (std::vector<int32_t>{9005, 9010, 9035, 9005}));
    EXPECT_TRUE(only(kEzClick).empty()) << "highlighting chooses nothing";
    dropDown->hide();
}

// --- Texts given at creation ----------------------------------------------------------------------

TEST_F(DesignTest, TheCreationPendingEventComesBeforeTheControlAndMayGiveItsText) {
    // kPending is the control whose creation-pending event the handler answers; kNext follows it
    // and must keep its own text.
    constexpr int32_t kPending = 120, kNext = 125;
    struct Case {
        const char* what;
        std::function<void()> create; // the control kPending, then kNext with the text "own"
        std::string answer;           // given with EZ_SETLOADSTR("T", ...), "" for none
        QString shown;                // kPending's text as it shows
    };
    // Reads a label's text or a frame's title, whichever widget the id names, and returns a marker
    // string when neither is found.
    const auto text = [](int32_t id) -> QString {
        QWidget* w = eztest::Widget("T1", id);
        if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
        if (auto* frame = qobject_cast<QGroupBox*>(w)) return frame->title();
        return QStringLiteral("<no such control>");
    };
    // A label's answer has its bars turned into line breaks. The frame case gives program bytes
    // that show converted, and the last case gives no answer at all.
    const Case cases[] = {
        {"a label takes the text, bars breaking lines",
         [] {
             EZ_LABEL(kPending, 1, 1, 30, 1, "designed", "C");
             EZ_LABEL(kNext, 1, 5, 30, 1, "own", "");
         },
         "Our thanks|to everyone", QStringLiteral("Our thanks\nto everyone")},
        {"a frame takes it as its title",
         [] {
             EZ_FRAME(kPending, 1, 1, 30, 3, "designed", "");
             EZ_LABEL(kNext, 1, 5, 30, 1, "own", "");
         },
         "Loaded \x80 title", QString::fromUtf8("Loaded \u20AC title")},
        {"with no answer the designed text stays",
         [] {
             EZ_LABEL(kPending, 1, 1, 30, 1, "designed", "");
             EZ_LABEL(kNext, 1, 5, 30, 1, "own", "");
         },
         "", QStringLiteral("designed")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This starts true, so the check below also fails if the handler is never asked about
        // kPending.
        bool existedWhenAsked = true;
        // The handler looks the widget up at the moment it is asked. The test then requires that
        // the widget did not exist yet, which shows the event comes before the control.
        handler = [&](const std::string& form, int32_t id, int32_t message, int32_t&, int32_t&) {
            if (message != kEzCreating || id != kPending) return;
            existedWhenAsked = eztest::Widget(form, id) != nullptr;
            if (!c.answer.empty()) EZ_SETLOADSTR("T", c.answer);
        };
        design = [&c](const std::string&) {
            // The allowance is given again inside the design, before create. The expected events
            // below show it covers kPending but not kNext, created right after.
            EZ_ALLOWLOADINGEVENT(2);
            c.create();
        };
        EZ_ALLOWLOADINGEVENT(2); // the form raises its own first
        EZ_FORM("T1", "", "Test", 0, 0, 40, 14, "C");
        eztest::Settle();
        std::vector<Event> creating = only(kEzCreating);
        EXPECT_EQ(creating, (std::vector<Event>{{"T1", 0, kEzCreating, 0}, {"T1", kPending, kEzCreating, 0}}))
            << "once for the form, once for the control asked for, none for the next";
        // The form's kEzLoaded event must be recorded, and kPending's creation-pending event must
        // come before it.
        const auto loaded = std::find(events.begin(), events.end(), Event{"T1", 0, kEzLoaded, 0});
        EXPECT_NE(loaded, events.end());
        EXPECT_LT(std::find(events.begin(), events.end(), Event{"T1", kPending, kEzCreating, 0}), loaded);
        EXPECT_FALSE(existedWhenAsked);
        EXPECT_EQ(text(kPending), c.shown);
        EXPECT_EQ(text(kNext), QStringLiteral("own")) << "the given text is for one control only";
        // A label must be tall enough for every line: one more line than the text has newlines.
        // For example, "Our thanks\nto everyone" needs at least twice the font's line height.
        if (auto* label = qobject_cast<QLabel*>(eztest::Widget("T1", kPending))) {
            EXPECT_GE(label->height(), (c.shown.count(QLatin1Char('\n')) + 1) * label->fontMetrics().height())
                << "every line shows";
        }
        // Unloading, settling and clearing give the next case a fresh T1 and an empty record.
        EZ_UNLOADFORM("T1");
        eztest::Settle();
        events.clear();
    }
}

// --- Form activation --------------------------------------------------------------------------------

TEST_F(DesignTest, ActivatingAFormsWindowRaisesItsHelpContext) {
    // Two forms are open, so activating one deactivates the other, and every activation in the
    // loop is a real change.
    open("T1");
    open("T2");
    // Activating T1 again after T2 checks that a form raises the event each time it regains
    // activation, not only the first time.
    for (const char* form : {"T1", "T2", "T1"}) {
        SCOPED_TRACE(form);
        events.clear();
        QWidget* window = eztest::Window(form);
        // The assert below confirms that the window really became active before its events are
        // judged.
        window->activateWindow();
        QApplication::setActiveWindow(window);
        eztest::Settle();
        ASSERT_TRUE(window->isActiveWindow());
        // Only id 0 events are the form's own help context; events with other ids are left out.
        std::vector<Event> formHelp;
        for (const Event& e : only(kEzHelpContext))
            if (e.id == 0) formHelp.push_back(e);
        // Exactly one per activation, from the form just activated, with value 0.
        EXPECT_EQ(formHelp, (std::vector<Event>{{form, 0, kEzHelpContext, 0}}));
    }
}

// --- Fonts and colours ------------------------------------------------------------------------------

TEST_F(DesignTest, NumberedFontsApplyToEveryNextControlAndImmediateFontsToOne) {
    struct Case {
        int32_t number;
        const char* face;
        const char* standIn; // the open face that draws it where it is not installed
        float points;
        const char* props;
        bool bold, italic, underline;
    };
    const Case cases[] = {
        {12, "Arial", "Liberation Sans", 14.0F, "B", true, false, false},
        {13, "Segoe UI", "Liberation Sans", 10.0F, "IU", false, true, true},
        {14, "Times New Roman", nullptr, 8.5F, "", false, false, false}, // no stand-in: asked as it is
    };
    for (const Case& c : cases)
        EZ_DEFFONT(c.number, c.face, c.points, c.props);
    design = [&cases](const std::string&) {
        // Ids run from 100: a label and a checkbox for each numbered font (100 to 105), 106 with
        // the immediate font, the field 107, and 108 with font 4.
        int32_t id = 100;
        for (const Case& c : cases) {
            // A numbered font stays in effect for every following control until another is chosen,
            // which is why both the label and the checkbox get it.
            EZ_USEFONT(c.number);
            EZ_LABEL(id++, 1, 1, 10, 1, "Label", "");
            EZ_CHECKBOX(id++, 1, 3, 10, 1, "Box", "");
        }
        // An immediate font applies to the next control only; the field after it gets font 14, the
        // last numbered font used.
        EZ_USEIFONT("Courier New", 11, "B");
        EZ_LABEL(id++, 1, 5, 10, 1, "Immediate", "");
        EZ_TEXT(id++, 1, 7, 10, 1, "", "ET"); // back to the last numbered font
        // Font 4 is never defined by this test. The last expectation gives its face, 9 points and
        // no styles.
        EZ_USEFONT(4);
        EZ_LABEL(id++, 1, 9, 10, 1, "Own", "");
    };
    open();
    // A face that is installed is asked for by its name; one that is not, by its stand-in, which
    // is then what draws the text (Qt has no nearest face to look for).
    auto expectFont = [](int32_t id, const char* face, const char* standIn, double points, bool bold,
                         bool italic, bool underline) {
        SCOPED_TRACE(id);
        const QFont font = eztest::Widget("T1", id)->font();
        const bool installed = QFontDatabase::hasFamily(QString::fromLatin1(face));
        EXPECT_EQ(font.family(), QString::fromLatin1(installed || !standIn ? face : standIn));
        if (standIn) {
            EXPECT_EQ(QFontInfo(font).family(), font.family());
        }
        // Sizes must match exactly, including the half point of 8.5.
        EXPECT_DOUBLE_EQ(font.pointSizeF(), points);
        EXPECT_EQ(font.bold(), bold);
        EXPECT_EQ(font.italic(), italic);
        EXPECT_EQ(font.underline(), underline);
    };
    // The ids are walked in the same order the design created them.
    int32_t id = 100;
    for (const Case& c : cases) {
        expectFont(id++, c.face, c.standIn, c.points, c.bold, c.italic, c.underline);
        expectFont(id++, c.face, c.standIn, c.points, c.bold, c.italic, c.underline);
    }
    expectFont(id++, "Courier New", nullptr, 11, true, false, false);
    // The field created right after the immediate font takes the last numbered font, the final
    // case.
    const Case& last = cases[std::size(cases) - 1];
    expectFont(id++, last.face, last.standIn, last.points, last.bold, last.italic, last.underline);
    expectFont(id++, "Segoe UI", "Liberation Sans", 9, false, false, false);
}

TEST_F(DesignTest, ColoursComeFromThePaletteByIndexWithMinusOneForTheDefault) {
    // Distinct desktop colours, so that an entry taken from the wrong one shows.
    const QPalette desktop = QApplication::palette();
    // Only the Button and Window roles are changed, to colours unlike the desktop's.
    QPalette marked = desktop;
    marked.setColor(QPalette::Button, QColor(0x33, 0x66, 0xCC));
    marked.setColor(QPalette::Window, QColor(0xF5, 0xEE, 0xDD));
    // The marked palette is active only while system colours 40 and 41 are defined, and is then
    // replaced by the desktop palette. The later expectations still show the marked colours, so a
    // system colour is taken when it is defined.
    QApplication::setPalette(marked);
    EZ_DEFSYSTEMCOLOR(40, 15); // button face
    EZ_DEFSYSTEMCOLOR(41, 5);  // another: the window colour
    QApplication::setPalette(desktop);

    enum class On { Label, Field };
    struct Case {
        const char* what;
        On on;
        int32_t text, back;
        std::optional<QColor> textShown, backShown; // nullopt: as the form's
    };
    // Each case gives the two indexes passed to EZ_COLOR and the colours expected; -1 keeps the
    // form's colour.
    const Case cases[] = {
        {"classic colours", On::Label, 12, 14, QColor(0xFF, 0, 0), QColor(0xFF, 0xFF, 0)},
        {"defaults", On::Label, -1, -1, std::nullopt, std::nullopt},
        {"a field's background is its base", On::Field, 0, 25, QColor(0, 0, 0), QColor(0xFF, 0xFF, 0xE1)},
        {"the button face", On::Label, -1, 40, std::nullopt, QColor(0x33, 0x66, 0xCC)},
        {"another system colour", On::Label, 9, 41, QColor(0, 0, 0xFF), QColor(0xF5, 0xEE, 0xDD)},
    };
    design = [&cases](const std::string&) {
        int32_t id = 100;
        for (const Case& c : cases) {
            // EZ_COLOR applies to the controls created after it, so each case sets its own colours
            // just before its control.
            EZ_COLOR(c.text, c.back);
            if (c.on == On::Label)
                EZ_LABEL(id++, 1, 1, 10, 1, "Label", "");
            else
                EZ_TEXT(id++, 1, 1, 10, 1, "", "ET");
        }
        // The colours are reset to the defaults once the last control is created.
        EZ_COLOR(-1, -1);
    };
    open();
    const QPalette form = eztest::Window("T1")->palette();
    int32_t id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* w = eztest::Widget("T1", id++);
        // A field shows its text and background through Text and Base, and a label through
        // WindowText and Window.
        const QPalette::ColorRole textRole = c.on == On::Field ? QPalette::Text : QPalette::WindowText;
        const QPalette::ColorRole backRole = c.on == On::Field ? QPalette::Base : QPalette::Window;
        // A nullopt expectation means the form's own palette colour for that role.
        EXPECT_EQ(w->palette().color(textRole), c.textShown.value_or(form.color(textRole)));
        EXPECT_EQ(w->palette().color(backRole), c.backShown.value_or(form.color(backRole)));
        EXPECT_EQ(w->autoFillBackground(), c.on == On::Label && c.backShown.has_value())
            << "a label paints its own background only when it has one";
    }
    // Colours changed afterwards.
    EZ_SETCOLOR("T1", 101, 2, 7);
    // Control 101 is the label from the defaults case. EZ_SETCOLOR updates its palette at once,
    // and because the label now has a background, it also turns background filling on.
    EXPECT_EQ(eztest::Widget("T1", 101)->palette().color(QPalette::WindowText), QColor(0, 0x80, 0));
    EXPECT_EQ(eztest::Widget("T1", 101)->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_TRUE(eztest::Widget("T1", 101)->autoFillBackground());
}

} // namespace
