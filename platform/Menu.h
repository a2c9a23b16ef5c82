#pragma once

#include "platform/String.h"

#include <vector>

#ifdef _WIN32
#include "platform/win32/WindowsApi.h" // MF_STRING, MF_SEPARATOR
#else
constexpr unsigned MF_STRING = 0x0000;
constexpr unsigned MF_SEPARATOR = 0x0800;
#endif

// The window-level commands a dialog adds to what the window system offers:
// on Windows the real system menu, elsewhere the context menu of the dialog.
class CMenu {
public:
#ifdef _WIN32
    // Items appended from now on go into this menu of the system as well.
    void Attach(HMENU menu) {
        m_hMenu = menu;
    }
#endif
    struct Item {
        unsigned flags;
        unsigned id;
        CString text; // UTF-8, "&" marks the mnemonic
    };

    bool AppendMenu(unsigned nFlags, unsigned nIDNewItem = 0, const CString& text = {});
    const std::vector<Item>& Items() const {
        return m_items;
    }

private:
    std::vector<Item> m_items;
#ifdef _WIN32
    HMENU m_hMenu = nullptr;
#endif
};
