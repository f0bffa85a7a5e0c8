// The curve chart as drawn: probes just above and just below the red area's
// top edge at the curve points, for a few curves and both vertical ranges.
#include "joystick/CurveChart.h"

#include <QImage>
#include <QTest>

namespace {

constexpr int kWidth = 337;
constexpr int kHeight = 129;

bool isRed(QRgb pixel)
{
    return qRed(pixel) == 255 && qGreen(pixel) == 0 && qBlue(pixel) == 0;
}

// The picture behind the area: sky, clouds and land all carry green.
bool isPicture(QRgb pixel)
{
    return qGreen(pixel) > 90;
}

} // namespace

class CurveChartTest : public QObject {
    Q_OBJECT

private slots:
    void areaTopEdgeAtThePoints_data()
    {
        QTest::addColumn<QVector<int>>("values");
        QTest::addColumn<int>("max");
        QTest::newRow("linear") << QVector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100} << 100;
        QTest::newRow("squares") << QVector<int>{1, 4, 9, 16, 25, 36, 49, 64, 81, 100} << 100;
        QTest::newRow("all 50") << QVector<int>(10, 50) << 100;
        QTest::newRow("range 200") << QVector<int>{20, 40, 60, 80, 100, 120, 140, 160, 180, 200} << 200;
        QTest::newRow("100 on range 200") << QVector<int>(10, 100) << 200;
        QTest::newRow("zigzag") << QVector<int>{0, 150, 30, 190, 0, 100, 7, 180, 60, 120} << 200;
    }

    void areaTopEdgeAtThePoints()
    {
        QFETCH(QVector<int>, values);
        QFETCH(int, max);
        CurveChart chart;
        chart.resize(kWidth, kHeight);
        chart.showPoints(values);
        chart.setAxisMax(max);
        const QImage image = chart.grab().toImage();
        QCOMPARE(image.size(), QSize(kWidth, kHeight));

        // Point i stands at x 0.5 + i / 9 of the plot area's width of 336;
        // value v at y 0.5 + 128 * (1 - v / max). Probes stay clear of the
        // neighbouring slopes: a step inside each point's column, where the
        // edge is not steeper than the probes' distance from it.
        for (int i = 0; i < values.size(); ++i) {
            const int x = qBound(1, qRound(0.5 + i * 336.0 / 9), kWidth - 2);
            const double edge = 0.5 + 128.0 * (1.0 - double(values[i]) / max);
            const int rise = qMax(qAbs(values[i] - values.value(i - 1, values[i])),
                                  qAbs(values[i] - values.value(i + 1, values[i])));
            const double slope = 128.0 * rise / max / (336.0 / 9);  // pixels down per pixel across
            const int reach = 4 + int(2 * slope);
            const int below = int(edge) + reach;
            const int above = int(edge) - reach;
            if (below < kHeight)
                QVERIFY2(isRed(image.pixel(x, below)), qPrintable(QStringLiteral("point %1 below").arg(i + 1)));
            if (above >= 0)
                QVERIFY2(isPicture(image.pixel(x, above)), qPrintable(QStringLiteral("point %1 above").arg(i + 1)));
        }
        // The bottom row is the area's wherever the curve is above 0.
        QVERIFY(isRed(image.pixel(kWidth / 2, kHeight - 1)) || values[4] == 0 || values[5] == 0);
    }

    void noPointsShowsThePictureOnly()
    {
        CurveChart chart;
        chart.resize(kWidth, kHeight);
        const QImage image = chart.grab().toImage();
        QVERIFY(isPicture(image.pixel(kWidth / 2, kHeight / 2)));
        QVERIFY(!isRed(image.pixel(kWidth / 2, kHeight - 1)));
    }

    void stickMarkerAndDeadZoneBand()
    {
        CurveChart chart;
        chart.resize(kWidth, kHeight);
        chart.showPoints({10, 20, 30, 40, 50, 60, 70, 80, 90, 100});
        const QImage plain = chart.grab().toImage();

        chart.showStick(0.5, 20);
        QCOMPARE(chart.stickValue(), 55.0);
        QVERIFY(!chart.isStickInDeadZone());
        const QImage shown = chart.grab().toImage();
        const QPoint marker = chart.curvePointAt(0.5).toPoint();
        QCOMPARE(shown.pixel(marker), qRgb(255, 230, 0));
        // The band darkens the first fifth of the width, and nothing beyond.
        const QPoint inBand(30, 20), outside(120, 20);
        QVERIFY(qGray(shown.pixel(inBand)) < qGray(plain.pixel(inBand)) - 10);
        QCOMPARE(shown.pixel(outside), plain.pixel(outside));

        chart.showStick(0.1, 20);
        QVERIFY(chart.isStickInDeadZone());
        QCOMPARE(chart.grab().toImage().pixel(chart.curvePointAt(0.1).toPoint()), qRgb(255, 255, 255));

        chart.hideStick();
        QCOMPARE(chart.grab().toImage(), plain);
    }
};

QTEST_MAIN(CurveChartTest)
#include "curve_chart_test.moc"
