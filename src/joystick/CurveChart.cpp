/*
 * Draws an axis's response curve on a grid and, when asked, a marker for the stick. The setters
 * store the points, the axis maximum, the dead zone and the stick's deflection, and request a
 * repaint only on a real change. paintEvent lays out plotArea() from the font, shades the dead
 * zone, draws the grid and its numbers, the polyline from the origin through the points, and the
 * marker. toPixels() maps a deflection 0..1 and a value 0..axisMax_ into that area. curveValueAt()
 * interpolates the same polyline that is drawn, so the marker sits on the line.
 */
#include "joystick/CurveChart.h"

#include "controls/ReadableColour.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QtGlobal>
#include <algorithm>
#include <cmath>

namespace {

// A grid line every tenth of each axis; every second one is numbered.
constexpr int kGridSteps = 10;
// Ten steps with a number on every second line give six numbers per axis: 0, 20, 40, 60, 80, 100.
constexpr int kLabelEvery = 2;
constexpr qreal kMarkerRadius = 4.5;
constexpr qreal kPointRadius = 2.2;
constexpr qreal kLineWidth = 2.0;
const QColor kMarkerFill(255, 230, 0);

// Channel-wise linear blend: share 1 gives a, 0 gives b, 0.14 is mostly b; the result is always
// opaque.
QColor mixed(const QColor &a, const QColor &b, double share)
{
    return QColor::fromRgbF(float(a.redF() * share + b.redF() * (1 - share)),
                            float(a.greenF() * share + b.greenF() * (1 - share)),
                            float(a.blueF() * share + b.blueF() * (1 - share)));
}

} // namespace

CurveChart::CurveChart(QWidget *parent) : QWidget(parent)
{
    // A picture, not a control: the keyboard passes it by.
    setFocusPolicy(Qt::NoFocus);
    // paintEvent fills the whole rectangle first, so Qt need not clear the background.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setToolTip(tr("По горизонтали: отклонение ручки от центра, %.\nПо вертикали: отклик оси в игре, %.\n"
                  "Серая полоса слева: мёртвая зона."));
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
    // A maximum of zero or below is ignored, which keeps the division in toPixels defined.
    if (max == axisMax_ || max <= 0)
        return;
    axisMax_ = max;
    update();
}

void CurveChart::setDeadZone(int deadZone)
{
    if (deadZone == deadZone_)
        return;
    deadZone_ = deadZone;
    update();
}

QVariantList CurveChart::points() const
{
    QVariantList list;
    for (int i = 0; i < values_.size(); ++i)
        list.append(QVariant(QVariantList{QString::number(i + 1), values_[i]}));
    return list;
}

QStringList CurveChart::deflectionLabels() const
{
    QStringList labels;
    for (int i = 0; i <= kGridSteps; i += kLabelEvery)
        labels << QString::number(100 * i / kGridSteps);
    return labels;
}

QStringList CurveChart::valueLabels() const
{
    QStringList labels;
    // Integer division: axisMax 200 gives 0, 40, 80, 120, 160, 200; a maximum of 150 gives 0, 30,
    // 60, 90, 120, 150.
    for (int i = 0; i <= kGridSteps; i += kLabelEvery)
        labels << QString::number(axisMax_ * i / kGridSteps);
    return labels;
}

void CurveChart::showStick(double deflection)
{
    // The value is clamped before the comparison, so a repeated out-of-range reading causes no
    // repaint.
    deflection = std::clamp(deflection, 0.0, 1.0);
    if (stickShown_ && deflection == deflection_)
        return;
    stickShown_ = true;
    deflection_ = deflection;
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
    return curveValueAt(deflection_);
}

bool CurveChart::isStickInDeadZone() const
{
    // The deflection is 0..1 and the dead zone is in hundredths; e.g. 0.07 × 100 = 7 is inside a
    // dead zone of 8.
    return stickShown_ && deflection_ * 100 < deadZone_;
}

// Room for the numbers: left of the grid the values, under it the
// deflections; the top and right numbers stand half over the edges.
QRectF CurveChart::plotArea() const
{
    const QFontMetricsF metrics(font());
    // The left margin fits the widest value number, never narrower than "100", plus 5 px.
    const double left = metrics.horizontalAdvance(QString::number(std::max(axisMax_, 100))) + 5;
    const double right = metrics.horizontalAdvance(QStringLiteral("100")) / 2 + 2;
    const double top = std::ceil(metrics.ascent() / 2) + 1;
    const double bottom = std::ceil(metrics.height()) + 2;
    // The area starts half a pixel in, on pixel centres; its width and height never fall below 1,
    // even on a tiny widget.
    return QRectF(left + 0.5, top + 0.5, std::max(1.0, width() - left - right - 1),
                  std::max(1.0, height() - top - bottom - 1));
}

QPointF CurveChart::toPixels(double deflection, double value) const
{
    const QRectF plot = plotArea();
    // Values grow upwards: 0 lies at plot.bottom() and axisMax_ at plot.top(); e.g. 50 with
    // axisMax 100 lands at mid-height.
    return QPointF(plot.left() + deflection * plot.width(), plot.bottom() - value / axisMax_ * plot.height());
}

QPointF CurveChart::curvePointAt(double deflection) const
{
    deflection = std::clamp(deflection, 0.0, 1.0);
    return toPixels(deflection, curveValueAt(deflection));
}

// The straight line between the two points around DEFLECTION; the line
// starts at the origin (a centred stick gives nothing).
double CurveChart::curveValueAt(double deflection) const
{
    const int count = int(values_.size());
    if (count == 0)
        return 0;
    // x is the deflection measured in point widths, point n (1-based) at x = n. E.g. ten points at
    // deflection 0.25: x = 2.5, left = 2, value = values_[1] + 0.5 × (values_[2] − values_[1]).
    const double x = std::clamp(deflection, 0.0, 1.0) * count;
    const int left = std::min(int(std::floor(x)), count);
    // Full deflection gives x = count, past the last segment, so the last point's value is
    // returned.
    if (left == count)
        return values_[count - 1];
    // Before the first point the line rises from 0 at the origin.
    const double from = left == 0 ? 0.0 : values_[left - 1];
    return from + (x - left) * (values_[left] - from);
}

void CurveChart::changeEvent(QEvent *event)
{
    // A font change moves the margins and numbers, and a palette change alters every colour.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange)
        update();
    QWidget::changeEvent(event);
}

void CurveChart::paintGrid(QPainter &painter, const QRectF &plot) const
{
    const QColor ink = palette().color(QPalette::Text);
    const QColor paper = palette().color(QPalette::Base);
    const QPen light(mixed(ink, paper, 0.14), 1);
    const QPen axis(mixed(ink, paper, 0.5), 1);
    for (int i = 0; i <= kGridSteps; ++i) {
        const double x = plot.left() + plot.width() * i / kGridSteps;
        const double y = plot.bottom() - plot.height() * i / kGridSteps;
        painter.setPen(i == 0 ? axis : light);
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }

    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetricsF metrics(font());
    const QStringList across = deflectionLabels();
    const QStringList up = valueLabels();
    for (int k = 0; k < across.size(); ++k) {
        // Number k stands on grid line k × kLabelEvery, centred across it.
        const double x = plot.left() + plot.width() * k * kLabelEvery / kGridSteps;
        const double w = metrics.horizontalAdvance(across[k]);
        painter.drawText(QPointF(x - w / 2, plot.bottom() + 2 + metrics.ascent()), across[k]);
    }
    for (int k = 0; k < up.size(); ++k) {
        const double y = plot.bottom() - plot.height() * k * kLabelEvery / kGridSteps;
        const double w = metrics.horizontalAdvance(up[k]);
        // Value numbers are right-aligned 4 px left of the grid and roughly centred on their line.
        painter.drawText(QPointF(plot.left() - 4 - w, y + metrics.ascent() / 2 - 1), up[k]);
    }
}

void CurveChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    const QRectF plot = plotArea();
    const QColor paper = palette().color(QPalette::Base);
    const QColor ink = palette().color(QPalette::Text);
    painter.fillRect(plot, paper);

    // The dead zone: the game ignores the stick there, whatever the curve.
    if (deadZone_ > 0) {
        QColor shade = ink;
        shade.setAlpha(45);
        // Dead zones above 100 are capped at the full width of the plot.
        const double width = std::min(deadZone_, 100) / 100.0 * plot.width();
        painter.fillRect(QRectF(plot.left(), plot.top(), width, plot.height()), shade);
    }
    paintGrid(painter, plot);

    painter.setRenderHint(QPainter::Antialiasing);
    if (!values_.isEmpty()) {
        const QColor lineColour = ReadableColour::on(QColor(215, 0, 0), paper);
        QPainterPath line(toPixels(0, 0));
        const int count = int(values_.size());
        for (int i = 0; i < count; ++i)
            line.lineTo(toPixels(double(i + 1) / count, values_[i]));
        painter.save();
        // The clip leaves room for the pen's width at the edges but cuts off points above
        // axisMax_.
        painter.setClipRect(plot.adjusted(-kLineWidth, -kLineWidth, kLineWidth, kLineWidth));
        painter.setPen(QPen(lineColour, kLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(line);
        painter.setPen(Qt::NoPen);
        painter.setBrush(lineColour);
        for (int i = 0; i < count; ++i)
            painter.drawEllipse(toPixels(double(i + 1) / count, values_[i]), kPointRadius, kPointRadius);
        painter.restore();
    }

    if (!stickShown_)
        return;
    // Inside the dead zone the game ignores the stick: the marker is hollow.
    painter.setPen(QPen(ink, 1.5));
    painter.setBrush(isStickInDeadZone() ? QBrush(paper) : QBrush(kMarkerFill));
    // curvePointAt uses the same interpolation as stickValue(), so the marker stays on the drawn
    // line.
    painter.drawEllipse(curvePointAt(deflection_), kMarkerRadius, kMarkerRadius);
}
