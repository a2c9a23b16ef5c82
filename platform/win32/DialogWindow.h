#pragma once

// The Windows side of a dialog: the window built from a dialog template with
// the dialog manager (DialogBoxIndirectParamW). Only the window layer sees
// this header.

#include "framework/DialogTemplate.h"
#include "platform/win32/WindowsApi.h"

class CDialog;

class CDialogWindow {
public:
    CDialogWindow(CDialog& dialog, const DialogTemplate& dialogTemplate);
    CDialogWindow(const CDialogWindow&) = delete;
    CDialogWindow& operator=(const CDialogWindow&) = delete;

    // The modal run: returns EndDialog's result, or -1 when the window
    // cannot be created.
    INT_PTR Run(HWND owner);

    HWND Handle() const { return m_hWnd; }
    HWND Control(int id) const { return ::GetDlgItem(m_hWnd, id); }
    const DialogTemplate& Template() const { return m_template; }

    bool IsList(int id) const; // a list with a field in the template
    void SetIcon(HICON icon) { m_hIcon = icon; }
    // Called by the default handling of a window-level command: the dialog
    // manager carries it out (move, minimise, close).
    void LeaveSysCommandToTheSystem() { m_bDefaultSysCommand = true; }

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    BOOL OnInitDialog();
    void CenterAsTemplateSays();
    void PaintMinimized();
    void EndForTheSessionEnd();
    bool OnCommand(int id, WORD code);
    bool ShowCommandMenu(LPARAM position);

    CDialog& m_dialog;
    const DialogTemplate& m_template;
    HWND m_hWnd = nullptr;
    HICON m_hIcon = nullptr;
    bool m_bDefaultSysCommand = false;
};
