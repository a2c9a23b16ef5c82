#pragma once

// The Qt side of a dialog: the window built from a dialog template. Only the
// window layer and its tests see this header.

#include "framework/DialogTemplate.h"
#include "framework/DialogWindow.h"

#include <QDialog>

#include <chrono>
#include <map>
#include <vector>

class QTimer;

class CQtDialogWindow final : public QDialog, public CDialogWindow {
public:
    CQtDialogWindow(CDialog& dialog, const DialogTemplate& dialogTemplate, QWidget* owner);

    // The modal run: OnInitDialog, the first control in tab order focused
    // (as the dialog manager gives it, a field's whole text selected), the
    // loop until End, the owner active again, and the dialog told that its
    // window goes.
    void Run();

    QWidget* Control(int id) const;
    const DialogTemplate& Template() const { return m_template; }
    // The template's controls, in template order, with their widgets.
    const std::vector<QWidget*>& Controls() const { return m_controls; }
    // Pixels per 4 horizontal and 8 vertical dialog units of the template's font.
    QSize BaseUnits() const { return m_baseUnits; }

    void reject() override; // Escape and the close box: the dialog's Cancel command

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

protected:
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ConnectCommands();
    void CenterAsTemplateSays();
    // The window-level commands that the dialog added to its system menu.
    void ShowCommandMenu(const QPoint& globalPosition);

    const DialogTemplate& m_template;
    QSize m_baseUnits;
    std::vector<QWidget*> m_controls;
    std::map<int, QTimer*> m_timers;
    bool m_bPlaced = false;
};
