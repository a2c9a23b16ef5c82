#include "window/qt/GroupBox.h"

#include <QPainter>
#include <QStyle>

GroupBox::GroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {
    // A frame drawn behind the controls it surrounds; clicks go to them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

QRect GroupBox::FrameRect() const {
    return rect().adjusted(0, fontMetrics().height() / 2, 0, 0);
}

void GroupBox::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // An etched line: a dark one with a light one beside it.
    const QRect frame = FrameRect();
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(frame.adjusted(0, 0, -2, -2));
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.adjusted(1, 1, -1, -1));

    // The title, one average character in from the left, over a gap in the line.
    const QFontMetrics metrics = fontMetrics();
    const int padding = metrics.averageCharWidth() / 2;
    const QRect titleRect(metrics.averageCharWidth(), 0,
                          metrics.horizontalAdvance(title()) + 2 * padding, metrics.height());
    painter.fillRect(titleRect, palette().window());
    style()->drawItemText(&painter, titleRect, Qt::AlignCenter, palette(), isEnabled(), title(),
                          QPalette::WindowText);
}
