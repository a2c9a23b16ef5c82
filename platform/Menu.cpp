/*
 * Records each appended item for Items(), and on Windows also appends it to an attached system
 * menu.
 */
#include "platform/Menu.h"

#ifdef _WIN32
#include "platform/win32/WideText.h"
#endif

bool CMenu::AppendMenu(unsigned nFlags, unsigned nIDNewItem, const CString& text) {
    m_items.push_back({nFlags, nIDNewItem, text});
#ifdef _WIN32
    if (m_hMenu != nullptr) {
        return ::AppendMenuW(m_hMenu, nFlags, nIDNewItem,
                             (nFlags & MF_SEPARATOR) ? nullptr : Widen(text).c_str()) != FALSE;
    }
#endif
    // Without an attached menu the item is only recorded, which counts as success.
    return true;
}
