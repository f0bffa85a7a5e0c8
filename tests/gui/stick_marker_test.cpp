// The player's stick on the curve chart, driven by SDL's virtual joysticks:
// no hardware needed.
#include "joystick/CurveChart.h"
#include "joystick/JoystickPage.h"
#include "joystick/StickMarker.h"
#include "core/IniFile.h"
#include "look/Translation.h"
#include "platform/SdlJoystickLibrary.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A virtual joystick with eight axes, attached for the test's life.
class VirtualStick {
public:
    // Attaches a virtual device through SDL_JoystickAttachVirtualEx and opens it by the index that
    // call returns; a negative index leaves handle_ null, which isAttached() then reports as
    // false.
    explicit VirtualStick(const char *name)
    {
        SDL_VirtualJoystickDesc desc;
        // Clearing the whole descriptor leaves every field not set below at zero, so the device
        // gets no buttons, hats or callbacks; the version field tells SDL which layout of the
        // struct it is reading.
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // Eight axes, so axis 0 (X) and axis 1 (Y), both of which the tests move, exist on the
        // device.
        desc.naxes = 8;
        desc.name = name;
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index >= 0)
            handle_ = SDL_JoystickOpen(index);
    }
    // Unplugging in the destructor removes the device from SDL when the object leaves scope;
    // axisListNamesTheDevices depends on this when its inner block ends.
    ~VirtualStick() { unplug(); }
    bool isAttached() const { return handle_ != nullptr; }
    // The value is cast to Sint16, so callers keep it within -32768..32767, as every value in
    // these tests does.
    void setAxis(int axis, int value) { SDL_JoystickSetVirtualAxis(handle_, axis, Sint16(value)); }
    void unplug()
    {
        // A null handle means the stick is already unplugged, so the destructor does nothing after
        // an explicit unplug().
        if (!handle_)
            return;
        // The instance id is read before closing, because the handle cannot be used after
        // SDL_JoystickClose.
        const SDL_JoystickID id = SDL_JoystickInstanceID(handle_);
        SDL_JoystickClose(handle_);
        handle_ = nullptr;
        // Device indices shift as other devices attach and detach, so the index is looked up again
        // by instance id rather than kept from the constructor.
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id)
                SDL_JoystickDetachVirtual(i);
        }
    }

private:
    // Null when the attach failed or after unplug().
    SDL_Joystick *handle_ = nullptr;
};

// The joystick page in a window, its first axis's curve linear with a dead
// zone of 20.
class ShownPage {
public:
    // The order matters: the controls are built, both ini files are written into the temporary
    // folder, and only then are the assignments and curves loaded into those controls. The window
    // is sized and shown last.
    explicit ShownPage(const QByteArray &hotKeys)
    {
        // The window's own font, which the page is laid out for.
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(11);
        window.setFont(font);
        // The page is a Qt child of window and is deleted with it; `page` is a non-owning pointer.
        page = new JoystickPage(&window);
        page->buildControls();
        // Each caller's hotKeys lines, such as "AXE_Y JoystickDevice0=elevator", go under the
        // [HotKey move] header.
        write("settings.ini", "[HotKey move]\n" + hotKeys);
        // Curves for the 1Y and 1X1 keys, with points 10 through 100 in steps of 10; the data
        // table's values assume this straight line, so half deflection reads 50.
        write("conf.ini", "[rts_joystick]\n1Y=20 10 20 30 40 50 60 70 80 90 100 0\n"
                          "1X1=20 10 20 30 40 50 60 70 80 90 100 0\n");
        page->loadAssignments(path("settings.ini"));
        // The IniFile only has to live for the duration of the loadCurves call.
        IniFile conf(path("conf.ini"));
        page->loadCurves(conf);
        // Both the window and the page get the 600x500 size that kChartPlace's coordinates are
        // measured in.
        window.resize(600, 500);
        page->resize(600, 500);
        window.show();
    }
    // Looked up by object name on every call; the result is null if the page has no such child.
    CurveChart *chart() const { return page->findChild<CurveChart *>(QStringLiteral("Graph")); }
    QComboBox *devices() const { return page->findChild<QComboBox *>(QStringLiteral("JoyDevice")); }
    QLabel *hint() const { return page->findChild<QLabel *>(QStringLiteral("JoyConnectHint")); }
    // The tests call poll() by hand after each change to SDL's state, so the page reads the
    // devices at known points.
    void poll() { page->findChild<StickMarker *>()->poll(); }

    QWidget window;
    JoystickPage *page;

private:
    std::string path(const char *name) const { return dir.filePath(QLatin1String(name)).toStdString(); }
    // The QFile closes when it goes out of scope, which flushes the bytes before the constructor's
    // loads read the file.
    void write(const char *name, const QByteArray &bytes)
    {
        QFile file(dir.filePath(QLatin1String(name)));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
    // The temporary folder and both ini files are removed when the ShownPage is destroyed.
    QTemporaryDir dir;
};

// The chart's whole slot on the 600x500 page. With no device, the hint takes the bottom strip of
// it; with a device, the chart is 23 px shorter.
const QRect kChartPlace(256, 0, 337, 129);

// HALVANE_SHOTS_DIR: where to keep the page as shown, to look at.
void saveShot(QWidget *page, const char *name)
{
    // Without the variable, no picture is written.
    if (qEnvironmentVariableIsEmpty("HALVANE_SHOTS_DIR"))
        return;
    // The data tag "half back" gives the file stick-marker-half-back.png in that folder.
    page->grab().save(QStringLiteral("%1/stick-marker-%2.png")
                          .arg(qEnvironmentVariable("HALVANE_SHOTS_DIR"), QString::fromLatin1(name).replace(' ', '-')));
}

} // namespace

class StickMarkerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Skips the whole test case, not one test, when SDL's joystick library gives no instance.
        if (!SdlJoystickLibrary::instance())
            QSKIP("SDL's joystick part does not start here");
        // HALVANE_SHOTS_LANG=en: the shots in English.
        if (qEnvironmentVariable("HALVANE_SHOTS_LANG") == QLatin1String("en"))
            installTranslation(Language::English);
    }

    // No device: one line under the chart says where the stick will show.
    void noJoystickShowsWhereItWouldBe()
    {
        // Only axis Y of device 0 is assigned, and no device is attached.
        ShownPage p("AXE_Y JoystickDevice0=elevator\n");
        p.poll();
        QVERIFY(!p.devices()->isVisible());
        QVERIFY(!p.page->findChild<QLabel *>(QStringLiteral("JoyDeviceLabel"))->isVisible());
        const QLabel *hint = p.hint();
        QVERIFY(hint->isVisible());
        QVERIFY(!hint->text().isEmpty());
        // The hint's text must fit in its own width in its own font.
        QVERIFY(hint->fontMetrics().horizontalAdvance(hint->text()) <= hint->width());
        QCOMPARE(hint->geometry().bottom(), kChartPlace.bottom());
        // The chart gives up exactly the hint's height; with a hint h pixels tall, the chart is
        // QRect(256, 0, 337, 129 - h).
        QCOMPARE(p.chart()->geometry(), kChartPlace.adjusted(0, 0, 0, -hint->height()));
        QVERIFY(!p.chart()->isStickShown());
        // The dead zone is shaded all the same.
        QCOMPARE(p.chart()->deadZone(), 20);
        saveShot(p.page, "none");
    }

    // Deflection is the magnitude of the raw position against the axis's full range. For example,
    // 6000/32767 ≈ 0.183, which reads 18.3 on the line; that is under the dead zone of 20. -16384
    // gives 0.5 and 50. Both 32767 and -32768 give a full 1.0, so either end of the range reads
    // 100.
    void markerFollowsTheAxis_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<double>("deflection");
        QTest::addColumn<double>("value");  // the linear curve's, from the origin
        QTest::addColumn<bool>("inDeadZone");
        QTest::newRow("centre") << 0 << 0.0 << 0.0 << true;
        QTest::newRow("in the dead zone") << 6000 << 0.183 << 18.3 << true;
        QTest::newRow("half back") << -16384 << 0.5 << 50.0 << false;
        QTest::newRow("full forward") << 32767 << 1.0 << 100.0 << false;
        QTest::newRow("full back") << -32768 << 1.0 << 100.0 << false;
    }

    void markerFollowsTheAxis()
    {
        QFETCH(int, position);
        QFETCH(double, deflection);
        QFETCH(double, value);
        QFETCH(bool, inDeadZone);
        // Only axis Y of device 0 is assigned, so the chart has to follow axis 1.
        ShownPage p("AXE_Y JoystickDevice0=elevator\n");
        VirtualStick stick("Halvane Test Stick");
        QVERIFY(stick.isAttached());
        // X is pushed far from centre, so a marker that read axis 0 by mistake would show the
        // wrong deflection.
        stick.setAxis(0, 30000);  // X: another axis, not shown
        stick.setAxis(1, position);
        p.poll();

        QVERIFY(p.devices()->isVisible());
        QVERIFY(!p.hint()->isVisible());
        QCOMPARE(p.devices()->count(), 1);
        // The device list's items read "<index>: <name>".
        QCOMPARE(p.devices()->currentText(), QStringLiteral("0: Halvane Test Stick"));
        // The device list takes the hint's place and 23 px of the chart's slot: 129 - 23 = 106.
        QCOMPARE(p.chart()->height(), kChartPlace.height() - 23);
        QVERIFY(p.chart()->isStickShown());
        QVERIFY(qAbs(p.chart()->stickDeflection() - deflection) < 0.001);
        QVERIFY(qAbs(p.chart()->stickValue() - value) < 0.05);
        QCOMPARE(p.chart()->isStickInDeadZone(), inDeadZone);

        // The marker is drawn where the curve is: hollow in the dead zone.
        const QImage image = p.chart()->grab().toImage();
        saveShot(p.page, QTest::currentDataTag());
        // curvePointAt maps the deflection to the chart's own coordinates on the curve, where the
        // marker's centre is drawn.
        const QPoint marker = p.chart()->curvePointAt(p.chart()->stickDeflection()).toPoint();
        // The x clamp to width - 2 and the y floor of 1 keep a full-deflection marker at the edge
        // sampled inside the image. The centre is expected white (hollow) in the dead zone and
        // filled yellow outside it.
        QCOMPARE(image.pixel(qMin(marker.x(), image.width() - 2), qMax(marker.y(), 1)),
                 inDeadZone ? qRgb(255, 255, 255) : qRgb(255, 230, 0));
    }

    // An axis whose device number SDL lists shows the device's name; the
    // name goes when the device does.
    void axisListNamesTheDevices()
    {
        // Two assignments, Y on device 0 and X on device 1, so each list row can gain a device
        // name on its own.
        ShownPage p("AXE_Y JoystickDevice0=elevator\nAXE_X JoystickDevice1=ailerons\n");
        auto *canal = p.page->findChild<QListWidget *>(QStringLiteral("Canal"));
        // The rows' texts while their device numbers are not listed by SDL.
        const QStringList plain{"elevator (Y) на устройстве 0", "ailerons (X) на устройстве 1"};
        const auto items = [canal] {
            QStringList texts;
            for (int i = 0; i < canal->count(); ++i)
                texts << canal->item(i)->text();
            return texts;
        };
        p.poll();
        QCOMPARE(items(), plain);
        {
            // With one stick, only device 0 exists, so only the first row gains " — Stick".
            VirtualStick stick("Stick");
            p.poll();
            QCOMPARE(items(), (QStringList{plain[0] + QStringLiteral(" \u2014 Stick"), plain[1]}));
            // The second attached stick is device 1, so the second row now gets its long name.
            VirtualStick second("A joystick with a name longer than the list is wide");
            p.poll();
            // Shortened to fit, whole in the hint.
            QVERIFY2(items()[1].startsWith(plain[1] + QStringLiteral(" \u2014 A joy")), qPrintable(items()[1]));
            QVERIFY(items()[1].endsWith(QStringLiteral("…")));
            // The shortened text fits the list's viewport, while the tooltip carries the full
            // name.
            QVERIFY(canal->fontMetrics().horizontalAdvance(items()[1]) <= canal->viewport()->width());
            QCOMPARE(canal->item(1)->toolTip(),
                     plain[1] + QStringLiteral(" \u2014 A joystick with a name longer than the list is wide"));
        }
        // Both sticks were unplugged by their destructors at the end of the block, so the rows
        // return to their plain texts.
        p.poll();
        QCOMPARE(items(), plain);
    }

    void unpluggedWhileShown()
    {
        ShownPage p("AXE_Y JoystickDevice0=elevator\n");
        VirtualStick stick("Halvane Test Stick");
        stick.setAxis(1, 32767);
        p.poll();
        QVERIFY(p.chart()->isStickShown());

        stick.unplug();
        // Polled after the unplug, the page hides the marker and the device list and brings the
        // hint back.
        p.poll();
        QVERIFY(!p.chart()->isStickShown());
        QVERIFY(!p.devices()->isVisible());
        QVERIFY(p.hint()->isVisible());
    }

    void deviceByTheAxisNumberThenByThePlayersPick()
    {
        // "AXE_X JoystickDevice1": the game's device 1, the second listed.
        ShownPage p("AXE_X JoystickDevice1=ailerons\n");
        VirtualStick first("First Stick");
        VirtualStick second("Second Stick");
        // The first stick is at full and the second is centred, so the deflection shows which
        // device is read: 0.0 means the second.
        first.setAxis(0, 32767);
        second.setAxis(0, 0);
        p.poll();
        QCOMPARE(p.devices()->count(), 2);
        // Index 1 comes from the axis's device number in "JoystickDevice1", not from a pick.
        QCOMPARE(p.devices()->currentIndex(), 1);
        QCOMPARE(p.devices()->itemText(1), QStringLiteral("1: Second Stick"));
        QCOMPARE(p.chart()->stickDeflection(), 0.0);

        // The player reads the axis from the first device instead.
        p.devices()->setCurrentIndex(0);
        // setCurrentIndex does not emit activated, which Qt sends only for a user's pick, so the
        // signal is emitted by hand to act as the player. The deflection changes at once, without
        // a poll.
        emit p.devices()->activated(0);
        QCOMPARE(p.chart()->stickDeflection(), 1.0);

        // Its device gone, the axis has no device to read.
        first.unplug();
        // With one device left, the row drops its name, the list holds one item with none current,
        // and the marker goes away.
        p.poll();
        QCOMPARE(p.page->findChild<QListWidget *>(QStringLiteral("Canal"))->item(0)->text(),
                 QStringLiteral("ailerons (X) на устройстве 1"));
        QCOMPARE(p.devices()->count(), 1);
        QCOMPARE(p.devices()->currentIndex(), -1);
        QVERIFY(!p.chart()->isStickShown());
    }
};

QTEST_MAIN(StickMarkerTest)
#include "stick_marker_test.moc"
