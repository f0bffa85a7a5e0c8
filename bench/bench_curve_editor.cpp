// One change event of the curve editor: a bar moves, its box follows, the
// row takes the value, the twelve boxes are recoloured and the chart gets
// its ten points again. A drag from end to end sends about a hundred.
#include "joystick/JoystickPage.h"
#include "core/IniFile.h"

#include <QApplication>
#include <QFile>
#include <QSlider>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

// A page with one axis listed and shown, as after the load pass.
struct LoadedPage {
    QTemporaryDir dir;
    JoystickPage page;
    QSlider *bar = nullptr;

    LoadedPage()
    {
        writeFile(dir.filePath("settings.ini"), "[HotKey move]\nAXE_Y JoystickDevice0=elevator\n");
        writeFile(dir.filePath("conf.ini"), "[rts_joystick]\n1Y=0 1 4 9 16 25 36 49 64 81 100 0\n");
        page.loadAssignments(dir.filePath("settings.ini").toStdString());
        IniFile conf(dir.filePath("conf.ini").toStdString());
        page.loadCurves(conf);
        bar = page.findChild<QSlider *>(QStringLiteral("XX5"));
        page.resize(601, 490);
    }
};

int nextPosition(int position)
{
    return position >= 100 ? 0 : position + 1;
}

// The chain alone, as the handlers run it.
void BM_BarChangeChain(benchmark::State &state)
{
    LoadedPage p;
    int position = p.bar->value();
    for (auto _ : state) {
        position = nextPosition(position);
        p.bar->setValue(position);
    }
}
BENCHMARK(BM_BarChangeChain)->Unit(benchmark::kMicrosecond);

// The chain and the painting it causes on a shown page, chart included.
void BM_BarChangeChainAndRepaint(benchmark::State &state)
{
    LoadedPage p;
    p.page.show();
    QApplication::processEvents();
    int position = p.bar->value();
    for (auto _ : state) {
        position = nextPosition(position);
        p.bar->setValue(position);
        QApplication::processEvents();  // paints what the change made dirty
    }
}
BENCHMARK(BM_BarChangeChainAndRepaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
