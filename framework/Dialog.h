#pragma once

#include "base/String.h"
#include "framework/Chart.h"
#include "framework/Icon.h"
#include "framework/Menu.h"
#include "framework/WindowSystem.h"
#include "framework/Wnd.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class CDataExchange;
class CDialog;
struct DialogTemplate;
class CDialogWindow; // the window system's side of a dialog (framework/DialogWindow.h)

// Message map: a per-class table of (message or control notification ->
// handler). The window layer connects it once when the window is created.
enum class Message {
    Clicked,   // a button's click (BN_CLICKED), by control id
    SelChange, // the user chose another entry of a list (CBN_SELCHANGE)
    // An edit box's text changed, by the user or the program (EN_CHANGE); a
    // list's field, by the user's typing (CBN_EDITCHANGE)
    EditChange,
    KillFocus,  // a control lost the keyboard focus (EN_KILLFOCUS, CBN_KILLFOCUS)
    Timer,      // a timer of the dialog ran out, by the timer's id (WM_TIMER)
    SysCommand, // a window-level command chosen by the user
    Destroy,    // the window is being destroyed at the end of the modal run
};

using DialogHandler = void (CDialog::*)();
using SysCommandHandler = void (CDialog::*)(unsigned nID, std::intptr_t lParam);

struct MessageMapEntry {
    Message message;
    int controlId;
    DialogHandler onEvent;
    SysCommandHandler onSysCommand;
};

struct MessageMap {
    const MessageMap* base;
    std::span<const MessageMapEntry> entries;
};

template <class Dialog> constexpr MessageMapEntry ON_BN_CLICKED(int id, void (Dialog::*handler)()) {
    return {Message::Clicked, id, static_cast<DialogHandler>(handler), nullptr};
}
template <class Dialog>
constexpr MessageMapEntry ON_CBN_SELCHANGE(int id, void (Dialog::*handler)()) {
    return {Message::SelChange, id, static_cast<DialogHandler>(handler), nullptr};
}
template <class Dialog> constexpr MessageMapEntry ON_EN_CHANGE(int id, void (Dialog::*handler)()) {
    return {Message::EditChange, id, static_cast<DialogHandler>(handler), nullptr};
}
template <class Dialog>
constexpr MessageMapEntry ON_CBN_EDITCHANGE(int id, void (Dialog::*handler)()) {
    return {Message::EditChange, id, static_cast<DialogHandler>(handler), nullptr};
}
template <class Dialog>
constexpr MessageMapEntry ON_EN_KILLFOCUS(int id, void (Dialog::*handler)()) {
    return {Message::KillFocus, id, static_cast<DialogHandler>(handler), nullptr};
}
template <class Dialog>
constexpr MessageMapEntry ON_CBN_KILLFOCUS(int id, void (Dialog::*handler)()) {
    return {Message::KillFocus, id, static_cast<DialogHandler>(handler), nullptr};
}
template <class Dialog>
constexpr MessageMapEntry ON_TIMER(int nIDEvent, void (Dialog::*handler)()) {
    return {Message::Timer, nIDEvent, static_cast<DialogHandler>(handler), nullptr};
}
template <class Dialog> constexpr MessageMapEntry ON_WM_DESTROY(void (Dialog::*handler)()) {
    return {Message::Destroy, 0, static_cast<DialogHandler>(handler), nullptr};
}
template <class Dialog>
constexpr MessageMapEntry ON_WM_SYSCOMMAND(void (Dialog::*handler)(unsigned, std::intptr_t)) {
    return {Message::SysCommand, 0, nullptr, static_cast<SysCommandHandler>(handler)};
}

// A modal dialog built from a dialog template.
class CDialog : public CWnd {
public:
    // The owner may be null: the application's main window then owns the dialog.
    explicit CDialog(unsigned nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Runs the dialog; IDOK, IDCANCEL, or -1 when the window cannot be created.
    int DoModal();
    void EndDialog(int nResult);

    // Pull (true: controls to members, with validation) or push (false).
    // False when a validation failed.
    bool UpdateData(bool bSaveAndValidate = true);

    // Controls by id. Text is UTF-8.
    CString GetDlgItemText(int nID) const;
    void SetDlgItemText(int nID, const CString& text);
    void LimitText(int nID, int nChars); // the user cannot type more characters
    bool IsDlgButtonChecked(int nID) const;
    void CheckDlgButton(int nID, bool bChecked);
    // The radio buttons of the keyboard group that starts at nIDFirst, in template order.
    std::vector<int> RadioButtonGroup(int nIDFirst) const;
    // Gives a control the focus; an edit box gets its whole text selected.
    void GotoDlgCtrl(int nID);
    void ShowControl(int nID, bool bShow);     // a dialog without the control ignores this
    void EnableControl(int nID, bool bEnable); // the same
    // Puts the text on the system's clipboard; false when it could not.
    bool CopyToClipboard(const CString& text);
    // A timer: every elapse, until killed, its ON_TIMER handler runs. Setting
    // a timer that runs starts it again.
    void SetTimer(int nIDEvent, std::chrono::milliseconds elapse);
    void KillTimer(int nIDEvent);
    // A list's entries, replacing those it had; none is selected, and its
    // field keeps its text, cursor and selection. The text of a list
    // (GetDlgItemText, SetDlgItemText) is its field's; text set there is
    // selected whole, so that typing replaces it.
    void SetComboItems(int nID, const std::vector<CString>& items);
    int GetComboSelection(int nID) const; // -1 when none is selected
    // The entry the list opens on (-1: none); the field keeps its text,
    // cursor and selection, and no handler is told.
    void SetComboSelection(int nID, int index);
    // What a chart control shows from now on; it is drawn again.
    void SetChart(int nID, ChartContent content);
    // A progress bar's value, 0 to 1000.
    void SetProgress(int nID, int permille);
    // The system's dialog for a file to open, or to save (it asks before a
    // file is replaced), over this dialog. Nothing when the user cancelled.
    std::optional<CString> ChooseFile(const FileQuestion& question);

    void SetIcon(IconHandle hIcon, bool bBigIcon);
    // Help for this program: forwards to the application's help window.
    void WinHelp(unsigned dwData, unsigned nCmd);

    // The innermost dialog in its modal run, or null.
    static CDialog* ActiveModal();
    // The window-level commands of this dialog, shown in its context menu.
    // There is one menu; bRevert = true (a fresh copy) is not offered.
    CMenu* GetSystemMenu(bool bRevert);

    unsigned m_nIDHelp; // help context: 0x20000 plus this

    CDialogWindow* Window() const { return m_window; }

protected:
    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual const MessageMap* GetMessageMap() const;
    // The default handling of window-level commands.
    void OnSysCommand(unsigned nID, std::intptr_t lParam);

private:
    friend class CDialogWindow;

    void RouteCommand(int nID);
    void RouteNotification(Message message, int nID);
    void RouteSysCommand(unsigned nID, std::intptr_t lParam);
    void RouteDestroy();
    CDialog* OwnerDialog() const;
    const MessageMapEntry* FindEntry(Message message, int controlId) const;

    const unsigned m_nIDTemplate;
    CWnd* const m_pParentWnd;
    CDialogWindow* m_window = nullptr; // while the modal run lasts
    CMenu m_systemMenu;
    int m_nModalResult = -1;
    bool m_bExchanging = false; // control notifications do not reach handlers meanwhile
};
