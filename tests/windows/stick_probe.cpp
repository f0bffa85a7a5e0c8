// A helper of the Wine test: the joystick page of halvane.exe's own
// libraries, read through the SDL 2 linked into them, with one of SDL's
// virtual joysticks attached (a process sees only its own). It prints what
// the page shows (the device list, the marker on the chart) as KEY=VALUE
// lines and, given a file name, saves the page as a picture.
#include "joystick/CurveChart.h"
#include "joystick/JoystickPage.h"
#include "joystick/StickMarker.h"
#include "core/IniFile.h"
#include "look/FontPin.h"
#include "platform/SdlJoystickLibrary.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <SDL2/SDL.h>
#include <cstdio>

namespace {

void write(const QDir &dir, const char *name, const QByteArray &bytes)
{
    QFile file(dir.filePath(QLatin1String(name)));
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    FontPin::install(app);
    if (!SdlJoystickLibrary::instance()) {
        std::printf("sdl=0\n");
        return 1;
    }
    std::printf("sdl=1\n");

    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = 8;
    desc.name = "Halvane Test Stick";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    SDL_Joystick *stick = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
    if (!stick) {
        std::printf("attached=0\n");
        return 1;
    }
    SDL_JoystickSetVirtualAxis(stick, 1, -16384);  // Y: half back

    // The page over a game folder of its own: the elevator on device 0, a
    // linear curve with a dead zone of 20.
    QTemporaryDir folder;
    const QDir dir(folder.path());
    write(dir, "settings.ini", "[HotKey move]\nAXE_Y JoystickDevice0=elevator\n");
    write(dir, "conf.ini", "[rts_joystick]\n1Y=20 10 20 30 40 50 60 70 80 90 100 0\n");
    QWidget window;
    window.setFont(FontPin::layoutFont());
    auto *page = new JoystickPage(&window);
    page->buildControls();
    page->loadAssignments(dir.filePath(QStringLiteral("settings.ini")).toStdString());
    {
        IniFile conf(dir.filePath(QStringLiteral("conf.ini")).toStdString());
        page->loadCurves(conf);
    }
    window.resize(600, 500);
    page->resize(600, 500);
    window.show();

    auto *chart = page->findChild<CurveChart *>(QStringLiteral("Graph"));
    auto *devices = page->findChild<QComboBox *>(QStringLiteral("JoyDevice"));
    QElapsedTimer waited;
    waited.start();
    while (!chart->isStickShown() && waited.elapsed() < 5000) {
        app.processEvents();
        page->findChild<StickMarker *>()->poll();
    }
    app.processEvents();
    std::printf("devices=%d\n", devices ? devices->count() : 0);
    std::printf("device=%s\n", devices ? devices->currentText().toUtf8().constData() : "");
    std::printf("shown=%d\n", chart->isStickShown() ? 1 : 0);
    std::printf("deflection=%.3f\n", chart->stickDeflection());
    std::printf("value=%.1f\n", chart->stickValue());
    std::printf("deadzone=%d\n", chart->isStickInDeadZone() ? 1 : 0);
    if (argc > 1)
        page->grab().save(QString::fromLocal8Bit(argv[1]));
    std::fflush(stdout);
    SDL_JoystickClose(stick);
    return chart->isStickShown() ? 0 : 1;
}
