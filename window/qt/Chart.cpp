/*
 * Draws a chart from content set by SetContent, which stores it, names the widget for screen
 * readers after its description and asks for a repaint. Each paint hands Area (the widget's size,
 * its font's line height and a text-width measure) to the content's layout function, then draws
 * the returned picture in the palette's colours. Content without a layout draws nothing.
 */
#include "window/qt/Chart.h"

#include "system/qt/Utf8Text.h"

#include <QFontMetricsF>
#include <QPainter>

#include <utility>
#include <vector>

namespace {

QPointF ToQPointF(const ChartPoint& point) {
    return {point.x, point.y};
}

} // namespace

ChartWidget::ChartWidget(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void ChartWidget::SetContent(ChartContent content) {
    m_content = std::move(content);
    setAccessibleName(ToQString(m_content.description));
    update();
}

ChartArea ChartWidget::Area() const {
    const QFontMetricsF metrics(font());
    // The metrics are captured by copy, so the width measure stays usable after Area returns.
    return {static_cast<double>(width()), static_cast<double>(height()), metrics.height(),
            [metrics](const CString& text) { return metrics.horizontalAdvance(ToQString(text)); }};
}

// The guide first, the line over it, the mark's dot over both; a line of
// one point is a dot of the line's colour. The line is drawn as segments:
// on a scaled screen a polyline is stroked as one path, fifteen times slower.
void ChartWidget::paintEvent(QPaintEvent* /*event*/) {
    if (!m_content.layout) {
        return;
    }
    // Laid out again on every paint, so a resize or font change gets a fresh picture.
    const ChartPicture picture = m_content.layout(Area());
    const QColor text = palette().color(QPalette::WindowText);
    const QColor highlight = palette().color(QPalette::Highlight);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (picture.mark) {
        painter.setPen(QPen(highlight, 1.0));
        painter.drawLine(QPointF(picture.mark->x, picture.plotTop),
                         QPointF(picture.mark->x, picture.plotBottom));
    }
    if (picture.line.size() == 1) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(text);
        painter.drawEllipse(ToQPointF(picture.line.front()), 1.5, 1.5);
    } else if (!picture.line.empty()) {
        std::vector<QLineF> segments;
        // Reserving the point count leaves one spare: n points make n - 1 segments, e.g. 4 points
        // give 3.
        segments.reserve(picture.line.size());
        for (std::size_t i = 1; i < picture.line.size(); ++i) {
            segments.emplace_back(ToQPointF(picture.line[i - 1]), ToQPointF(picture.line[i]));
        }
        QPen pen(text, 1.0);
        // Square caps reach half the pen width past each end, so neighbouring segments overlap
        // where they meet.
        pen.setCapStyle(Qt::SquareCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawLines(segments.data(), static_cast<int>(segments.size()));
    }
    if (picture.mark) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(highlight);
        painter.drawEllipse(ToQPointF(*picture.mark), picture.markRadius, picture.markRadius);
    }
    painter.setPen(text);
    for (const ChartLabel& label : picture.labels) {
        // The rectangle only anchors the label's top-left corner; its size is the widget's own.
        painter.drawText(QRectF(label.topLeft.x, label.topLeft.y, width(), height()),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, ToQString(label.text));
    }
}
