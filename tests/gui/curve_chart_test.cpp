// The curve chart as drawn: the line from the origin through the points, the
// numbers on both axes, the grid, the dead zone's band and the stick.
#include "joystick/CurveChart.h"

#include <QImage>
#include <QTest>

namespace {

constexpr int kWidth = 337;
constexpr int kHeight = 114;

bool isLine(QRgb pixel)
{
    return qRed(pixel) > 150 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}

// The line is 2 pixels wide and smoothed: one of the pixels around a spot
// on it is wholly the line's.
bool isLineNear(const QImage &image, QPoint p)
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (isLine(image.pixel(p + QPoint(dx, dy))))
                return true;
    return false;
}

QImage drawn(CurveChart &chart)
{
    return chart.grab().toImage();
}

QPoint at(const CurveChart &chart, double deflection, double value)
{
    return chart.toPixels(deflection, value).toPoint();
}

// The line's value at DEFLECTION as the player reads it: straight from the
// origin to point 1 (at 10 %), then from point to point.
double lineAt(const QVector<int> &values, double deflection)
{
    const double x = deflection * values.size();
    const int left = qMin(int(x), int(values.size()) - 1);
    const double from = left == 0 ? 0.0 : values[left - 1];
    return from + (x - left) * (values[left] - from);
}

} // namespace

class CurveChartTest : public QObject {
    Q_OBJECT

private slots:
    void lineFromTheOriginThroughThePoints_data()
    {
        QTest::addColumn<QVector<int>>("values");
        QTest::addColumn<int>("max");
        QTest::newRow("linear") << QVector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100} << 100;
        QTest::newRow("standard") << QVector<int>{1, 4, 9, 16, 25, 36, 49, 64, 81, 100} << 100;
        QTest::newRow("all 100") << QVector<int>(10, 100) << 100;
        QTest::newRow("range 200") << QVector<int>{20, 40, 60, 80, 100, 120, 140, 160, 180, 200} << 200;
        QTest::newRow("100 on range 200") << QVector<int>(10, 100) << 200;
        QTest::newRow("zigzag") << QVector<int>{0, 150, 30, 190, 0, 100, 7, 180, 60, 120} << 200;
    }

    void lineFromTheOriginThroughThePoints()
    {
        QFETCH(QVector<int>, values);
        QFETCH(int, max);
        CurveChart chart;
        chart.resize(kWidth, kHeight);
        chart.showPoints(values);
        chart.setAxisMax(max);
        const QImage image = drawn(chart);

        // On the line: the origin, every point and the middle of every
        // segment (the first one starts at the origin: a centred stick
        // gives nothing).
        QVERIFY(isLineNear(image, at(chart, 0, 0) + QPoint(1, -1)));
        for (int i = 0; i < values.size(); ++i) {
            const double point = (i + 1) / 10.0, middle = (i + 0.5) / 10.0;
            QVERIFY2(isLineNear(image, at(chart, point, values[i])), qPrintable(QStringLiteral("point %1").arg(i + 1)));
            QVERIFY2(isLineNear(image, at(chart, middle, lineAt(values, middle))),
                     qPrintable(QStringLiteral("segment to point %1").arg(i + 1)));
        }
        // Off the line: well above and below the middle of the first segment.
        const double firstMiddle = lineAt(values, 0.05);
        for (double off : {-0.2 * max, 0.2 * max}) {
            const double value = firstMiddle + off;
            if (value > 0 && value < max)
                QVERIFY(!isLine(image.pixel(at(chart, 0.05, value))));
        }
    }

    void numbersOnBothAxes_data()
    {
        QTest::addColumn<int>("max");
        QTest::addColumn<QStringList>("up");
        QTest::newRow("0 to 100") << 100 << QStringList{"0", "20", "40", "60", "80", "100"};
        QTest::newRow("0 to 200") << 200 << QStringList{"0", "40", "80", "120", "160", "200"};
    }

    void numbersOnBothAxes()
    {
        QFETCH(int, max);
        CurveChart chart;
        chart.resize(kWidth, kHeight);
        chart.setAxisMax(max);
        QTEST(chart.valueLabels(), "up");
        QCOMPARE(chart.deflectionLabels(), (QStringList{"0", "20", "40", "60", "80", "100"}));
        // The numbers stand outside the grid: left of it and under it.
        const QRectF plot = chart.plotArea();
        QVERIFY(plot.left() >= chart.fontMetrics().horizontalAdvance(QString::number(max)));
        QVERIFY(plot.bottom() <= kHeight - chart.fontMetrics().height());
        QVERIFY(plot.top() >= 0 && plot.right() < kWidth);
    }

    // A light line every tenth of each axis; between them the plot's paper.
    void gridEveryTenth()
    {
        CurveChart chart;
        chart.resize(kWidth, kHeight);
        const QImage image = drawn(chart);
        const QRgb paper = chart.palette().color(QPalette::Base).rgb();
        const auto marked = [&](double deflection, double value, bool across) {
            const QPoint p = at(chart, deflection, value);
            for (int d = -1; d <= 1; ++d)
                if (image.pixel(p + (across ? QPoint(d, 0) : QPoint(0, d))) != paper)
                    return true;
            return false;
        };
        for (int i = 1; i < 10; ++i) {
            QVERIFY2(marked(i / 10.0, 55, true), qPrintable(QStringLiteral("line at %1 %").arg(i * 10)));
            QVERIFY2(marked(0.55, i * 10, false), qPrintable(QStringLiteral("line at %1").arg(i * 10)));
            QCOMPARE(image.pixel(at(chart, (i + 0.5) / 10, (i + 0.5) * 10)), paper);
        }
    }

    // The dead zone is shaded with or without a stick.
    void deadZoneBand_data()
    {
        QTest::addColumn<bool>("stick");
        QTest::newRow("no stick") << false;
        QTest::newRow("stick shown") << true;
    }

    void deadZoneBand()
    {
        QFETCH(bool, stick);
        CurveChart chart;
        chart.resize(kWidth, kHeight);
        const QImage plain = drawn(chart);
        chart.setDeadZone(20);
        if (stick)
            chart.showStick(0.9);
        const QImage shaded = drawn(chart);
        const QPoint inBand = at(chart, 0.15, 85), outside = at(chart, 0.35, 85);
        QVERIFY(qGray(shaded.pixel(inBand)) < qGray(plain.pixel(inBand)) - 10);
        QCOMPARE(shaded.pixel(outside), plain.pixel(outside));
    }

    void stickMarkerOnTheLine()
    {
        CurveChart chart;
        chart.resize(kWidth, kHeight);
        chart.showPoints({10, 20, 30, 40, 50, 60, 70, 80, 90, 100});
        chart.setDeadZone(20);
        const QImage plain = drawn(chart);

        chart.showStick(0.5);
        QCOMPARE(chart.stickValue(), 50.0);
        QVERIFY(!chart.isStickInDeadZone());
        QCOMPARE(chart.curvePointAt(0.5), chart.toPixels(0.5, 50));
        QCOMPARE(drawn(chart).pixel(chart.curvePointAt(0.5).toPoint()), qRgb(255, 230, 0));

        // Inside the dead zone the game ignores the stick: hollow.
        chart.showStick(0.1);
        QVERIFY(chart.isStickInDeadZone());
        QCOMPARE(drawn(chart).pixel(chart.curvePointAt(0.1).toPoint()), chart.palette().color(QPalette::Base).rgb());

        chart.hideStick();
        QCOMPARE(drawn(chart), plain);
    }
};

QTEST_MAIN(CurveChartTest)
#include "curve_chart_test.moc"
