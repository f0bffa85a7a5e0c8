#include "joystick/CurveChart.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtGlobal>
#include <algorithm>
#include <cmath>

namespace {

// The marker's radius and the dead-zone band's shade.
constexpr qreal kMarkerRadius = 4.5;
const QColor kDeadZoneShade(0, 0, 0, 70);

} // namespace

CurveChart::CurveChart(QWidget *parent) : QWidget(parent)
{
    // A picture, not a control: the keyboard passes it by.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CurveChart::showPoints(const QVector<int> &values)
{
    if (values == values_)
        return;  // a drag redraws the chart at every step of any bar
    values_ = values;
    update();
}

void CurveChart::setAxisMax(int max)
{
    if (max == axisMax_)
        return;
    axisMax_ = max;
    update();
}

QVariantList CurveChart::points() const
{
    QVariantList list;
    for (int i = 0; i < values_.size(); ++i)
        list.append(QVariant(QVariantList{QString::number(i + 1), values_[i]}));
    return list;
}

void CurveChart::showStick(double deflection, int deadZone)
{
    deflection = std::clamp(deflection, 0.0, 1.0);
    if (stickShown_ && deflection == deflection_ && deadZone == deadZone_)
        return;
    stickShown_ = true;
    deflection_ = deflection;
    deadZone_ = deadZone;
    update();
}

void CurveChart::hideStick()
{
    if (!stickShown_)
        return;
    stickShown_ = false;
    update();
}

double CurveChart::stickValue() const
{
    return curveValueAt(deflection_ * std::max(0, int(values_.size()) - 1));
}

bool CurveChart::isStickInDeadZone() const
{
    return stickShown_ && deflection_ * 100 < deadZone_;
}

// The plot area sits half a pixel inside the widget, so its edges blend with
// the white back wall as they always have.
QRectF CurveChart::plotArea() const
{
    return QRectF(0.5, 0.5, width() - 1, height() - 1);
}

QPointF CurveChart::toPixels(double x, double value) const
{
    const QRectF plot = plotArea();
    const double last = std::max(1, int(values_.size()) - 1);
    return QPointF(plot.left() + x / last * plot.width(), plot.bottom() - value / axisMax_ * plot.height());
}

QPointF CurveChart::curvePointAt(double deflection) const
{
    const double x = std::clamp(deflection, 0.0, 1.0) * std::max(1, int(values_.size()) - 1);
    return toPixels(x, curveValueAt(x));
}

// The value of the straight line between the two points around X.
double CurveChart::curveValueAt(double x) const
{
    if (values_.isEmpty())
        return 0;
    const int last = int(values_.size()) - 1;
    x = std::clamp(x, 0.0, double(last));
    const int left = std::min(int(std::floor(x)), last);
    const int right = std::min(left + 1, last);
    return values_[left] + (x - left) * (values_[right] - values_[left]);
}

void CurveChart::resizeEvent(QResizeEvent *event)
{
    sky_ = QImage();
    QWidget::resizeEvent(event);
}

void CurveChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);  // the back wall
    painter.setRenderHint(QPainter::Antialiasing);

    const QRectF plot = plotArea();
    if (sky_.isNull())
        paintSky();
    QBrush sky(sky_);
    sky.setTransform(QTransform::fromTranslate(plot.x(), plot.y()));
    painter.fillRect(plot, sky);

    if (!values_.isEmpty()) {
        QPainterPath area(toPixels(0, 0));
        for (int i = 0; i < values_.size(); ++i)
            area.lineTo(toPixels(i, values_[i]));
        area.lineTo(toPixels(std::max(1, int(values_.size()) - 1), 0));
        area.closeSubpath();
        // The area keeps to the whole pixels inside the plot area's edges.
        painter.save();
        painter.setClipRect(QRectF(1, 1, width() - 1, height() - 1));
        painter.setPen(QPen(Qt::red, 1));
        painter.setBrush(Qt::red);
        painter.drawPath(area);
        painter.restore();
    }

    if (!stickShown_)
        return;
    if (deadZone_ > 0) {
        const double width = std::min(deadZone_, 100) / 100.0 * plot.width();
        painter.fillRect(QRectF(plot.left(), plot.top(), width, plot.height()), kDeadZoneShade);
    }
    // Inside the dead zone the game ignores the stick: the marker is hollow.
    painter.setPen(QPen(Qt::black, 1.5));
    painter.setBrush(isStickInDeadZone() ? QBrush(Qt::white) : QBrush(QColor(255, 230, 0)));
    painter.drawEllipse(curvePointAt(deflection_), kMarkerRadius, kMarkerRadius);
}

// The decorative picture behind the series: a sky over a distant horizon,
// painted to the size of the plot area.
void CurveChart::paintSky()
{
    const QSize size = plotArea().size().toSize();
    sky_ = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    QPainter painter(&sky_);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient air(0, 0, 0, size.height());
    air.setColorAt(0.0, QColor(58, 110, 190));
    air.setColorAt(0.75, QColor(170, 205, 240));
    air.setColorAt(1.0, QColor(225, 235, 245));
    painter.fillRect(sky_.rect(), air);

    // A few soft clouds, placed by fractions of the picture so they scale.
    const QPointF clouds[] = {{0.18, 0.30}, {0.26, 0.26}, {0.62, 0.45}, {0.72, 0.40}, {0.85, 0.22}};
    painter.setPen(Qt::NoPen);
    for (const QPointF &c : clouds) {
        const QPointF centre(c.x() * size.width(), c.y() * size.height());
        const qreal radius = size.height() * 0.22;
        QRadialGradient puff(centre, radius);
        puff.setColorAt(0.0, QColor(255, 255, 255, 200));
        puff.setColorAt(1.0, QColor(255, 255, 255, 0));
        painter.setBrush(puff);
        painter.drawEllipse(centre, radius * 1.6, radius);
    }

    QLinearGradient land(0, size.height() * 0.9, 0, size.height());
    land.setColorAt(0.0, QColor(120, 140, 110));
    land.setColorAt(1.0, QColor(80, 100, 70));
    painter.fillRect(QRectF(0, size.height() * 0.9, size.width(), size.height() * 0.1), land);
}
