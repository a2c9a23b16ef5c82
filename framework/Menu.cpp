#include "framework/Menu.h"

bool CMenu::AppendMenu(unsigned nFlags, unsigned nIDNewItem, const CString& text) {
    m_items.push_back({nFlags, nIDNewItem, text});
    return !m_mirror || m_mirror(m_items.back());
}
