// What screen readers are told about the program: the application, the
// dialogs' windows, their radio buttons and charts.
#include "window/qt/Accessibility.h"

#include "framework/WinApp.h"
#include "system/qt/Utf8Text.h"
#include "window/qt/Chart.h"
#include "window/qt/DialogWindow.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QRadioButton>
#include <QRegularExpression>
#include <QWindow>

namespace {

// A radio button as screen readers work it: its action clicks it, as the
// mouse and the arrow keys do, so the dialog hears the click. (Qt's own
// toggles it silently, and the preset would not load.)
class AccessibleRadioButton final : public QAccessibleWidget {
public:
    explicit AccessibleRadioButton(QRadioButton* button)
        : QAccessibleWidget(button, QAccessible::RadioButton) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && Button()->accessibleName().isEmpty()) {
            return QString(Button()->text()).remove(QRegularExpression(QStringLiteral("&(?!&)")));
        }
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = Button()->isChecked();
        return state;
    }
    QStringList actionNames() const override {
        return QStringList{toggleAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == toggleAction() || action == pressAction()) {
            Button()->click();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

private:
    QRadioButton* Button() const { return static_cast<QRadioButton*>(widget()); }
};

// The application as screen readers list it: named after the program, as
// its title is (the toolkit would give its application name, which here is
// the application id for the window system), with its windows as children.
class AccessibleApplication final : public QAccessibleObject {
public:
    AccessibleApplication() : QAccessibleObject(qApp) {}

    QAccessible::Role role() const override { return QAccessible::Application; }
    QAccessible::State state() const override { return {}; }
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && AfxGetApp() != nullptr) {
            return ToQString(AfxGetApp()->m_pszAppName);
        }
        return kind == QAccessible::Description ? QCoreApplication::applicationFilePath()
                                                : QString();
    }
    QAccessibleInterface* parent() const override { return nullptr; }
    int childCount() const override { return static_cast<int>(Windows().size()); }
    QAccessibleInterface* child(int index) const override {
        const QObjectList windows = Windows();
        return index >= 0 && index < windows.size()
                   ? QAccessible::queryAccessibleInterface(windows[index])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr ? static_cast<int>(Windows().indexOf(child->object())) : -1;
    }
    QAccessibleInterface* focusChild() const override {
        QWindow* window = QGuiApplication::focusWindow();
        return window != nullptr ? window->accessibleRoot() : nullptr;
    }

private:
    static QObjectList Windows() {
        QObjectList windows;
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            QAccessibleInterface* root =
                window->type() != Qt::Popup && window->type() != Qt::Desktop
                    ? window->accessibleRoot()
                    : nullptr;
            if (root != nullptr && root->object() != nullptr) {
                windows.append(root->object());
            }
        }
        return windows;
    }
};

// What screen readers are told about the dialogs' windows, radio buttons and
// charts (a chart is a chart, not a panel).
// A dialog without an owner is the program's main window: a frame (an
// application window), not a dialog of another window.
QAccessibleInterface* AccessibleApplicationPart(const QString& /*className*/, QObject* object) {
    return object == qApp && qApp != nullptr ? new AccessibleApplication : nullptr;
}

QAccessibleInterface* AccessibleDialogPart(const QString& /*className*/, QObject* object) {
    if (auto* window = dynamic_cast<CQtDialogWindow*>(object)) {
        return window->parentWidget() == nullptr
                   ? new QAccessibleWidget(window, QAccessible::Window)
                   : nullptr;
    }
    if (auto* chart = dynamic_cast<ChartWidget*>(object)) {
        return new QAccessibleWidget(chart, QAccessible::Chart);
    }
    auto* radio = qobject_cast<QRadioButton*>(object);
    if (radio != nullptr && dynamic_cast<CQtDialogWindow*>(radio->parentWidget()) != nullptr) {
        return new AccessibleRadioButton(radio);
    }
    return nullptr;
}

} // namespace

void InstallAccessibleApplication() {
    QAccessible::installFactory(AccessibleApplicationPart);
}

void InstallAccessibleDialogs() {
    static const bool installed = (QAccessible::installFactory(AccessibleDialogPart), true);
    static_cast<void>(installed);
}
