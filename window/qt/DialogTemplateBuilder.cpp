#include "window/qt/DialogTemplateBuilder.h"

#include "system/qt/Utf8Text.h"
#include "window/qt/Chart.h"
#include "window/qt/GroupBox.h"
#include "window/qt/Icon.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

#include <algorithm>

namespace {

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

QWidget* CreateControl(QWidget* parent, const ControlTemplate& control) {
    const QString text = ToQString(control.text != nullptr ? control.text : "");
    switch (control.kind) {
    case ControlKind::EditRight:
        return CreateEdit(parent, Qt::AlignRight);
    case ControlKind::EditLeft:
        return CreateEdit(parent, Qt::AlignLeft);
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: {
        auto* button = new QPushButton(text, parent);
        button->setDefault(control.kind == ControlKind::DefPushButton);
        return button;
    }
    case ControlKind::AutoRadio:
        return new QRadioButton(text, parent);
    case ControlKind::AutoCheckBox:
        return new QCheckBox(text, parent);
    case ControlKind::GroupBox:
        return new GroupBox(text, parent);
    case ControlKind::Label:
    case ControlKind::MnemonicLabel:
        return CreateLabel(parent, text, control.cy > 12);
    case ControlKind::Icon:
        return CreateIcon(parent, static_cast<unsigned>(text.toUInt()));
    case ControlKind::ReadOnlyEditRight: {
        // Grey like the dialog, as the system shows a field that only shows.
        QLineEdit* edit = CreateEdit(parent, Qt::AlignRight);
        edit->setReadOnly(true);
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::Window));
        edit->setPalette(palette);
        return edit;
    }
    case ControlKind::DropDown: {
        // What is typed stays as typed: no completion, and Enter adds no entry.
        auto* list = new QComboBox(parent);
        list->setEditable(true);
        list->setInsertPolicy(QComboBox::NoInsert);
        list->setCompleter(nullptr);
        return list;
    }
    case ControlKind::Chart:
        return new ChartWidget(parent);
    case ControlKind::DropList:
        return new QComboBox(parent);
    case ControlKind::ReadOnlyText: {
        auto* text = new QPlainTextEdit(parent);
        text->setReadOnly(true);
        text->setLineWrapMode(QPlainTextEdit::NoWrap);
        return text;
    }
    case ControlKind::Progress: {
        auto* bar = new QProgressBar(parent);
        bar->setRange(0, 1000);
        bar->setValue(0);
        return bar;
    }
    }
    return new QWidget(parent);
}

// This font runs a little wider and taller than the template's: a label of
// one line grows to show its whole text; a wrapping label is as high as the
// lines of this font that the template gave it room for (8 units a line).
void FitLabel(QLabel& label, const ControlTemplate& control, QRect& geometry) {
    if (!label.wordWrap()) {
        geometry.setWidth(std::max(geometry.width(), label.sizeHint().width()));
        return;
    }
    const QString lines = QStringList(std::max(1, control.cy / 8), QStringLiteral("X")).join('\n');
    const int height = label.fontMetrics().boundingRect(geometry, Qt::TextWordWrap, lines).height();
    geometry.setHeight(std::max(geometry.height(), height));
}

bool TakesTabFocus(const QWidget* widget) {
    return (widget->focusPolicy() & Qt::TabFocus) != 0;
}

// Radio buttons between two controls that start a keyboard group form one
// exclusive group; the tab order is the template order.
void ConnectGroupsAndTabOrder(QDialog& dialog, const DialogTemplate& dialogTemplate,
                              const std::vector<QWidget*>& controls) {
    QButtonGroup* radioGroup = nullptr;
    QWidget* previous = nullptr;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (dialogTemplate.controls[i].group) {
            radioGroup = nullptr;
        }
        if (auto* radio = qobject_cast<QRadioButton*>(controls[i])) {
            if (radioGroup == nullptr) {
                radioGroup = new QButtonGroup(&dialog);
            }
            radioGroup->addButton(radio);
        }
        if (TakesTabFocus(controls[i])) {
            if (previous != nullptr) {
                QWidget::setTabOrder(previous, controls[i]);
            }
            previous = controls[i];
        }
    }
}

// A label's mnemonic leads to the control after it, as the dialog manager
// leads it to the next control in tab order.
void ConnectMnemonicLabels(const DialogTemplate& dialogTemplate,
                           const std::vector<QWidget*>& controls) {
    for (std::size_t i = 0; i + 1 < controls.size(); ++i) {
        if (dialogTemplate.controls[i].kind == ControlKind::MnemonicLabel) {
            static_cast<QLabel*>(controls[i])->setBuddy(controls[i + 1]);
        }
    }
}

} // namespace

QFont TemplateFont(const DialogTemplate& dialogTemplate) {
    // The template's bitmap font has no counterpart here; Liberation Sans
    // measures closest to it (6 x 12 base units against 6 x 13).
    QString face = ToQString(dialogTemplate.fontFace);
    if (face == QLatin1String("MS Sans Serif")) {
        face = QStringLiteral("Liberation Sans");
    }
    QFont font(face);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(dialogTemplate.pointSize);
    return font;
}

QSize DialogBaseUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    return {(letters / 26 + 1) / 2, metrics.height()};
}

QRect DialogUnitsToPixels(QSize baseUnits, int x, int y, int cx, int cy) {
    const auto horizontal = [baseUnits](int units) { return (units * baseUnits.width() + 2) / 4; };
    const auto vertical = [baseUnits](int units) { return (units * baseUnits.height() + 4) / 8; };
    return {horizontal(x), vertical(y), horizontal(cx), vertical(cy)};
}

std::vector<QWidget*> BuildControls(QDialog& dialog, const DialogTemplate& dialogTemplate,
                                    QSize baseUnits) {
    std::vector<QWidget*> controls;
    for (const ControlTemplate& control : dialogTemplate.controls) {
        QWidget* widget = CreateControl(&dialog, control);
        // A list's field is as high as an edit box; cy is its opened height.
        const bool list =
            control.kind == ControlKind::DropDown || control.kind == ControlKind::DropList;
        const int height = list ? 14 : control.cy;
        QRect geometry = DialogUnitsToPixels(baseUnits, control.x, control.y, control.cx, height);
        if (control.kind == ControlKind::Label || control.kind == ControlKind::MnemonicLabel) {
            FitLabel(*qobject_cast<QLabel*>(widget), control, geometry);
        }
        widget->setGeometry(geometry);
        if (control.accessibleName != nullptr) {
            widget->setAccessibleName(ToQString(control.accessibleName));
        }
        controls.push_back(widget);
    }
    // Frames lie behind everything else.
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (dialogTemplate.controls[i].kind == ControlKind::GroupBox) {
            controls[i]->lower();
        }
    }
    ConnectGroupsAndTabOrder(dialog, dialogTemplate, controls);
    ConnectMnemonicLabels(dialogTemplate, controls);
    return controls;
}
