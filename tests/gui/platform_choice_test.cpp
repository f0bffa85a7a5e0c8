// The platform the program asks Qt for: the X server of a Wayland session
// when one is reachable, so that the Escape hot key works; otherwise Qt's
// own choice.
#include "PrivateXServer.h"
#include "platform/PlatformChoice.h"

#include <QTest>

class PlatformChoiceTest : public QObject {
    Q_OBJECT

private slots:
    // xcb is expected only when no platform is asked for, a Wayland display and a DISPLAY are both
    // set, and the probe reaches the X server; an empty result leaves the choice to Qt.
    void choice_data()
    {
        QTest::addColumn<QByteArray>("qpaPlatform");
        QTest::addColumn<QByteArray>("waylandDisplay");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<bool>("asked");
        QTest::newRow("Wayland with XWayland") << QByteArray() << QByteArray("wayland-0") << QByteArray(":0") << true
                                               << QByteArray("xcb") << true;
        QTest::newRow("Wayland, X server gone") << QByteArray() << QByteArray("wayland-0") << QByteArray(":0") << false
                                                << QByteArray() << true;
        // Without a DISPLAY, outside Wayland, or with a platform asked for, the probe must not be
        // called at all.
        QTest::newRow("Wayland without DISPLAY") << QByteArray() << QByteArray("wayland-0") << QByteArray() << true
                                                 << QByteArray() << false;
        QTest::newRow("X11 session") << QByteArray() << QByteArray() << QByteArray(":0") << true << QByteArray()
                                     << false;
        QTest::newRow("platform asked for") << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray(":0")
                                            << true << QByteArray() << false;
    }

    void choice()
    {
        QFETCH(QByteArray, qpaPlatform);
        QFETCH(QByteArray, waylandDisplay);
        QFETCH(QByteArray, display);
        QFETCH(bool, reachable);
        QFETCH(QByteArray, expected);
        QFETCH(bool, asked);
        bool wasAsked = false;
        // The probe reports a server only for the row's own display name, and records that it was
        // called.
        const auto probe = [&](const QByteArray &d) {
            wasAsked = true;
            return d == display && reachable;
        };
        QCOMPARE(PlatformChoice::preferred(qpaPlatform, waylandDisplay, display, probe), expected);
        QCOMPARE(wasAsked, asked);  // an X11 session pays for no connection
    }

    void reachabilityIsARealConnection()
    {
        // No server is expected on display :987, so the failed connection must read as false.
        QVERIFY(!PlatformChoice::xServerReachable(":987"));
        const PrivateXServer server;
        if (!server.running())
            QSKIP("Xvfb did not start");
        // DISPLAY is read after the server starts, so the test expects PrivateXServer to have
        // pointed that variable at its server.
        QVERIFY(PlatformChoice::xServerReachable(qgetenv("DISPLAY")));
    }
};

// Only plain functions are called, so no GUI application is created.
QTEST_GUILESS_MAIN(PlatformChoiceTest)
#include "platform_choice_test.moc"
