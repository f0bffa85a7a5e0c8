// The chart module (see CurveChartDrawing.h): one filled red area over a
// painted sky, no legend, no visible axes, a vertical range that stays fixed
// at 0..100 or 0..200 whatever the points are.
#include "joystick/chart/CurveChartDrawing.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QRadialGradient>
#include <QValueAxis>

namespace {

// Builds the Qt Charts scene once in its constructor. After that it only swaps the points of its
// one line series and changes the ranges of its two hidden axes.
class ChartDrawing final : public CurveChartDrawing {
public:
    explicit ChartDrawing(QWidget *parent);
    QWidget *widget() override { return view_; }
    void showPoints(const QVector<int> &values) override;
    void setAxisMax(int max) override { axisY_->setRange(0, max); }

private:
    static void paintSky(QChart *chart, const QRectF &plotArea);

    QChartView *view_ = nullptr;
    // These are handed over in the constructor: the area series takes the line series, the chart
    // takes the axes and the area, and the view takes the chart.
    QLineSeries *upper_ = new QLineSeries;
    QValueAxis *axisX_ = new QValueAxis;
    QValueAxis *axisY_ = new QValueAxis;
};

ChartDrawing::ChartDrawing(QWidget *parent)
{
    auto *chart = new QChart;
    // With the legend hidden and every margin at zero, the plot area fills the whole view, so the
    // sky and the red area reach the widget's edges.
    chart->legend()->hide();
    chart->setMargins(QMargins(0, 0, 0, 0));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setBackgroundRoundness(0);
    chart->setBackgroundBrush(Qt::white);
    // Without animation, each new set of points from showPoints appears at once.
    chart->setAnimationOptions(QChart::NoAnimation);

    auto *area = new QAreaSeries(upper_);
    area->setName(QStringLiteral("Series1"));
    area->setColor(Qt::red);
    area->setBorderColor(Qt::red);
    area->setPointsVisible(false);
    area->setPointLabelsVisible(false);
    chart->addSeries(area);

    // Both axes stay invisible but attached, because their ranges still map points onto the plot
    // area; showPoints and setAxisMax change those ranges.
    for (QValueAxis *axis : {axisX_, axisY_})
        axis->setVisible(false);
    chart->addAxis(axisX_, Qt::AlignBottom);
    chart->addAxis(axisY_, Qt::AlignLeft);
    area->attachAxis(axisX_);
    area->attachAxis(axisY_);

    chart->setPlotAreaBackgroundVisible(true);
    // The sky is repainted at the plot area's new size whenever that area changes, so the picture
    // keeps fitting a resized view.
    QObject::connect(chart, &QChart::plotAreaChanged, chart,
                     [chart](const QRectF &plotArea) { paintSky(chart, plotArea); });

    view_ = new QChartView(chart, parent);
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setFrameShape(QFrame::NoFrame);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With no rubber band and interaction off, mouse actions neither zoom nor select.
    view_->setRubberBand(QChartView::NoRubberBand);
    view_->setInteractive(false);
    // A picture, not a control: the keyboard passes it by.
    view_->setFocusPolicy(Qt::NoFocus);
}

void ChartDrawing::showPoints(const QVector<int> &values)
{
    QList<QPointF> points;
    points.reserve(values.size());
    for (int i = 0; i < values.size(); ++i)
        points.append(QPointF(i, values[i]));
    upper_->replace(points);  // one update instead of one per point
    // The x range runs from 0 to the last index, so five values give 0..4. With one value or none
    // it stays 0..1, so the range never has zero width.
    axisX_->setRange(0, qMax(1, int(values.size()) - 1));
}

// The decorative picture behind the series: a sky over a distant horizon,
// painted to the size of the plot area.
void ChartDrawing::paintSky(QChart *chart, const QRectF &plotArea)
{
    const QSize size = plotArea.size().toSize();
    // A plot area with no width or height gets no picture, and the brush set before stays in
    // place.
    if (size.isEmpty())
        return;
    QImage sky(size, QImage::Format_RGB32);
    QPainter painter(&sky);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient air(0, 0, 0, size.height());
    air.setColorAt(0.0, QColor(58, 110, 190));
    air.setColorAt(0.75, QColor(170, 205, 240));
    air.setColorAt(1.0, QColor(225, 235, 245));
    // The gradient covers every pixel, which an RGB32 QImage needs because its memory starts
    // uninitialised.
    painter.fillRect(sky.rect(), air);

    // A few soft clouds, placed by fractions of the picture so they scale.
    const QPointF clouds[] = {{0.18, 0.30}, {0.26, 0.26}, {0.62, 0.45}, {0.72, 0.40}, {0.85, 0.22}};
    painter.setPen(Qt::NoPen);
    for (const QPointF &c : clouds) {
        const QPointF centre(c.x() * size.width(), c.y() * size.height());
        // The radius follows the height only, and each ellipse is 1.6 times wider than tall. For
        // example, a plot 100 pixels high gives clouds with radii of 35.2 across and 22 up.
        const qreal radius = size.height() * 0.22;
        QRadialGradient puff(centre, radius);
        puff.setColorAt(0.0, QColor(255, 255, 255, 200));
        puff.setColorAt(1.0, QColor(255, 255, 255, 0));
        painter.setBrush(puff);
        painter.drawEllipse(centre, radius * 1.6, radius);
    }

    // The land is the bottom tenth of the picture. Its gradient starts where that band starts, so
    // the shading runs from the band's top to its bottom.
    QLinearGradient land(0, size.height() * 0.9, 0, size.height());
    land.setColorAt(0.0, QColor(120, 140, 110));
    land.setColorAt(1.0, QColor(80, 100, 70));
    painter.fillRect(QRectF(0, size.height() * 0.9, size.width(), size.height() * 0.1), land);
    // The painter has to finish before the image is copied into a brush.
    painter.end();

    QBrush brush(sky);
    // The texture is laid out from the chart's origin, so it is moved to the plot area's corner to
    // line the picture up with the area it was sized for.
    brush.setTransform(QTransform::fromTranslate(plotArea.x(), plotArea.y()));
    chart->setPlotAreaBackgroundBrush(brush);
}

} // namespace

// Exported with an unmangled name, so the loader can look it up under HALVANE_CURVE_CHART_ENTRY.
// The drawing's widget is made as a child of parent.
extern "C" Q_DECL_EXPORT CurveChartDrawing *halvaneCreateCurveChartDrawing(QWidget *parent)
{
    return new ChartDrawing(parent);
}
