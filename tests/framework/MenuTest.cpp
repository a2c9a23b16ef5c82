#include "framework/Menu.h"

#include "framework/Ids.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The items as one line: entries by text, "-" for a separator.
std::string Shown(const std::vector<CMenu::Item>& items) {
    std::string shown;
    for (const CMenu::Item& item : items) {
        shown += (item.flags & MF_SEPARATOR) ? std::string("-") : item.text;
        shown += ' ';
    }
    return shown;
}

// The commands' own menu shows separators only between entries: the one
// that parts the additions from the system menu's entries leads nothing.
TEST(Menu, OnTheirOwnTheItemsHaveSeparatorsOnlyBetweenEntries) {
    const struct {
        const char* appended; // "-" a separator, else an entry
        const char* shown;
    } cases[] = {
        {"- a b", "a b "}, {"a - b", "a - b "}, {"a - - b -", "a - b "},
        {"- - a", "a "},   {"-", ""},           {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.appended);
        CMenu menu;
        std::string appended = c.appended;
        for (std::size_t start = 0; start < appended.size();) {
            const std::size_t end = std::min(appended.find(' ', start), appended.size());
            const std::string word = appended.substr(start, end - start);
            if (word == "-") {
                menu.AppendMenu(MF_SEPARATOR);
            } else {
                menu.AppendMenu(MF_STRING, 1, word);
            }
            start = end + 1;
        }
        EXPECT_EQ(Shown(menu.ItemsOnTheirOwn()), c.shown);
        EXPECT_EQ(menu.Items().size(),
                  std::count(appended.begin(), appended.end(), ' ') + (appended.empty() ? 0u : 1u))
            << "the system menu keeps every item";
    }
}

} // namespace
