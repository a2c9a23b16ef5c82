#pragma once

#include <QGroupBox>

// A group box as dialog templates mean it: the frame's top edge runs through
// the middle of the title's line, at the top of the box's rectangle, and the
// title sits on that edge. (Qt's own style puts the frame below the title,
// where the template has already placed the controls of the group.)
class GroupBox final : public QGroupBox {
public:
    GroupBox(const QString& title, QWidget* parent);

    // The frame's rectangle, in the box's coordinates.
    QRect FrameRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
