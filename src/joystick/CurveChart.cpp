#include "joystick/CurveChart.h"

#include "joystick/chart/CurveChartDrawing.h"

#include <QVBoxLayout>
#include <QtGlobal>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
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

// Loads the module's bytes from FD (at PATH) once written there.
void *loadFrom(int fd, const std::string &path)
{
    const size_t size = size_t(halvaneCurveChartModuleEnd - halvaneCurveChartModule);
    return writeAll(fd, halvaneCurveChartModule, size) ? dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL) : nullptr;
}

// Loads the module from an in-memory file, or from a temporary file where the
// system has none or will not run code from one (vm.memfd_noexec); its
// libraries (Qt Charts) are loaded with it.
CreateCurveChartDrawing loadModule()
{
    void *module = nullptr;
    std::string error;
    const int memory = memfd_create("halvane-curvechart", MFD_CLOEXEC);
    if (memory >= 0) {
        module = loadFrom(memory, "/proc/self/fd/" + std::to_string(memory));
        if (!module) {
            const char *why = dlerror();
            error = why ? why : std::strerror(errno);
        }
        close(memory);
    }
    if (!module) {
        const char *folder = std::getenv("TMPDIR");
        std::string pattern = std::string(folder && *folder ? folder : "/tmp") + "/halvane-curvechart-XXXXXX";
        const int file = mkstemp(pattern.data());
        if (file >= 0) {
            module = loadFrom(file, pattern);
            if (!module) {
                const char *why = dlerror();
                error = why ? why : std::strerror(errno);
            }
            unlink(pattern.c_str());
            close(file);
        } else if (error.empty()) {
            error = std::strerror(errno);
        }
    }
    if (!module) {
        qWarning("the curve chart cannot be shown: %s", error.c_str());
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
