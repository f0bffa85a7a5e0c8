#pragma once
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <QWidget>

// The chart of an axis's response: a line from the origin through the ten
// curve points, the stick's deflection from the centre across (point n at
// n × 10 %), the game's output up, on a fixed range of 0..100 or 0..200 whatever
// the points are; a light grid every tenth of either axis, every second line
// numbered, and the dead zone as a shaded band from the left edge.
//
// When the player's stick is read, it also shows the stick: a marker on the
// line at the stick's deflection, hollow while the stick is in the dead zone.
class CurveChart : public QWidget {
    Q_OBJECT
    // [label, value] pairs in the order drawn, labels "1".."10".
    Q_PROPERTY(QVariantList points READ points)
    Q_PROPERTY(int axisMax READ axisMax)

public:
    explicit CurveChart(QWidget *parent = nullptr);

    // The ten points, point n at a deflection of n × 100 / count %.
    void showPoints(const QVector<int> &values);
    void setAxisMax(int max);
    // The dead zone in hundredths of the stick's travel (clamped to the chart).
    void setDeadZone(int deadZone);

    QVariantList points() const;
    int axisMax() const { return axisMax_; }
    int deadZone() const { return deadZone_; }

    // The numbers along each axis, left to right and bottom to top.
    QStringList deflectionLabels() const;
    QStringList valueLabels() const;

    // The stick at DEFLECTION (0 centred .. 1 full); hideStick() takes it away.
    void showStick(double deflection);
    void hideStick();
    bool isStickShown() const { return stickShown_; }
    double stickDeflection() const { return deflection_; }
    // The line's value under the stick, in the chart's units (0..axisMax).
    double stickValue() const;
    bool isStickInDeadZone() const;

    // Where the line is drawn at DEFLECTION (0..1), in pixels.
    QPointF curvePointAt(double deflection) const;
    // Where a value stands, in pixels: DEFLECTION 0..1 across, VALUE up.
    QPointF toPixels(double deflection, double value) const;
    // The area the grid covers, in pixels.
    QRectF plotArea() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    double curveValueAt(double deflection) const;
    void paintGrid(QPainter &painter, const QRectF &plot) const;

    QVector<int> values_;
    int axisMax_ = 100;
    int deadZone_ = 0;
    bool stickShown_ = false;
    double deflection_ = 0;
};
