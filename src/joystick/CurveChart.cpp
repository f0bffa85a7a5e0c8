#include "joystick/CurveChart.h"

#include "joystick/chart/CurveChartDrawing.h"

#include <QVBoxLayout>
#include <QtGlobal>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

// The chart module's bytes, built into the program (CurveChartModuleBytes.cpp)
// so that the program stays one file that can be copied anywhere.
extern "C" const char halvaneCurveChartModule[];
extern "C" const char halvaneCurveChartModuleEnd[];

namespace {

bool writeAll(int fd, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

// Loads the module from an in-memory file (a temporary file where the system
// has none); its libraries (Qt Charts) are loaded with it.
CreateCurveChartDrawing loadModule()
{
    const size_t size = size_t(halvaneCurveChartModuleEnd - halvaneCurveChartModule);
    int fd = memfd_create("halvane-curvechart", MFD_CLOEXEC);
    std::string path;
    if (fd >= 0) {
        path = "/proc/self/fd/" + std::to_string(fd);
    } else {
        char pattern[] = "/tmp/halvane-curvechart-XXXXXX";
        fd = mkstemp(pattern);
        if (fd < 0)
            return nullptr;
        path = pattern;
    }
    void *module = nullptr;
    if (writeAll(fd, halvaneCurveChartModule, size))
        module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    const char *error = module ? nullptr : dlerror();
    if (path.rfind("/proc/", 0) != 0)
        unlink(path.c_str());
    close(fd);
    if (!module) {
        qWarning("the curve chart cannot be shown: %s", error ? error : std::strerror(errno));
        return nullptr;
    }
    return reinterpret_cast<CreateCurveChartDrawing>(dlsym(module, HALVANE_CURVE_CHART_ENTRY));
}

} // namespace

CurveChart::CurveChart(QWidget *parent) : QWidget(parent)
{
}

CurveChart::~CurveChart() = default;

void CurveChart::showEvent(QShowEvent *event)
{
    if (!built_)
        build();
    QWidget::showEvent(event);
}

void CurveChart::build()
{
    built_ = true;
    static const CreateCurveChartDrawing create = loadModule();
    if (!create)
        return;
    drawing_.reset(create(this));
    drawing_->setAxisMax(axisMax_);
    drawing_->showPoints(values_);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(drawing_->widget());
}

void CurveChart::showPoints(const QVector<int> &values)
{
    values_ = values;
    if (drawing_)
        drawing_->showPoints(values_);
}

void CurveChart::setAxisMax(int max)
{
    axisMax_ = max;
    if (drawing_)
        drawing_->setAxisMax(max);
}

QVariantList CurveChart::points() const
{
    QVariantList list;
    for (int i = 0; i < values_.size(); ++i)
        list.append(QVariant(QVariantList{QString::number(i + 1), values_[i]}));
    return list;
}
