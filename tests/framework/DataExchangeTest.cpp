// The exchange between a dialog's members and its controls, on a window made
// up by the test: the rules of every pull and push, on every system's build.
#include "framework/DataExchange.h"

#include "framework/Dialog.h"
#include "framework/DialogTemplate.h"
#include "framework/DialogWindow.h"
#include "framework/Ids.h"
#include "framework/Resources.h"
#include "framework/WinApp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr unsigned kTemplate = 900;
constexpr int kName = 10;   // a text of 5 characters at most
constexpr int kPlaces = 11; // an unsigned number
constexpr int kFirstRadio = 20;

constexpr ControlTemplate kControls[] = {
    {kName, ControlKind::EditLeft, nullptr, 0, 0, 50, 14, true, nullptr},
    {kPlaces, ControlKind::EditRight, nullptr, 0, 20, 50, 14, true, nullptr},
    {kFirstRadio, ControlKind::AutoRadio, "A", 0, 40, 30, 10, true, nullptr},
    {kFirstRadio + 1, ControlKind::AutoRadio, "B", 0, 50, 30, 10, false, nullptr},
    {kFirstRadio + 2, ControlKind::AutoRadio, "C", 0, 60, 30, 10, false, nullptr},
    {IDOK, ControlKind::DefPushButton, "OK", 0, 80, 30, 14, true, nullptr},
};
constexpr DialogTemplate kDialog{kTemplate, "Test", 100,  100,      "MS Sans Serif",
                                 8,         false,  true, kControls};
constexpr ResourceTable kResources{[](unsigned id) { return id == kTemplate ? &kDialog : nullptr; },
                                   [](unsigned) -> const char* { return nullptr; },
                                   [](unsigned) { return std::span<const IconPicture>(); }};

// The controls as texts and check marks; what the exchange wrote, counted.
class FakeWindow final : public CDialogWindow {
public:
    using CDialogWindow::CDialogWindow;

    std::map<int, CString> m_texts;
    std::map<int, int> m_writes;
    std::map<int, bool> m_checked;
    std::map<int, int> m_limits;
    int m_focused = 0;

    void End(int) override {}
    CString ControlText(int id) const override {
        const auto found = m_texts.find(id);
        return found != m_texts.end() ? found->second : CString();
    }
    void SetControlText(int id, const CString& text) override {
        m_texts[id] = text;
        ++m_writes[id];
    }
    void LimitText(int id, int characters) override { m_limits[id] = characters; }
    bool IsChecked(int id) const override {
        const auto found = m_checked.find(id);
        return found != m_checked.end() && found->second;
    }
    void SetChecked(int id, bool checked) override { m_checked[id] = checked; }
    void Focus(int id) override { m_focused = id; }
    void ShowControl(int, bool) override {}
    void EnableControl(int, bool) override {}
    void SetTimer(int, std::chrono::milliseconds) override {}
    void KillTimer(int) override {}
    void SetListItems(int, const std::vector<CString>&) override {}
    int ListSelection(int) const override { return -1; }
    void SetListSelection(int, int) override {}
    void SetProgress(int, int) override {}
    void SetChart(int, ChartContent) override {}
    void SetIcon(IconHandle, bool) override {}
    bool CopyText(const CString&) override { return false; }
    void DefaultSysCommand() override {}
};

class ExchangeDialog final : public CDialog {
public:
    ExchangeDialog() : CDialog(kTemplate) {}

    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, kName, m_strName);
        DDV_MaxChars(pDX, m_strName, 5);
        DDX_Text(pDX, kPlaces, m_nPlaces);
        DDX_Radio(pDX, kFirstRadio, m_nChoice);
    }

    CString m_strName = "DM";
    std::uint32_t m_nPlaces = 2;
    std::int32_t m_nChoice = 0;
};

// The validation messages, answered at once.
class MessagesApp final : public CWinApp {
public:
    int DoMessageBox(const CString& prompt, unsigned, unsigned) override {
        m_messages.push_back(prompt);
        return IDOK;
    }
    std::vector<CString> m_messages;
};

class DataExchangeTest : public testing::Test {
protected:
    void SetUp() override { InstallResources(kResources); }

    MessagesApp m_app;
    ExchangeDialog m_dialog;
    FakeWindow m_window{m_dialog};
};

// A push writes only what differs (an unchanged field keeps its caret) and
// limits the text; the pull takes the fields back.
TEST_F(DataExchangeTest, PushesMembersAndPullsThemBack) {
    m_window.m_texts[kName] = "DM";
    ASSERT_TRUE(m_dialog.UpdateData(false));
    EXPECT_EQ(m_window.m_writes[kName], 0);
    EXPECT_EQ(m_window.m_texts[kPlaces], "2");
    EXPECT_EQ(m_window.m_limits[kName], 5);
    EXPECT_TRUE(m_window.IsChecked(kFirstRadio));
    EXPECT_FALSE(m_window.IsChecked(kFirstRadio + 1));
    m_window.m_texts[kName] = "\xC3\x84\xC3\xB6\xC3\xBC\xC3\x9F\xE2\x82\xAC"; // 5 characters
    m_window.m_texts[kPlaces] = " 4 ";
    m_window.m_checked = {{kFirstRadio + 2, true}};
    ASSERT_TRUE(m_dialog.UpdateData(true));
    EXPECT_EQ(m_dialog.m_strName, "\xC3\x84\xC3\xB6\xC3\xBC\xC3\x9F\xE2\x82\xAC");
    EXPECT_EQ(m_dialog.m_nPlaces, 4u);
    EXPECT_EQ(m_dialog.m_nChoice, 2);
    m_window.m_checked.clear();
    ASSERT_TRUE(m_dialog.UpdateData(true));
    EXPECT_EQ(m_dialog.m_nChoice, -1) << "no button checked";
    EXPECT_TRUE(m_app.m_messages.empty());
}

// An unsigned number as the user types it: the first 31 characters count,
// blanks and tabs around an optional "+"; a 0 only when the text starts
// with it; beyond 32 bits the largest number.
TEST_F(DataExchangeTest, AnUnsignedNumberPullsByItsRules) {
    const struct {
        std::string typed;
        bool taken;
        std::uint32_t value;
    } cases[] = {
        {"7", true, 7},
        {"\t+12 ", true, 12},
        {"0", true, 0},
        {"007", true, 7},
        {"99999999999", true, UINT32_MAX},
        {"1" + std::string(30, ' ') + "5", true, 1},  // the 32nd character is not read
        {"1" + std::string(29, ' ') + "5", false, 0}, // the 31st is
        {"+0", false, 0},
        {" 0", false, 0},
        {"", false, 0},
        {"1,5", false, 0},
        {"-1", false, 0},
        {"12a", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("'" + c.typed + "'");
        m_app.m_messages.clear();
        m_dialog.m_nPlaces = 42;
        m_window.m_focused = 0;
        m_window.m_texts[kPlaces] = c.typed;
        EXPECT_EQ(m_dialog.UpdateData(true), c.taken);
        EXPECT_EQ(m_dialog.m_nPlaces, c.taken ? c.value : 42u);
        if (!c.taken) {
            ASSERT_EQ(m_app.m_messages.size(), 1u);
            EXPECT_EQ(m_app.m_messages[0], "Geben Sie bitte eine positive ganze Zahl ein.");
            EXPECT_EQ(m_window.m_focused, kPlaces);
        }
    }
}

// A text over its limit in characters fails the pull: the member keeps what
// it held, the field gets the focus.
TEST_F(DataExchangeTest, ATextOverItsLimitIsRefused) {
    m_window.m_texts[kName] = "W\xC3\xA4hrung"; // 7 characters
    m_window.m_texts[kPlaces] = "3";
    EXPECT_FALSE(m_dialog.UpdateData(true));
    EXPECT_EQ(m_dialog.m_strName, "DM");
    EXPECT_EQ(m_dialog.m_nPlaces, 2u) << "the pull stopped at the failing field";
    ASSERT_EQ(m_app.m_messages.size(), 1u);
    EXPECT_EQ(m_app.m_messages[0], "Geben Sie bitte nicht mehr als 5 Zeichen ein.");
    EXPECT_EQ(m_window.m_focused, kName);
}

} // namespace
