// SPDX-License-Identifier: GPL-3.0-or-later
// Menus by handle: the menu bar of a form and its drop-downs.
#include "ui/toolkit/internal/state.h"
#include "ui/toolkit/internal/widgets.h"

#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>

namespace ez {
namespace {

// Keeps every menu in the shared state under a handle, which is its index plus one, so 0 never
// names a menu. A bar made by EZ_DEFMAINMENU waits in the pending settings until a form attaches
// it, while drop-downs from EZ_DEFSUBMENU hang from an item of another menu through EZ_SETSUBMENU.
// Each menu records the form whose events its items raise: the designing form, the owner's form,
// or whatever EZ_SAVEMENU or attachMenuBar set. Items fire click and highlight events on that
// form, looked up at the moment they are used.
int32_t newMenu(std::unique_ptr<Menu> menu) {
    state().menus.push_back(std::move(menu));
    return static_cast<int32_t>(state().menus.size());
}

void applyProps(QAction* action, const std::string& props) {
    // A prop string without "D" or "H" enables and shows the item, so an empty string undoes
    // earlier props.
    action->setEnabled(props.find('D') == std::string::npos);
    action->setVisible(props.find('H') == std::string::npos);
}

void addItem(int32_t handle, int32_t id, const std::string& caption, const std::string& props) {
    Menu* menu = menuByHandle(handle);
    // A handle whose bar or drop-down is missing gets no item.
    if (!menu || (menu->isBar ? !menu->bar : !menu->menu)) return;
    QAction* action = nullptr;
    if (caption == "-") {
        // Separators are recorded under their id too, so find can return a separator. They get no
        // props and no events.
        action = menu->isBar ? menu->bar->addSeparator() : menu->menu->addSeparator();
    } else {
        action = menu->isBar ? menu->bar->addAction(toQt(caption)) : menu->menu->addAction(toQt(caption));
        applyProps(action, props);
        // The form is looked up when the item is used: a drop-down may be attached after creation.
        QObject::connect(action, &QAction::triggered, [handle, id](bool) {
            if (Menu* m = menuByHandle(handle)) fireEvent(m->form, id, kEzClick);
        });
        QObject::connect(action, &QAction::hovered, [handle, id] {
            if (Menu* m = menuByHandle(handle)) fireEvent(m->form, id, kEzMenuHighlight);
        });
    }
    // The same id can be added twice; find returns the first one.
    menu->items.push_back(MenuItem{id, action});
}

} // namespace

Menu* menuByHandle(int32_t handle) {
    auto& menus = state().menus;
    if (handle < 1 || handle > static_cast<int32_t>(menus.size())) return nullptr;
    return menus[static_cast<size_t>(handle - 1)].get();
}

void attachMenuBar(Form& form, int32_t handle) {
    Menu* menu = menuByHandle(handle);
    // The bar is attached only to an existing window, and its layout must already exist because it
    // is used without a check.
    if (!menu || !menu->isBar || !menu->bar || !form.window) return;
    menu->bar->setParent(form.window);
    form.window->layout()->setMenuBar(menu->bar);
    menu->form = form.name;
    // Number 0 of the form's menus is the main bar.
    form.menus[0] = handle;
}

int32_t menuItemState(const std::string& form, int32_t id, const std::string& what) {
    Form* f = findForm(form);
    if (!f) return 0;
    // Menus are searched in order of number and the first menu holding the id answers. Any code
    // other than "E" or "V" just reports that the item exists.
    for (const auto& [number, handle] : f->menus)
        if (Menu* menu = menuByHandle(handle))
            if (QAction* action = menu->find(id)) {
                if (what == "E") return action->isEnabled() ? 1 : 0;
                if (what == "V") return action->isVisible() ? 1 : 0;
                return 1;
            }
    return 0;
}

} // namespace ez

using namespace ez;

int32_t EZ_DEFMAINMENU(int32_t firstId, const std::string& caption, const std::string& props) {
    auto menu = std::make_unique<Menu>();
    menu->isBar = true;
    // The bar has no parent until attachMenuBar places it on a form.
    menu->bar = new QMenuBar();
    const int32_t handle = newMenu(std::move(menu));
    addItem(handle, firstId, caption, props);
    // The next form created takes this bar.
    state().next.mainMenu = handle;
    return handle;
}

int32_t EZ_DEFSUBMENU(int32_t firstId, const std::string& caption, const std::string& props) {
    auto menu = std::make_unique<Menu>();
    menu->menu = new QMenu();
    // This is empty unless a form's design callback is running; EZ_SETSUBMENU or EZ_SAVEMENU can
    // set it later.
    menu->form = state().designing;
    const int32_t handle = newMenu(std::move(menu));
    addItem(handle, firstId, caption, props);
    return handle;
}

void EZ_ADDMENUITEM(int32_t menu, int32_t id, int32_t /*reserved*/, const std::string& caption,
                    const std::string& props) {
    addItem(menu, id, caption, props);
}

void EZ_SETSUBMENU(int32_t menu, int32_t itemId, int32_t subMenu) {
    Menu* owner = menuByHandle(menu);
    Menu* sub = menuByHandle(subMenu);
    if (!owner || !sub || !sub->menu) return;
    if (QAction* action = owner->find(itemId)) {
        action->setMenu(sub->menu);
        // The drop-down belongs to the bar or menu it hangs from, and goes with it.
        QWidget* parent = owner->bar ? static_cast<QWidget*>(owner->bar) : owner->menu;
        // The window flags are passed back, because reparenting a widget resets them and the
        // drop-down has to stay a popup.
        sub->menu->setParent(parent, sub->menu->windowFlags());
        // The owner's form is copied once, now; a later EZ_SAVEMENU on the owner does not reach
        // this drop-down.
        sub->form = owner->form;
    }
}

void EZ_SAVEMENU(const std::string& form, int32_t number, int32_t menu) {
    Form* f = findForm(form);
    Menu* m = menuByHandle(menu);
    if (!f || !m) return;
    // A menu saved again under the same number replaces the earlier handle.
    f->menus[number] = menu;
    m->form = form;
}

int32_t EZ_GETMENU(const std::string& form, int32_t number) {
    Form* f = findForm(form);
    if (!f) return 0;
    auto it = f->menus.find(number);
    return it == f->menus.end() ? 0 : it->second;
}

void EZ_SETMENUITEM(int32_t menu, int32_t id, const std::string& caption, const std::string& props) {
    Menu* m = menuByHandle(menu);
    if (!m) return;
    if (QAction* action = m->find(id)) {
        // An empty caption keeps the old text, but the props are always applied again.
        if (!caption.empty()) action->setText(toQt(caption));
        applyProps(action, props);
    }
}
