/*
 * Ties the dialog to this window for exactly the window's lifetime, through the dialog's m_window.
 */
#include "framework/DialogWindow.h"

CDialogWindow::CDialogWindow(CDialog& dialog) : m_dialog(dialog) {
    m_dialog.m_window = this;
}

CDialogWindow::~CDialogWindow() {
    m_dialog.m_window = nullptr;
}
