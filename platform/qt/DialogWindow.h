#pragma once

// The Qt side of a dialog: the window built from a dialog template. Only the
// window layer and its tests see this header.

#include "framework/DialogTemplate.h"

#include <QDialog>

#include <chrono>
#include <map>
#include <vector>

class CDialog;
class QLabel;
class QTimer;

class CDialogWindow final : public QDialog {
public:
    CDialogWindow(CDialog& dialog, const DialogTemplate& dialogTemplate, QWidget* owner);

    QWidget* Control(int id) const;
    const DialogTemplate& Template() const { return m_template; }
    // The template's controls, in template order, with their widgets.
    const std::vector<QWidget*>& Controls() const { return m_controls; }

    // Pixels per 4 horizontal and 8 vertical dialog units of the template's font.
    QSize BaseUnits() const { return m_baseUnits; }

    void reject() override; // Escape and the close box: the dialog's Cancel command

    // The dialog's timers, by id: each runs until killed.
    void SetTimer(int id, std::chrono::milliseconds elapse);
    void KillTimer(int id);

protected:
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* CreateControl(const ControlTemplate& control);
    void FitLabel(QLabel& label, const ControlTemplate& control, QRect& geometry) const;
    QRect DialogUnitsToPixels(int x, int y, int cx, int cy) const;
    void ConnectGroupsAndTabOrder();
    void ConnectCommands();
    void ConnectMnemonicLabels();
    void CenterAsTemplateSays();
    // The window-level commands that the dialog added to its system menu.
    void ShowCommandMenu(const QPoint& globalPosition);

    CDialog& m_dialog;
    const DialogTemplate& m_template;
    QSize m_baseUnits;
    std::vector<QWidget*> m_controls;
    std::map<int, QTimer*> m_timers;
    bool m_bPlaced = false;
};

QIcon IconFromResource(unsigned id);
