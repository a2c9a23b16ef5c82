#pragma once

// The Qt side of a chart control. Only the window layer and its tests see
// this header.

#include "framework/Chart.h"

#include <QWidget>

// Draws its content's picture with QPainter, anti-aliased at the screen's
// own resolution (sharp at any scale), in the palette's window text and
// highlight colours; no background and no frame of its own. It never takes
// the focus.
class ChartWidget final : public QWidget {
public:
    explicit ChartWidget(QWidget* parent);

    // The content's description becomes the accessible name.
    void SetContent(ChartContent content);
    // Where the content is laid out: the widget's logical size and font.
    ChartArea Area() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ChartContent m_content;
};
