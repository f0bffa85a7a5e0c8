#pragma once
#include <QVector>

class QWidget;

// The drawn chart behind CurveChart. It lives in a module of its own (with
// Qt Charts and the OpenGL libraries that come with it), which the program
// carries inside itself and loads when the first chart is shown: most starts
// never open the joystick page, and linking those libraries costs every start
// time and memory.
class CurveChartDrawing {
public:
    virtual ~CurveChartDrawing() = default;
    // The chart's widget, a child of the parent it was made for.
    virtual QWidget *widget() = 0;
    // One point per value, at x 0, 1, 2, ...
    virtual void showPoints(const QVector<int> &values) = 0;
    virtual void setAxisMax(int max) = 0;
};

// The module's one entry point: a new chart in `parent`, owned by it.
extern "C" {
using CreateCurveChartDrawing = CurveChartDrawing *(*)(QWidget *parent);
}
#define HALVANE_CURVE_CHART_ENTRY "halvaneCreateCurveChartDrawing"
