#pragma once

// The Windows side of a dialog: the window built from a dialog template with
// the dialog manager (DialogBoxIndirectParamW). Only the window layer and
// its tests see this header.

#include "framework/DialogTemplate.h"
#include "framework/DialogWindow.h"
#include "system/win32/WindowsApi.h"

class CWin32DialogWindow final : public CDialogWindow {
public:
    CWin32DialogWindow(CDialog& dialog, const DialogTemplate& dialogTemplate);

    // The modal run: returns EndDialog's result, or -1 when the window
    // cannot be created. OnInitDialog comes with WM_INITDIALOG, before the
    // window shows; the dialog is told that it goes with WM_DESTROY.
    INT_PTR Run(HWND owner);

    HWND Handle() const { return m_hWnd; }
    HWND Control(int id) const { return ::GetDlgItem(m_hWnd, id); }
    const DialogTemplate& Template() const { return m_template; }
    bool IsList(int id) const; // a list with a field in the template

    void End(int result) override;
    CString ControlText(int id) const override;
    void SetControlText(int id, const CString& text) override;
    void LimitText(int id, int characters) override;
    bool IsChecked(int id) const override;
    void SetChecked(int id, bool checked) override;
    void Focus(int id) override;
    void ShowControl(int id, bool show) override;
    void EnableControl(int id, bool enable) override;
    void SetTimer(int id, std::chrono::milliseconds elapse) override;
    void KillTimer(int id) override;
    void SetListItems(int id, const std::vector<CString>& items) override;
    int ListSelection(int id) const override;
    void SetListSelection(int id, int index) override;
    void SetChart(int id, ChartContent content) override;
    void SetProgress(int id, int permille) override;
    void SetIcon(IconHandle icon, bool big) override;
    bool CopyText(const CString& text) override;
    void DefaultSysCommand() override;

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    BOOL OnInitDialog();
    void CenterAsTemplateSays();
    void PaintMinimized();
    void EndForTheSessionEnd();
    bool OnCommand(int id, WORD code);
    bool ShowCommandMenu(LPARAM position);

    const DialogTemplate& m_template;
    HWND m_hWnd = nullptr;
    HICON m_hIcon = nullptr;
    bool m_bDefaultSysCommand = false;
};
