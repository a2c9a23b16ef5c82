#pragma once

#include "base/String.h"

#include <functional>
#include <vector>

// The window-level commands a dialog adds to what the window system offers:
// on Windows the real system menu, elsewhere the context menu of the dialog.
class CMenu {
public:
    struct Item {
        unsigned flags; // MF_STRING or MF_SEPARATOR
        unsigned id;
        CString text; // UTF-8, "&" marks the mnemonic
    };
    // A menu of the window system's own that gets each item appended from
    // then on (Windows' system menu); false when it refuses one.
    using Mirror = std::function<bool(const Item&)>;

    bool AppendMenu(unsigned nFlags, unsigned nIDNewItem = 0, const CString& text = {});
    const std::vector<Item>& Items() const { return m_items; }
    // The items as a menu of their own shows them (the context menu of the
    // commands): separators only between two entries. The separator that
    // leads the additions parts them from the system menu's own entries.
    std::vector<Item> ItemsOnTheirOwn() const;

    void SetMirror(Mirror mirror) { m_mirror = std::move(mirror); }

private:
    std::vector<Item> m_items;
    Mirror m_mirror;
};
