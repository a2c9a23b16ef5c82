// CDialog's window: creation, the modal run and the controls, on Qt.
#include "framework/Dialog.h"

#include "framework/Resources.h"
#include "framework/WinApp.h"
#include "platform/qt/Chart.h"
#include "platform/qt/DialogWindow.h"
#include "platform/qt/Utf8Text.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>

#include <utility>

namespace {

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

// OnInitDialog true: the focus goes to the first control in tab order, as
// the dialog manager gives it, with a field's whole text selected.
bool CDialog::RunWindow(const DialogTemplate& dialogTemplate, CDialog* ownerDialog) {
    CDialogWindow window(*this, dialogTemplate,
                         ownerDialog != nullptr ? ownerDialog->Window() : nullptr);
    m_window = &window;
    if (OnInitDialog()) {
        for (QWidget* control : window.Controls()) {
            if ((control->focusPolicy() & Qt::TabFocus) && control->isEnabledTo(&window) &&
                !control->isHidden()) {
                control->setFocus(Qt::TabFocusReason);
                if (QLineEdit* field = FieldOf(control)) {
                    field->selectAll();
                }
                break;
            }
        }
    }
    window.exec();
    RouteDestroy();
    m_window = nullptr;
    return true;
}

void CDialog::EndDialog(int nResult) {
    m_nModalResult = nResult;
    if (m_window) {
        m_window->done(nResult);
    }
}

CString CDialog::GetDlgItemText(int nID) const {
    QWidget* control = m_window->Control(nID);
    QString text;
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        text = edit->text();
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        text = button->text();
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        text = label->text();
    } else if (auto* list = qobject_cast<QComboBox*>(control)) {
        text = list->currentText();
    }
    return FromQString(text);
}

void CDialog::SetDlgItemText(int nID, const CString& text) {
    QWidget* control = m_window->Control(nID);
    const QString value = ToQString(text);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        auto* limit = dynamic_cast<InputLimit*>(const_cast<QValidator*>(edit->validator()));
        if (limit != nullptr) {
            limit->SetBypass(true);
        }
        edit->setText(value);
        if (limit != nullptr) {
            limit->SetBypass(false);
        }
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(value);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(value);
    } else if (auto* list = qobject_cast<QComboBox*>(control)) {
        list->setCurrentIndex(list->findText(value, Qt::MatchExactly));
        list->setEditText(value);
        list->lineEdit()->selectAll(); // the user's typing replaces it, as at the start
    }
}

void CDialog::LimitText(int nID, int nChars) {
    auto* edit = qobject_cast<QLineEdit*>(m_window->Control(nID));
    if (edit == nullptr) {
        return;
    }
    if (auto* limit = dynamic_cast<InputLimit*>(const_cast<QValidator*>(edit->validator()))) {
        limit->SetLimit(nChars);
    } else {
        edit->setValidator(new InputLimit(edit, nChars));
    }
}

bool CDialog::IsDlgButtonChecked(int nID) const {
    auto* button = qobject_cast<QAbstractButton*>(m_window->Control(nID));
    return button != nullptr && button->isChecked();
}

void CDialog::CheckDlgButton(int nID, bool bChecked) {
    auto* button = qobject_cast<QAbstractButton*>(m_window->Control(nID));
    if (button == nullptr || button->isChecked() == bChecked) {
        return;
    }
    // An exclusive group refuses to clear its checked button; a push may
    // leave none selected.
    QButtonGroup* group = button->group();
    const bool exclusive = group != nullptr && group->exclusive();
    if (exclusive && !bChecked) {
        group->setExclusive(false);
    }
    button->setChecked(bChecked);
    if (exclusive && !bChecked) {
        group->setExclusive(true);
    }
}

void CDialog::GotoDlgCtrl(int nID) {
    QWidget* control = m_window->Control(nID);
    control->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->selectAll();
    }
}

void CDialog::ShowControl(int nID, bool bShow) {
    if (QWidget* control = m_window->Control(nID)) {
        control->setVisible(bShow);
    }
}

void CDialog::SetTimer(int nIDEvent, std::chrono::milliseconds elapse) {
    m_window->SetTimer(nIDEvent, elapse);
}

void CDialog::KillTimer(int nIDEvent) {
    m_window->KillTimer(nIDEvent);
}

// The field keeps its text, its cursor and what is selected: the user may be
// typing there.
void CDialog::SetComboItems(int nID, const std::vector<CString>& items) {
    auto* list = qobject_cast<QComboBox*>(m_window->Control(nID));
    QLineEdit* field = list->lineEdit();
    const QString text = list->currentText();
    const int selectionStart = field != nullptr ? field->selectionStart() : -1;
    const int selectionLength = field != nullptr ? field->selectionLength() : 0;
    const int cursor = field != nullptr ? field->cursorPosition() : 0;
    list->clear();
    for (const CString& item : items) {
        list->addItem(ToQString(item));
    }
    list->setCurrentIndex(-1);
    if (field != nullptr) {
        field->setText(text);
        if (selectionStart >= 0) {
            // Selected towards the cursor, as the user selected it.
            const bool cursorFirst = cursor == selectionStart;
            field->setSelection(cursorFirst ? selectionStart + selectionLength : selectionStart,
                                cursorFirst ? -selectionLength : selectionLength);
        } else {
            field->setCursorPosition(cursor);
        }
    }
}

int CDialog::GetComboSelection(int nID) const {
    return qobject_cast<QComboBox*>(m_window->Control(nID))->currentIndex();
}

void CDialog::SetComboSelection(int nID, int index) {
    qobject_cast<QComboBox*>(m_window->Control(nID))->setCurrentIndex(index);
}

void CDialog::SetChart(int nID, ChartContent content) {
    if (auto* chart = dynamic_cast<ChartWidget*>(m_window->Control(nID))) {
        chart->SetContent(std::move(content));
    }
}

// The window system picks the size it needs from one icon, so the big one
// serves as the small one too: a small one only stands in for a missing one.
void CDialog::SetIcon(IconHandle hIcon, bool bBigIcon) {
    if (bBigIcon || m_window->windowIcon().isNull()) {
        m_window->setWindowIcon(IconFromResource(hIcon.id));
    }
}

void CDialog::OnSysCommand(unsigned /*nID*/, std::intptr_t /*lParam*/) {
    // The window system handles its own commands (move, minimise, close)
    // without asking the program; nothing else reaches here.
}
