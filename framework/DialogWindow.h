#pragma once

#include "base/String.h"
#include "framework/Chart.h"
#include "framework/Dialog.h"
#include "framework/Icon.h"

#include <chrono>
#include <cstdint>
#include <vector>

// The window system's side of a dialog in its modal run: the window made
// from the dialog's template, its controls by id. The dialog reaches its
// window only through this; each window system has its own
// (window/qt/DialogWindow.cpp, window/win32/DialogWindow.cpp), made by its
// CWindowSystem::RunDialog. Texts are UTF-8.
class CDialogWindow {
public:
    // The dialog's window from here until it is destroyed.
    explicit CDialogWindow(CDialog& dialog);
    CDialogWindow(const CDialogWindow&) = delete;
    CDialogWindow& operator=(const CDialogWindow&) = delete;
    virtual ~CDialogWindow();

    // Ends the modal run with this result.
    virtual void End(int result) = 0;

    virtual CString ControlText(int id) const = 0;
    virtual void SetControlText(int id, const CString& text) = 0;
    virtual void LimitText(int id, int characters) = 0;
    virtual bool IsChecked(int id) const = 0;
    virtual void SetChecked(int id, bool checked) = 0;
    // The focus to the control; an edit box's or a list's field gets its
    // whole text selected.
    virtual void Focus(int id) = 0;
    virtual void ShowControl(int id, bool show) = 0;
    // A disabled control takes no input; the focus leaves it first.
    virtual void EnableControl(int id, bool enable) = 0;
    virtual void SetTimer(int id, std::chrono::milliseconds elapse) = 0;
    virtual void KillTimer(int id) = 0;
    virtual void SetListItems(int id, const std::vector<CString>& items) = 0;
    virtual int ListSelection(int id) const = 0;
    virtual void SetListSelection(int id, int index) = 0;
    virtual void SetChart(int id, ChartContent content) = 0;
    // A progress bar's value, 0 to 1000.
    virtual void SetProgress(int id, int permille) = 0;
    virtual void SetIcon(IconHandle icon, bool big) = 0;
    // The text on the system's clipboard, as plain text; false when the
    // clipboard could not be had.
    virtual bool CopyText(const CString& text) = 0;
    // The default handling of a window-level command: the window system's.
    virtual void DefaultSysCommand() = 0;

protected:
    CDialog& Dialog() const { return m_dialog; }
    // The window's events, to the dialog's message map and handlers.
    bool InitDialog() { return m_dialog.OnInitDialog(); }
    void Command(int id) { m_dialog.RouteCommand(id); }
    void Notify(Message message, int id) { m_dialog.RouteNotification(message, id); }
    void SysCommand(unsigned id, std::intptr_t lParam) { m_dialog.RouteSysCommand(id, lParam); }
    void Destroying() { m_dialog.RouteDestroy(); }

private:
    CDialog& m_dialog;
};
