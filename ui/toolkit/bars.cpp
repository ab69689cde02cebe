// SPDX-License-Identifier: GPL-3.0-or-later
// The toolbar (buttons from image lists) and the status bar (parts by percent).
#include "ui/toolkit/internal/state.h"
#include "ui/toolkit/internal/widgets.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>

namespace ez {
namespace {

// "[5][6][7]": the image lists for the normal, hot and disabled looks.
std::vector<int32_t> imageListsOf(const std::string& listsText) {
    // Each bracketed number becomes one list id, read with atoi, and the search resumes at the
    // closing bracket: "[5][6][7]" gives {5, 6, 7}. A "[" with no "]" after it ends the parse, and
    // text that is not a number gives 0.
    std::vector<int32_t> lists;
    size_t at = 0;
    while ((at = listsText.find('[', at)) != std::string::npos) {
        const size_t close = listsText.find(']', at);
        if (close == std::string::npos) break;
        lists.push_back(std::atoi(listsText.substr(at + 1, close - at - 1).c_str()));
        at = close;
    }
    return lists;
}

// Gives a null pixmap when the list id is unknown or the index falls outside that list, so callers
// test isNull before using it.
QPixmap imageAt(int32_t list, int index) {
    auto it = state().imageLists.find(list);
    if (it == state().imageLists.end() || index < 0 || index >= static_cast<int>(it->second.size()))
        return {};
    return it->second[static_cast<size_t>(index)];
}

// The first three lists map in order to the Normal, Active (hot) and Disabled modes, and any
// further lists are ignored. A list without the image leaves that mode unset, so Qt's default look
// applies to it.
QIcon buttonIcon(const std::vector<int32_t>& lists, int image) {
    QIcon icon;
    const QIcon::Mode modes[] = {QIcon::Normal, QIcon::Active, QIcon::Disabled};
    for (size_t i = 0; i < lists.size() && i < 3; ++i) {
        const QPixmap pixmap = imageAt(lists[i], image);
        if (!pixmap.isNull()) icon.addPixmap(pixmap, modes[i]);
    }
    return icon;
}

QAction* toolbarButton(const std::string& form, int32_t toolbar, int32_t button) {
    Control* control = findControl(form, toolbar);
    if (!control) return nullptr;
    // Button ids run on from the toolbar's id and separators take none: on toolbar 10 the buttons
    // are 11, 12, ..., so button 12 is index 1.
    const int32_t index = button - toolbar - 1;
    if (index < 0 || index >= static_cast<int32_t>(control->buttons.size())) return nullptr;
    return control->buttons[static_cast<size_t>(index)];
}

QLabel* statusPart(const std::string& form, int32_t id, int32_t part) {
    Control* control = findControl(form, id);
    // Parts are numbered from 1, so part 1 is parts[0]; part 0 or one past the count gives null.
    if (!control || part < 1 || part > static_cast<int32_t>(control->parts.size())) return nullptr;
    return control->parts[static_cast<size_t>(part - 1)];
}

} // namespace
} // namespace ez

using namespace ez;

void EZ_TOOLBAR(int32_t id, const std::string& /*picture*/, const std::string& layout,
                const std::string& props) {
    State& s = state();
    Form* form = designFormForControl(id);
    if (!form) return;
    // A pending list of image lists is used by this toolbar only and then cleared, so the next
    // toolbar falls back to "[5][6][7]".
    const std::vector<int32_t> lists = imageListsOf(s.next.loadImages.value_or("[5][6][7]"));
    s.next.loadImages.reset();
    auto* bar = new QToolBar(form->client);
    int iconSize = 24;
    // The first "T" in the props is followed by the icon size in pixels, which is never below 16:
    // "T32" gives 32, while "T8" or a bare "T" gives 16.
    if (auto at = props.find('T'); at != std::string::npos)
        iconSize = std::max(16, std::atoi(props.c_str() + at + 1));
    bar->setIconSize(QSize(iconSize, iconSize));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setFocusPolicy(Qt::NoFocus);
    bar->setAccessibleName(QStringLiteral("Toolbar"));
    bar->setGeometry(0, 0, form->client->width(), toPixelsY(2.125F));

    Control& control = form->add(id, Kind::Toolbar, bar, props);

    // Before "|" is one letter per slot: each "B" is a button and any other letter is a separator.
    // After "|" come single digits giving each button's image.
    const auto bar_ = layout.find('|');
    const std::string kinds = layout.substr(0, bar_);
    const std::string images = bar_ == std::string::npos ? std::string() : layout.substr(bar_ + 1);
    const std::string name = form->name;
    int32_t buttonId = id;
    size_t imageIndex = 0;
    for (char kind : kinds) {
        if (kind != 'B') {
            bar->addSeparator();
            continue;
        }
        // Only buttons advance the id, which keeps it in step with toolbarButton's index
        // arithmetic.
        ++buttonId;
        // The n-th button uses the n-th digit after "|" and, past the digits, its own ordinal:
        // "BB-B|30" gives images 3, 0 and 2.
        const int image =
            imageIndex < images.size() ? images[imageIndex] - '0' : static_cast<int>(imageIndex);
        ++imageIndex;
        QAction* action = bar->addAction(buttonIcon(lists, image), QString());
        // A copy is taken so that each lambda keeps its own button's id; the form name is captured
        // by value as well.
        const int32_t thisId = buttonId;
        QObject::connect(action, &QAction::triggered,
                         [name, thisId](bool) { fireEvent(name, thisId, kEzClick); });
        control.buttons.push_back(action);
        // The tool button Qt made for the action is also registered under the button's id, so it
        // raises events and shows tooltips on its own.
        if (QWidget* button = bar->widgetForAction(action)) {
            button->setFocusPolicy(Qt::NoFocus);
            button->installEventFilter(new ControlWatcher(name, thisId, button));
            form->add(thisId, Kind::Toolbar, button).tooltips = true;
        }
    }
    bar->installEventFilter(new ControlWatcher(name, id, bar));
    control.tooltips = true;
    bar->show();
}

void EZ_STATUSBAR(int32_t id, const std::string& text, const std::string& props) {
    Form* form = designFormForControl(id);
    if (!form) return;
    auto* bar = new QFrame(form->client);
    bar->setAccessibleName(QStringLiteral("Status bar"));
    bar->setFont(takeNextFont());
    // The bar sits on the client's bottom edge, 1.375 rows tall and as wide as the client.
    const int height = toPixelsY(1.375F);
    bar->setGeometry(0, form->client->height() - height, form->client->width(), height);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(2);
    form->add(id, Kind::StatusBar, bar, props);
    bar->show();
    // The part must exist before the text is set, since EZ_SETSBTEXT finds nothing when there are
    // no parts.
    EZ_SETSBPARTS(form->name, id, 1, "100");
    EZ_SETSBTEXT(form->name, id, 1, text, "");
}

void EZ_SETSBPARTS(const std::string& form, int32_t id, int32_t count, const std::string& percents) {
    Control* control = findControl(form, id);
    // A count below 1 leaves the existing parts alone; otherwise they are all deleted and rebuilt.
    if (!control || !control->widget || count < 1) return;
    auto* layout = qobject_cast<QHBoxLayout*>(control->widget->layout());
    for (QLabel* part : control->parts)
        delete part;
    control->parts.clear();
    // The "|"-separated percents become layout stretch factors, so they are relative shares. Each
    // one is at least 1, and a missing one is 1: a count of 3 with "50|25" gives 50, 25 and 1.
    const QStringList shares = toQt(percents).split(QLatin1Char('|'));
    for (int32_t i = 0; i < count; ++i) {
        auto* part = new QLabel(control->widget);
        part->setFrameShape(QFrame::Panel);
        part->setFrameShadow(QFrame::Sunken);
        part->setTextFormat(Qt::PlainText);
        const int share = i < shares.size() ? std::max(1, shares[i].toInt()) : 1;
        layout->addWidget(part, share);
        control->parts.push_back(part);
    }
}

void EZ_SETSBTEXT(const std::string& form, int32_t id, int32_t part, const std::string& text,
                  const std::string& /*props*/) {
    QLabel* label = statusPart(form, id, part);
    if (!label) return;
    // A leading tab centres the text and is not shown.
    const bool centred = !text.empty() && text[0] == '\t';
    label->setText(toQt(centred ? text.substr(1) : text));
    label->setAlignment(Qt::AlignVCenter | (centred ? Qt::AlignHCenter : Qt::AlignLeft));
}

void EZ_ENABLETB(const std::string& form, int32_t toolbar, int32_t button) {
    // An unknown toolbar or button id is ignored.
    if (QAction* action = toolbarButton(form, toolbar, button)) action->setEnabled(true);
}

void EZ_DISABLETB(const std::string& form, int32_t toolbar, int32_t button) {
    if (QAction* action = toolbarButton(form, toolbar, button)) action->setEnabled(false);
}
