#pragma once
#include <QSlider>

// The track bar of a curve point or of the dead zone. Its positions count
// from the value's far end (position 0 is the highest value: the top of a
// point's bar, the right end of the dead zone's), yet its groove fills from
// the value's 0 up to the handle, so that a higher value looks higher.
class CurveBar : public QSlider {
    Q_OBJECT
public:
    using QSlider::QSlider;

protected:
    void paintEvent(QPaintEvent *event) override;
};
