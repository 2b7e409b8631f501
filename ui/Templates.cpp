/*
 * Keeps dialog templates, menus and accelerator tables by resource id, with helpers that size
 * dialogs and walk menus. Registering copies a value into a shared map under one mutex. The
 * lookups return pointers into the map: they stay valid when other ids are added, but registering
 * the same id again overwrites the object they point to.
 */
#include <map>
#include <mutex>

#include "ui/Dialog.h"
#include "ui/Frame.h"

namespace ui {

namespace {

struct Tables {
    std::mutex mutex;
    std::map<int, DialogTemplate> dialogs;
    std::map<int, Menu> menus;
    std::map<int, std::vector<Accelerator>> accelerators;
};

Tables& tables()
{
    // Created on first use and never deleted, so it also serves static initialisers and code
    // running at exit.
    static Tables* t = new Tables;
    return *t;
}

// Searches depth first, and the first match wins; a popup's own id is passed over, its items are
// not.
const MenuItem* findIn(const std::vector<MenuItem>& items, int id)
{
    for (const MenuItem& item : items) {
        if (!item.isSeparator() && !item.isPopup() && item.id == id)
            return &item;
        if (const MenuItem* found = findIn(item.items, id))
            return found;
    }
    return nullptr;
}

} // namespace

int duToPixelsX(int du)
{
    // Half the divisor is added away from zero because division truncates: 7 gives 44 / 4 = 11,
    // and -7 gives -11.
    return (du * 6 + (du >= 0 ? 2 : -2)) / 4;
}

int duToPixelsY(int du)
{
    return (du * 13 + (du >= 0 ? 4 : -4)) / 8;
}

Rect dialogUnitsToPixels(int x, int y, int cx, int cy)
{
    const int left = duToPixelsX(x);
    const int top = duToPixelsY(y);
    // Edges are converted, not sizes, so neighbours meet without a gap: x 1 and cx 1 give 2 to 3,
    // one pixel wide, though duToPixelsX(1) is 2.
    return {left, top, duToPixelsX(x + cx), duToPixelsY(y + cy)};
}

void registerDialogTemplate(const DialogTemplate& dialogTemplate)
{
    std::lock_guard<std::mutex> lock(tables().mutex);
    tables().dialogs[dialogTemplate.id] = dialogTemplate;
}

const DialogTemplate* findDialogTemplate(int id)
{
    std::lock_guard<std::mutex> lock(tables().mutex);
    auto it = tables().dialogs.find(id);
    return it == tables().dialogs.end() ? nullptr : &it->second;
}

const MenuItem* Menu::find(int id) const
{
    return findIn(items, id);
}

MenuItem* Menu::find(int id)
{
    return const_cast<MenuItem*>(findIn(items, id));
}

void takeCommandStates(std::vector<MenuItem>& items, const std::function<void(int, CommandState&)>& update)
{
    for (MenuItem& item : items) {
        if (item.isPopup()) {
            takeCommandStates(item.items, update);
            continue;
        }
        if (item.id == 0)
            continue;
        CommandState state;
        state.enabled = !item.grayed;
        state.checked = item.checked;
        update(item.id, state);
        // The callback can grey an item but not revive one already grey; the check mark is taken
        // as it answers.
        item.grayed = item.grayed || !state.enabled;
        item.checked = state.checked;
    }
}

bool Menu::removePopup(std::string_view text)
{
    for (auto it = items.begin(); it != items.end(); ++it) {
        if (it->isPopup() && it->text == text) {
            items.erase(it);
            return true;
        }
    }
    return false;
}

void registerMenu(int id, const Menu& menu)
{
    std::lock_guard<std::mutex> lock(tables().mutex);
    tables().menus[id] = menu;
}

const Menu* findMenu(int id)
{
    std::lock_guard<std::mutex> lock(tables().mutex);
    auto it = tables().menus.find(id);
    return it == tables().menus.end() ? nullptr : &it->second;
}

void registerAccelerators(int id, const std::vector<Accelerator>& table)
{
    std::lock_guard<std::mutex> lock(tables().mutex);
    tables().accelerators[id] = table;
}

const std::vector<Accelerator>* findAccelerators(int id)
{
    std::lock_guard<std::mutex> lock(tables().mutex);
    auto it = tables().accelerators.find(id);
    return it == tables().accelerators.end() ? nullptr : &it->second;
}

} // namespace ui
