#include "platform/qt/DialogWindow.h"

#include "framework/Dialog.h"
#include "framework/Ids.h"
#include "framework/Resources.h"
#include "framework/WinApp.h"
#include "platform/qt/Accessibility.h"
#include "platform/qt/Chart.h"
#include "platform/qt/GroupBox.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace {

Qt::WindowFlags WindowFlagsOf(const DialogTemplate& dialogTemplate, const QWidget* owner) {
    // A dialog without an owner is the program's main window: a window of
    // its own, not a dialog transient for the program's hidden leader, above
    // which window managers (xfwm4) would keep it, over the help window too.
    // A caption with a close box, no sizing border, no maximise box.
    Qt::WindowFlags flags = (owner != nullptr ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint |
                            Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint;
    if (dialogTemplate.minimizeBox) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    return flags;
}

QLineEdit* CreateEdit(QWidget* parent, Qt::Alignment alignment) {
    auto* edit = new QLineEdit(parent);
    edit->setAlignment(alignment | Qt::AlignVCenter);
    return edit;
}

// Plain text; without a buddy an "&" shows as it is. A label taller than
// one line wraps its text, as a static control does.
QLabel* CreateLabel(QWidget* parent, const QString& text, bool wrap) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(wrap);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

QWidget* CreateIcon(QWidget* parent, unsigned resourceId) {
    auto* label = new QLabel(parent);
    label->setPixmap(IconFromResource(resourceId).pixmap(32, 32));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

bool TakesTabFocus(const QWidget* widget) {
    return (widget->focusPolicy() & Qt::TabFocus) != 0;
}

QFont TemplateFont(const DialogTemplate& dialogTemplate) {
    // The template's bitmap font has no counterpart here; Liberation Sans
    // measures closest to it (6 x 12 base units against 6 x 13).
    QString face = QString::fromUtf8(dialogTemplate.fontFace);
    if (face == QLatin1String("MS Sans Serif")) {
        face = QStringLiteral("Liberation Sans");
    }
    QFont font(face);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(dialogTemplate.pointSize);
    return font;
}

// Horizontal and vertical dialog base units of a font, as Windows measures them.
QSize DialogBaseUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    return {(letters / 26 + 1) / 2, metrics.height()};
}

} // namespace

// Every size of the icon, so that the window system takes a drawn picture at
// every size it shows rather than a scaled one. The pictures are pixels in
// the program's data: nothing is decoded, and no image plugin is looked for.
QIcon IconFromResource(unsigned id) {
    QIcon icon;
    for (const IconPicture& picture : FindIconPictures(id)) {
        const QImage image(reinterpret_cast<const uchar*>(picture.pixels), picture.size,
                           picture.size, QImage::Format_ARGB32);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

CDialogWindow::CDialogWindow(CDialog& dialog, const DialogTemplate& dialogTemplate, QWidget* owner)
    : QDialog(owner, WindowFlagsOf(dialogTemplate, owner)), m_dialog(dialog),
      m_template(dialogTemplate) {
    // Here, once the first dialog is a CDialogWindow: a factory asked while
    // the QDialog part is built would see a plain dialog.
    InstallAccessibleDialogs();
    setWindowTitle(QString::fromUtf8(dialogTemplate.caption));
    // Modal to its owner only: the help window stays usable beside it.
    setWindowModality(Qt::WindowModal);
    setFont(TemplateFont(dialogTemplate));
    m_baseUnits = DialogBaseUnits(font());
    setFixedSize(DialogUnitsToPixels(0, 0, dialogTemplate.cx, dialogTemplate.cy).size());
    for (const ControlTemplate& control : dialogTemplate.controls) {
        QWidget* widget = CreateControl(control);
        // A list's field is as high as an edit box; cy is its opened height.
        const int height = control.kind == ControlKind::DropDown ? 14 : control.cy;
        QRect geometry = DialogUnitsToPixels(control.x, control.y, control.cx, height);
        if (control.kind == ControlKind::Label || control.kind == ControlKind::MnemonicLabel) {
            FitLabel(*qobject_cast<QLabel*>(widget), control, geometry);
        }
        widget->setGeometry(geometry);
        if (control.accessibleName != nullptr) {
            widget->setAccessibleName(QString::fromUtf8(control.accessibleName));
        }
        // The keyboard's context-menu request goes to the dialog's commands.
        widget->installEventFilter(this);
        m_controls.push_back(widget);
    }
    // Frames lie behind everything else.
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        if (dialogTemplate.controls[i].kind == ControlKind::GroupBox) {
            m_controls[i]->lower();
        }
    }
    ConnectGroupsAndTabOrder();
    ConnectCommands();
    ConnectMnemonicLabels();
}

// Windows' MulDiv rounding: x * base / 4 and y * base / 8, to the nearest pixel.
QRect CDialogWindow::DialogUnitsToPixels(int x, int y, int cx, int cy) const {
    const auto horizontal = [this](int units) { return (units * m_baseUnits.width() + 2) / 4; };
    const auto vertical = [this](int units) { return (units * m_baseUnits.height() + 4) / 8; };
    return {horizontal(x), vertical(y), horizontal(cx), vertical(cy)};
}

// This font runs a little wider and taller than the template's: a label of
// one line grows to show its whole text; a wrapping label is as high as the
// lines of this font that the template gave it room for (8 units a line).
void CDialogWindow::FitLabel(QLabel& label, const ControlTemplate& control, QRect& geometry) const {
    if (!label.wordWrap()) {
        geometry.setWidth(std::max(geometry.width(), label.sizeHint().width()));
        return;
    }
    const QString lines = QStringList(std::max(1, control.cy / 8), QStringLiteral("X")).join('\n');
    const int height = label.fontMetrics().boundingRect(geometry, Qt::TextWordWrap, lines).height();
    geometry.setHeight(std::max(geometry.height(), height));
}

QWidget* CDialogWindow::CreateControl(const ControlTemplate& control) {
    const QString text = QString::fromUtf8(control.text != nullptr ? control.text : "");
    switch (control.kind) {
    case ControlKind::EditRight:
        return CreateEdit(this, Qt::AlignRight);
    case ControlKind::EditLeft:
        return CreateEdit(this, Qt::AlignLeft);
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: {
        auto* button = new QPushButton(text, this);
        button->setDefault(control.kind == ControlKind::DefPushButton);
        return button;
    }
    case ControlKind::AutoRadio:
        return new QRadioButton(text, this);
    case ControlKind::GroupBox:
        return new GroupBox(text, this);
    case ControlKind::Label:
    case ControlKind::MnemonicLabel:
        return CreateLabel(this, text, control.cy > 12);
    case ControlKind::Icon:
        return CreateIcon(this, static_cast<unsigned>(text.toUInt()));
    case ControlKind::ReadOnlyEditRight: {
        // Grey like the dialog, as the system shows a field that only shows.
        QLineEdit* edit = CreateEdit(this, Qt::AlignRight);
        edit->setReadOnly(true);
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::Window));
        edit->setPalette(palette);
        return edit;
    }
    case ControlKind::DropDown: {
        // What is typed stays as typed: no completion, and Enter adds no entry.
        auto* list = new QComboBox(this);
        list->setEditable(true);
        list->setInsertPolicy(QComboBox::NoInsert);
        list->setCompleter(nullptr);
        return list;
    }
    case ControlKind::Chart:
        return new ChartWidget(this);
    }
    return new QWidget(this);
}

// Radio buttons between two controls that start a keyboard group form one
// exclusive group; the tab order is the template order.
void CDialogWindow::ConnectGroupsAndTabOrder() {
    QButtonGroup* radioGroup = nullptr;
    QWidget* previous = nullptr;
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        const ControlTemplate& control = m_template.controls[i];
        QWidget* widget = m_controls[i];
        if (control.group) {
            radioGroup = nullptr;
        }
        if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
            if (radioGroup == nullptr) {
                radioGroup = new QButtonGroup(this);
            }
            radioGroup->addButton(radio);
        }
        if (TakesTabFocus(widget)) {
            if (previous != nullptr) {
                setTabOrder(previous, widget);
            }
            previous = widget;
        }
    }
}

// Every button sends its command, a list the user's choice, an edit box its
// changes; the dialog routes them through its message map.
void CDialogWindow::ConnectCommands() {
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        const int id = m_template.controls[i].id;
        if (id == -1) {
            continue;
        }
        if (auto* button = qobject_cast<QAbstractButton*>(m_controls[i])) {
            connect(button, &QAbstractButton::clicked, this,
                    [this, id] { m_dialog.RouteCommand(id); });
        } else if (auto* list = qobject_cast<QComboBox*>(m_controls[i])) {
            connect(list, &QComboBox::activated, this,
                    [this, id] { m_dialog.RouteNotification(Message::SelChange, id); });
            connect(list->lineEdit(), &QLineEdit::textEdited, this,
                    [this, id] { m_dialog.RouteNotification(Message::EditChange, id); });
        } else if (auto* edit = qobject_cast<QLineEdit*>(m_controls[i])) {
            connect(edit, &QLineEdit::textChanged, this,
                    [this, id] { m_dialog.RouteNotification(Message::EditChange, id); });
        }
    }
}

// A label's mnemonic leads to the control after it, as the dialog manager
// leads it to the next control in tab order.
void CDialogWindow::ConnectMnemonicLabels() {
    for (std::size_t i = 0; i + 1 < m_controls.size(); ++i) {
        if (m_template.controls[i].kind == ControlKind::MnemonicLabel) {
            static_cast<QLabel*>(m_controls[i])->setBuddy(m_controls[i + 1]);
        }
    }
}

QWidget* CDialogWindow::Control(int id) const {
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        if (m_template.controls[i].id == id) {
            return m_controls[i];
        }
    }
    return nullptr;
}

void CDialogWindow::CenterAsTemplateSays() {
    QWidget* owner = parentWidget();
    QRect area;
    if (!m_template.centerOnScreen && owner != nullptr && owner->isVisible() &&
        !owner->isMinimized()) {
        area = owner->frameGeometry();
    } else {
        QScreen* screen = owner != nullptr ? owner->screen() : this->screen();
        area = screen->availableGeometry();
    }
    QRect frame = frameGeometry();
    frame.moveCenter(area.center());
    move(frame.topLeft());
}

// Placed when first shown, when the frame that the window system adds is
// known. A dialog is worked by the keyboard: where the focus is shows from
// the start, as after a Tab (the style draws focus frames only once keys
// moved the focus, and showing a window forgets that).
void CDialogWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    setAttribute(Qt::WA_KeyboardFocusChange);
    if (!m_bPlaced) {
        m_bPlaced = true;
        CenterAsTemplateSays();
    }
}

// A window under a modal one that becomes active hands the keyboard on to
// the modal one, as Windows does for a disabled owner: window managers such
// as xfwm4 activate the program's main window when a message box over a
// dialog, or the help beside it, closes, and keys would then go nowhere.
void CDialogWindow::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow()) {
        return;
    }
    QPointer<QWidget> modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal != this) {
        QTimer::singleShot(0, modal, [modal] {
            if (modal->isVisible()) {
                modal->activateWindow();
            }
        });
    }
}

// F1 without Shift, Ctrl or Alt asks for help, like "&Info". Shift+F10 and
// the context-menu key open the window's command menu, wherever the focus is.
void CDialogWindow::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_F1 && modifiers == Qt::NoModifier) {
        m_dialog.RouteCommand(ID_HELP);
        return;
    }
    if ((event->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier) ||
        (event->key() == Qt::Key_Menu && modifiers == Qt::NoModifier)) {
        ShowCommandMenu(mapToGlobal(QPoint(0, 0)));
        return;
    }
    QDialog::keyPressEvent(event);
}

// An edit box would answer the context-menu key with its own menu (its
// mouse menu stays); the key belongs to the window here. A control that
// loses the focus tells the dialog, unless only its own list opened.
bool CDialogWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
        ShowCommandMenu(mapToGlobal(QPoint(0, 0)));
        return true;
    }
    if (event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        const auto found = std::find(m_controls.begin(), m_controls.end(), watched);
        if (found != m_controls.end()) {
            const int id =
                m_template.controls[static_cast<std::size_t>(found - m_controls.begin())].id;
            m_dialog.RouteNotification(Message::KillFocus, id);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CDialogWindow::SetTimer(int id, std::chrono::milliseconds elapse) {
    QTimer*& timer = m_timers[id];
    if (timer == nullptr) {
        timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this,
                [this, id] { m_dialog.RouteNotification(Message::Timer, id); });
    }
    timer->start(elapse);
}

void CDialogWindow::KillTimer(int id) {
    if (const auto found = m_timers.find(id); found != m_timers.end()) {
        found->second->stop();
    }
}

void CDialogWindow::reject() {
    m_dialog.RouteCommand(IDCANCEL);
}

// A right click on the free area of the dialog.
void CDialogWindow::contextMenuEvent(QContextMenuEvent* event) {
    ShowCommandMenu(event->globalPos());
}

void CDialogWindow::ShowCommandMenu(const QPoint& globalPosition) {
    const CMenu* commands = m_dialog.GetSystemMenu(false);
    if (commands->Items().empty()) {
        return;
    }
    QMenu menu(this);
    for (const CMenu::Item& item : commands->Items()) {
        if (item.flags & MF_SEPARATOR) {
            menu.addSeparator();
        } else {
            const unsigned id = item.id;
            connect(menu.addAction(QString::fromUtf8(item.text)), &QAction::triggered, this,
                    [this, id] { m_dialog.RouteSysCommand(id, 0); });
        }
    }
    menu.exec(globalPosition);
}
