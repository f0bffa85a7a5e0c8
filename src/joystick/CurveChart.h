#pragma once
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <QWidget>
#include <memory>

class CurveChartDrawing;

// The chart of the ten curve points: one filled red area over a painted
// sky, no legend, no visible axes, a vertical range that stays fixed at
// 0..100 or 0..200 whatever the points are.
//
// The chart itself is built when the widget is first shown, by a module
// loaded then (joystick/chart/): it is the costliest control of the window
// and sits on a page most starts never open. Until then the widget keeps the
// points and the range, so what it reports is the same either way.
class CurveChart : public QWidget {
    Q_OBJECT
    // [label, value] pairs in the order drawn, labels "1".."10".
    Q_PROPERTY(QVariantList points READ points)
    Q_PROPERTY(int axisMax READ axisMax)

public:
    explicit CurveChart(QWidget *parent = nullptr);
    ~CurveChart() override;

    // Replaces the series with one point per value, at x 0, 1, 2, ...
    void showPoints(const QVector<int> &values);
    void setAxisMax(int max);

    QVariantList points() const;
    int axisMax() const { return axisMax_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void build();

    std::unique_ptr<CurveChartDrawing> drawing_;
    bool built_ = false;
    QVector<int> values_;
    int axisMax_ = 100;
};
