// A dialog's window on Qt: built from its template, worked by the keyboard
// as the dialog manager works one, its controls by id.
#include "window/qt/DialogWindow.h"

#include "framework/Dialog.h"
#include "framework/Ids.h"
#include "system/qt/Utf8Text.h"
#include "window/qt/Accessibility.h"
#include "window/qt/Chart.h"
#include "window/qt/DialogTemplateBuilder.h"
#include "window/qt/Icon.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QValidator>

#include <algorithm>
#include <utility>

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

int CodePoints(const QString& text) {
    int count = 0;
    for (QChar c : text) {
        count += !c.isLowSurrogate();
    }
    return count;
}

// The input limit of an edit box. Unlike QLineEdit's maximum length it binds
// only the user: text set by the program stays whole, and the user may still
// shorten it. What the user inserts beyond the limit is cut off.
class InputLimit final : public QValidator {
public:
    InputLimit(QLineEdit* edit, int limit)
        : QValidator(edit), m_limit(limit), m_acceptedLength(CodePoints(edit->text())) {
        connect(edit, &QLineEdit::textChanged, this,
                [this](const QString& text) { m_acceptedLength = CodePoints(text); });
    }

    void SetLimit(int limit) { m_limit = limit; }
    // Set while the program itself sets the text.
    void SetBypass(bool bypass) { m_bypass = bypass; }

    State validate(QString& input, int& pos) const override {
        const int allowed = std::max(m_limit, m_acceptedLength);
        const int excess = CodePoints(input) - allowed;
        if (m_bypass || excess <= 0) {
            return Acceptable;
        }
        // The inserted text ends at the cursor: drop its tail.
        const int cut = std::min(excess, pos);
        input.remove(pos - cut, cut);
        pos -= cut;
        return CodePoints(input) <= allowed ? Acceptable : Invalid;
    }

private:
    int m_limit;
    int m_acceptedLength;
    bool m_bypass = false;
};

// The field of an edit box or of a list with a field, or null.
QLineEdit* FieldOf(QWidget* control) {
    if (auto* list = qobject_cast<QComboBox*>(control)) {
        return list->lineEdit();
    }
    return qobject_cast<QLineEdit*>(control);
}

} // namespace

CQtDialogWindow::CQtDialogWindow(CDialog& dialog, const DialogTemplate& dialogTemplate,
                                 QWidget* owner)
    : QDialog(owner, WindowFlagsOf(dialogTemplate, owner)), CDialogWindow(dialog),
      m_template(dialogTemplate) {
    // Here, once the first dialog is a CQtDialogWindow: a factory asked while
    // the QDialog part is built would see a plain dialog.
    InstallAccessibleDialogs();
    setWindowTitle(ToQString(dialogTemplate.caption));
    // Modal to its owner only: the help window stays usable beside it.
    setWindowModality(Qt::WindowModal);
    setFont(TemplateFont(dialogTemplate));
    m_baseUnits = DialogBaseUnits(font());
    setFixedSize(
        DialogUnitsToPixels(m_baseUnits, 0, 0, dialogTemplate.cx, dialogTemplate.cy).size());
    m_controls = BuildControls(*this, dialogTemplate, m_baseUnits);
    for (QWidget* control : m_controls) {
        // The keyboard's context-menu request goes to the dialog's commands.
        control->installEventFilter(this);
    }
    ConnectCommands();
}

void CQtDialogWindow::Run() {
    if (InitDialog()) {
        for (QWidget* control : m_controls) {
            if ((control->focusPolicy() & Qt::TabFocus) && control->isEnabledTo(this) &&
                !control->isHidden()) {
                control->setFocus(Qt::TabFocusReason);
                if (QLineEdit* field = FieldOf(control)) {
                    field->selectAll();
                }
                break;
            }
        }
    }
    exec();
    // The owner is the active window again, as the dialog manager makes it
    // when a dialog ends: window managers (openbox) may leave the keyboard
    // with no window when the dialog closes right after a message box.
    if (QWidget* owner = parentWidget(); owner != nullptr && owner->isVisible()) {
        owner->activateWindow();
    }
    Destroying();
}

// Every button sends its command, a list the user's choice, an edit box its
// changes; the dialog routes them through its message map.
void CQtDialogWindow::ConnectCommands() {
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        const int id = m_template.controls[i].id;
        if (id == -1) {
            continue;
        }
        if (auto* button = qobject_cast<QAbstractButton*>(m_controls[i])) {
            connect(button, &QAbstractButton::clicked, this, [this, id] { Command(id); });
        } else if (auto* list = qobject_cast<QComboBox*>(m_controls[i])) {
            connect(list, &QComboBox::activated, this,
                    [this, id] { Notify(Message::SelChange, id); });
            if (list->isEditable()) {
                connect(list->lineEdit(), &QLineEdit::textEdited, this,
                        [this, id] { Notify(Message::EditChange, id); });
            }
        } else if (auto* edit = qobject_cast<QLineEdit*>(m_controls[i])) {
            connect(edit, &QLineEdit::textChanged, this,
                    [this, id] { Notify(Message::EditChange, id); });
        }
    }
}

QWidget* CQtDialogWindow::Control(int id) const {
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        if (m_template.controls[i].id == id) {
            return m_controls[i];
        }
    }
    return nullptr;
}

void CQtDialogWindow::CenterAsTemplateSays() {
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
void CQtDialogWindow::showEvent(QShowEvent* event) {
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
void CQtDialogWindow::changeEvent(QEvent* event) {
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
void CQtDialogWindow::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_F1 && modifiers == Qt::NoModifier) {
        Command(ID_HELP);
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
bool CQtDialogWindow::eventFilter(QObject* watched, QEvent* event) {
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
            Notify(Message::KillFocus, id);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CQtDialogWindow::reject() {
    Command(IDCANCEL);
}

// A right click on the free area of the dialog.
void CQtDialogWindow::contextMenuEvent(QContextMenuEvent* event) {
    ShowCommandMenu(event->globalPos());
}

void CQtDialogWindow::ShowCommandMenu(const QPoint& globalPosition) {
    const std::vector<CMenu::Item> items = Dialog().GetSystemMenu(false)->ItemsOnTheirOwn();
    if (items.empty()) {
        return;
    }
    QMenu menu(this);
    for (const CMenu::Item& item : items) {
        if (item.flags & MF_SEPARATOR) {
            menu.addSeparator();
        } else {
            const unsigned id = item.id;
            connect(menu.addAction(ToQString(item.text)), &QAction::triggered, this,
                    [this, id] { SysCommand(id, 0); });
        }
    }
    menu.exec(globalPosition);
}

void CQtDialogWindow::End(int result) {
    done(result);
}

CString CQtDialogWindow::ControlText(int id) const {
    QWidget* control = Control(id);
    QString text;
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        text = edit->text();
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        text = button->text();
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        text = label->text();
    } else if (auto* list = qobject_cast<QComboBox*>(control)) {
        text = list->currentText();
    } else if (auto* lines = qobject_cast<QPlainTextEdit*>(control)) {
        text = lines->toPlainText();
    }
    return FromQString(text);
}

void CQtDialogWindow::SetControlText(int id, const CString& text) {
    QWidget* control = Control(id);
    const QString value = ToQString(text);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        auto* limit = dynamic_cast<InputLimit*>(const_cast<QValidator*>(edit->validator()));
        if (limit != nullptr) {
            limit->SetBypass(true);
        }
        edit->setText(value);
        // The text's beginning shows, as in the system's edit box: a number
        // wider than its field keeps its magnitude in sight.
        edit->setCursorPosition(0);
        if (limit != nullptr) {
            limit->SetBypass(false);
        }
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(value);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(value);
    } else if (auto* list = qobject_cast<QComboBox*>(control)) {
        list->setCurrentIndex(list->findText(value, Qt::MatchExactly));
        if (QLineEdit* field = list->lineEdit()) {
            list->setEditText(value);
            field->selectAll(); // the user's typing replaces it, as at the start
        }
    } else if (auto* lines = qobject_cast<QPlainTextEdit*>(control)) {
        lines->setPlainText(value);
    }
}

void CQtDialogWindow::LimitText(int id, int characters) {
    auto* edit = qobject_cast<QLineEdit*>(Control(id));
    if (edit == nullptr) {
        return;
    }
    if (auto* limit = dynamic_cast<InputLimit*>(const_cast<QValidator*>(edit->validator()))) {
        limit->SetLimit(characters);
    } else {
        edit->setValidator(new InputLimit(edit, characters));
    }
}

bool CQtDialogWindow::IsChecked(int id) const {
    auto* button = qobject_cast<QAbstractButton*>(Control(id));
    return button != nullptr && button->isChecked();
}

void CQtDialogWindow::SetChecked(int id, bool checked) {
    auto* button = qobject_cast<QAbstractButton*>(Control(id));
    if (button == nullptr || button->isChecked() == checked) {
        return;
    }
    // An exclusive group refuses to clear its checked button; a push may
    // leave none selected.
    QButtonGroup* group = button->group();
    const bool exclusive = group != nullptr && group->exclusive();
    if (exclusive && !checked) {
        group->setExclusive(false);
    }
    button->setChecked(checked);
    if (exclusive && !checked) {
        group->setExclusive(true);
    }
}

void CQtDialogWindow::Focus(int id) {
    QWidget* control = Control(id);
    control->setFocus(Qt::OtherFocusReason);
    if (QLineEdit* field = FieldOf(control)) {
        field->selectAll();
    }
}

void CQtDialogWindow::ShowControl(int id, bool show) {
    if (QWidget* control = Control(id)) {
        control->setVisible(show);
    }
}

void CQtDialogWindow::EnableControl(int id, bool enable) {
    if (QWidget* control = Control(id)) {
        control->setEnabled(enable); // Qt moves a disabled widget's focus on
    }
}

void CQtDialogWindow::SetTimer(int id, std::chrono::milliseconds elapse) {
    QTimer*& timer = m_timers[id];
    if (timer == nullptr) {
        timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this, id] { Notify(Message::Timer, id); });
    }
    timer->start(elapse);
}

void CQtDialogWindow::KillTimer(int id) {
    if (const auto found = m_timers.find(id); found != m_timers.end()) {
        found->second->stop();
    }
}

namespace {

// Runs a change of the list that would replace its field's text (clearing
// it, choosing an entry) and gives the field back its text, cursor and what
// is selected: the user may be typing there.
template <typename Change> void KeepingTheField(QComboBox& list, Change change) {
    QLineEdit* field = list.lineEdit();
    const QString text = list.currentText();
    const int selectionStart = field != nullptr ? field->selectionStart() : -1;
    const int selectionLength = field != nullptr ? field->selectionLength() : 0;
    const int cursor = field != nullptr ? field->cursorPosition() : 0;
    change();
    if (field == nullptr) {
        return;
    }
    if (field->text() != text) {
        field->setText(text);
    }
    if (selectionStart >= 0) {
        // Selected towards the cursor, as the user selected it.
        const bool cursorFirst = cursor == selectionStart;
        field->setSelection(cursorFirst ? selectionStart + selectionLength : selectionStart,
                            cursorFirst ? -selectionLength : selectionLength);
    } else {
        field->setCursorPosition(cursor);
    }
}

} // namespace

// The opened list is as wide as its longest entry; the field keeps its size.
void CQtDialogWindow::SetListItems(int id, const std::vector<CString>& items) {
    auto* list = qobject_cast<QComboBox*>(Control(id));
    KeepingTheField(*list, [&] {
        list->clear();
        for (const CString& item : items) {
            list->addItem(ToQString(item));
        }
        list->setCurrentIndex(-1);
    });
    QAbstractItemView* view = list->view();
    view->setMinimumWidth(view->sizeHintForColumn(0) + 2 * view->frameWidth() +
                          list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view));
}

int CQtDialogWindow::ListSelection(int id) const {
    return qobject_cast<QComboBox*>(Control(id))->currentIndex();
}

// An editable list writes the entry into its field; the field keeps its own.
// The list tells the dialog only of what the user chose (activated).
void CQtDialogWindow::SetListSelection(int id, int index) {
    auto* list = qobject_cast<QComboBox*>(Control(id));
    KeepingTheField(*list, [&] { list->setCurrentIndex(index); });
}

void CQtDialogWindow::SetProgress(int id, int permille) {
    if (auto* bar = qobject_cast<QProgressBar*>(Control(id))) {
        bar->setValue(std::clamp(permille, 0, 1000));
    }
}

void CQtDialogWindow::SetChart(int id, ChartContent content) {
    if (auto* chart = dynamic_cast<ChartWidget*>(Control(id))) {
        chart->SetContent(std::move(content));
    }
}

// The window system picks the size it needs from one icon, so the big one
// serves as the small one too: a small one only stands in for a missing one.
void CQtDialogWindow::SetIcon(IconHandle icon, bool big) {
    if (big || windowIcon().isNull()) {
        setWindowIcon(IconFromResource(icon.id));
    }
}

// On X11 the clipboard's text lives as long as the program holds it, or a
// clipboard manager takes it over; on Wayland the compositor asks for it.
bool CQtDialogWindow::CopyText(const CString& text) {
    QGuiApplication::clipboard()->setText(ToQString(text), QClipboard::Clipboard);
    return true;
}

// The window system handles its own commands (move, minimise, close) without
// asking the program; nothing else reaches here.
void CQtDialogWindow::DefaultSysCommand() {}
