/*
 * Keeps a dialog's added window-level commands in order. Once a mirror is set, it also appends
 * each new item to the window system's own menu.
 */
#include "framework/Menu.h"

#include "framework/Ids.h"

bool CMenu::AppendMenu(unsigned nFlags, unsigned nIDNewItem, const CString& text) {
    m_items.push_back({nFlags, nIDNewItem, text});
    // The item stays in the list even when the mirror refuses it; only the result reports the
    // refusal.
    return !m_mirror || m_mirror(m_items.back());
}

std::vector<CMenu::Item> CMenu::ItemsOnTheirOwn() const {
    std::vector<Item> items;
    bool separatorWaits = false;
    for (const Item& item : m_items) {
        if (item.flags & MF_SEPARATOR) {
            // A separator only waits once an entry precedes it. Leading ones vanish, runs collapse
            // to one, and trailing ones are never emitted.
            separatorWaits = !items.empty();
            continue;
        }
        if (separatorWaits) {
            items.push_back({MF_SEPARATOR, 0, {}});
            separatorWaits = false;
        }
        items.push_back(item);
    }
    return items;
}
