#pragma once
#include <QSlider>

// The vertical track bar of a curve point. Its positions count from the top
// (position 0 is the point's highest value), yet its groove fills from the
// bottom up to the handle, so that a higher value looks higher.
class CurveBar : public QSlider {
    Q_OBJECT
public:
    using QSlider::QSlider;

protected:
    void paintEvent(QPaintEvent *event) override;
};
