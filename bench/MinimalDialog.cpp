// The toolkit's floor for the start-up benchmark: a plain Qt dialog with the
// same controls as the main dialog, placed by hand, without settings,
// calculation or the program's window layer.
#include "framework/DialogTemplate.h"
#include "res/Resources.h"
#include "res/resource.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // Takes the main dialog's template from the program's resources, the same data the controls
    // below are built from.
    const DialogTemplate& dialogTemplate = *ProgramResources().dialogTemplate(IDD_RUVALO_DIALOG);
    QDialog dialog;
    dialog.setWindowTitle(QString::fromUtf8(dialogTemplate.caption));
    dialog.setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    // Dialog units become pixels as 6/4 across and 12/8 down, with integer division: a width of
    // 213 units gives 319 pixels and a height of 56 gives 84.
    dialog.setFixedSize(dialogTemplate.cx * 6 / 4, dialogTemplate.cy * 12 / 8);
    // Each control becomes a child widget of the dialog, so the dialog deletes them when it goes;
    // no layout manager moves them, only the geometry set below.
    for (const ControlTemplate& control : dialogTemplate.controls) {
        // A control without text gets an empty string, so fromUtf8 always receives a valid
        // pointer.
        const QString text = QString::fromUtf8(control.text != nullptr ? control.text : "");
        QWidget* widget = nullptr;
        switch (control.kind) {
        case ControlKind::EditRight:
        case ControlKind::EditLeft:
        case ControlKind::ReadOnlyEditRight:
            widget = new QLineEdit(&dialog);
            break;
        case ControlKind::PushButton:
        case ControlKind::DefPushButton:
            widget = new QPushButton(text, &dialog);
            break;
        case ControlKind::AutoRadio:
            widget = new QRadioButton(text, &dialog);
            break;
        case ControlKind::AutoCheckBox:
            widget = new QCheckBox(text, &dialog);
            break;
        case ControlKind::GroupBox:
            widget = new QGroupBox(text, &dialog);
            break;
        case ControlKind::Label:
        case ControlKind::MnemonicLabel:
        case ControlKind::Icon:
            widget = new QLabel(text, &dialog);
            break;
        case ControlKind::DropDown:
            widget = new QComboBox(&dialog);
            break;
        // These kinds get a plain empty widget, so the geometry step still has something to place.
        case ControlKind::Chart: // none of these in the main dialog
        case ControlKind::DropList:
        case ControlKind::ReadOnlyText:
        case ControlKind::Progress:
            widget = new QWidget(&dialog);
            break;
        }
        // The same scaling as the dialog's size: x and width by 6/4, y and height by 12/8.
        widget->setGeometry(control.x * 6 / 4, control.y * 12 / 8, control.cx * 6 / 4,
                            control.cy * 12 / 8);
    }
    // The dialog's result becomes the exit status, 0 when it is rejected, for example by Escape.
    return dialog.exec();
}
