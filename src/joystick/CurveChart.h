#pragma once
#include <QChartView>
#include <QStringList>
#include <QVariantList>
#include <QVector>

class QAreaSeries;
class QLineSeries;
class QValueAxis;

// The chart of the ten curve points: one filled red area over a painted
// sky, no legend, no visible axes, a vertical range that stays fixed at
// 0..100 or 0..200 whatever the points are.
class CurveChart : public QChartView {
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

private:
    void paintSky(const QRectF &plotArea);

    QLineSeries *upper_;
    QAreaSeries *area_;
    QValueAxis *axisX_;
    QValueAxis *axisY_;
    QVector<int> values_;
    int axisMax_ = 100;
};
