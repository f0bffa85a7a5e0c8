#pragma once
#include <QImage>
#include <QVariantList>
#include <QVector>
#include <QWidget>

// The chart of the ten curve points: one filled red area over a painted sky,
// on a white back wall, with no legend and no visible axes; its vertical
// range stays fixed at 0..100 or 0..200 whatever the points are, and the
// points stand at equal steps from the left edge to the right one.
//
// When the player's stick is read, it also shows the stick: a marker on the
// curve at the stick's deflection (centre at the left edge, full deflection
// at the right one) and the dead zone as a shaded band from the left edge.
class CurveChart : public QWidget {
    Q_OBJECT
    // [label, value] pairs in the order drawn, labels "1".."10".
    Q_PROPERTY(QVariantList points READ points)
    Q_PROPERTY(int axisMax READ axisMax)

public:
    explicit CurveChart(QWidget *parent = nullptr);

    // Replaces the series with one point per value, at x 0, 1, 2, ...
    void showPoints(const QVector<int> &values);
    void setAxisMax(int max);

    QVariantList points() const;
    int axisMax() const { return axisMax_; }

    // The stick at DEFLECTION (0 centred .. 1 full) with a dead zone of
    // DEAD_ZONE hundredths of the travel; hideStick() takes both away.
    void showStick(double deflection, int deadZone);
    void hideStick();
    bool isStickShown() const { return stickShown_; }
    double stickDeflection() const { return deflection_; }
    // The curve's value under the stick, in the chart's units (0..axisMax).
    double stickValue() const;
    bool isStickInDeadZone() const;

    // Where the area's top edge is drawn at DEFLECTION (0..1), in pixels.
    QPointF curvePointAt(double deflection) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRectF plotArea() const;
    QPointF toPixels(double x, double value) const;
    double curveValueAt(double x) const;
    void paintSky();

    QVector<int> values_;
    int axisMax_ = 100;
    QImage sky_;  // drawn at the plot area's size when first needed
    bool stickShown_ = false;
    double deflection_ = 0;
    int deadZone_ = 0;
};
