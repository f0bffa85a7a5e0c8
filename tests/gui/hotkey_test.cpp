/*
 * These tests check HotKey's global grab of Escape on a private X server. A second, raw XCB client
 * finds out whether the key is held by trying to grab it itself, and xdotool sends real key
 * presses. main creates the PrivateXServer before the QApplication. initTestCase skips every test
 * when Qt is not on xcb or xdotool is missing.
 */
#include "PrivateXServer.h"
#include "platform/HotKey.h"

#include <QApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <cstdlib>

namespace {
// This is the id passed to registerKey and expected back as the first argument of activated.
const int kId = 27;
const unsigned kEscape = 0xff1b; // XK_Escape

// A second X client, as another program (or another copy of this one) is.
class OtherClient {
public:
    // A null display name makes xcb_connect use DISPLAY, so this client talks to the same server
    // as the application. The grab window is the first screen's root.
    OtherClient() : m_connection(xcb_connect(nullptr, nullptr))
    {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        xcb_key_symbols_t *symbols = xcb_key_symbols_alloc(m_connection);
        xcb_keycode_t *codes = xcb_key_symbols_get_keycode(symbols, kEscape);
        // The keysym is mapped to its first keycode, or 0 when Escape has none. The returned array
        // belongs to the caller, hence the free.
        m_escape = codes ? codes[0] : 0;
        free(codes);
        xcb_key_symbols_free(symbols);
    }
    ~OtherClient() { xcb_disconnect(m_connection); }

    // True when this client could grab Escape (so nobody else holds it).
    bool grabEscape()
    {
        // The checked grab asks for Escape with no modifiers on the root window. The server
        // answers with an error when another client already grabs the same key and modifiers.
        auto cookie = xcb_grab_key_checked(m_connection, 0, m_root, 0, m_escape, XCB_GRAB_MODE_ASYNC,
                                           XCB_GRAB_MODE_ASYNC);
        xcb_generic_error_t *error = xcb_request_check(m_connection, cookie);
        free(error);
        // It returns true when the grab request drew no error.
        return !error;
    }
    void releaseEscape()
    {
        xcb_ungrab_key(m_connection, m_escape, m_root, 0);
        // A round trip: the server has done the ungrab before we go on.
        free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }

private:
    xcb_connection_t *m_connection;
    xcb_window_t m_root;
    xcb_keycode_t m_escape;
};

// This runs "xdotool key" with the given key names and fails if xdotool takes longer than 5 s or
// exits non-zero.
void pressKeys(const QStringList &keys)
{
    QProcess xdotool;
    xdotool.start("xdotool", QStringList{"key"} + keys);
    QVERIFY(xdotool.waitForFinished(5000));
    QCOMPARE(xdotool.exitCode(), 0);
}
} // namespace

class HotKeyTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs an X server: Xvfb was not found or did not start");
        if (QStandardPaths::findExecutable("xdotool").isEmpty())
            QSKIP("needs xdotool to send key presses");
    }

    // Caps Lock and Num Lock are lock modifiers, so a grab of plain Escape alone would miss those
    // presses. The rows expect them to count anyway, while Shift+Escape and Return must not.
    void pressIsTakenFromEveryone_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("activations");
        QTest::newRow("Escape") << QStringList{"Escape"} << 1;
        QTest::newRow("Escape with CapsLock on") << QStringList{"Caps_Lock", "Escape", "Caps_Lock"} << 1;
        QTest::newRow("Escape with NumLock on") << QStringList{"Num_Lock", "Escape", "Num_Lock"} << 1;
        QTest::newRow("Shift+Escape is not the key") << QStringList{"shift+Escape"} << 0;
        QTest::newRow("another key") << QStringList{"Return"} << 0;
    }
    void pressIsTakenFromEveryone()
    {
        QFETCH(QStringList, keys);
        QFETCH(int, activations);
        HotKey hotKey;
        QSignalSpy spy(&hotKey, &HotKey::activated);
        QVERIFY(hotKey.registerKey(kId, kEscape));
        pressKeys(keys);
        // A press that is not ours shows up as nothing; give it time to.
        QTest::qWait(300);
        // A plain compare after the wait would also do, but QTRY keeps waiting in case the
        // expected activation is still on its way.
        QTRY_COMPARE(spy.count(), activations);
        if (activations)
            QCOMPARE(spy.at(0).at(0).toInt(), kId);
    }

    void keyHeldByAnotherClientCannotBeRegistered()
    {
        OtherClient other;
        // The other client takes Escape first, so HotKey's registration must fail. It must succeed
        // once the other client releases the key.
        QVERIFY(other.grabEscape());
        HotKey hotKey;
        QVERIFY(!hotKey.registerKey(kId, kEscape));
        other.releaseEscape();
        QVERIFY(hotKey.registerKey(kId, kEscape));
    }

    void registeredKeyIsHeldUntilReleased_data()
    {
        QTest::addColumn<bool>("byUnregister"); // else by freeing the HotKey
        QTest::newRow("unregisterKey") << true;
        QTest::newRow("HotKey freed") << false;
    }
    void registeredKeyIsHeldUntilReleased()
    {
        QFETCH(bool, byUnregister);
        OtherClient other;
        auto hotKey = std::make_unique<HotKey>();
        QVERIFY(hotKey->registerKey(kId, kEscape));
        // While HotKey holds Escape, the other client's grab fails. Unregistering or destroying
        // the HotKey must both let it through.
        QVERIFY(!other.grabEscape());
        if (byUnregister)
            hotKey->unregisterKey(kId);
        else
            hotKey.reset();
        QVERIFY(other.grabEscape());
    }

    void pressAfterUnregisterIsNotDelivered()
    {
        HotKey hotKey;
        QSignalSpy spy(&hotKey, &HotKey::activated);
        QVERIFY(hotKey.registerKey(kId, kEscape));
        hotKey.unregisterKey(kId);
        pressKeys({"Escape"});
        QTest::qWait(300);
        // A plain compare is enough here after the fixed wait, since a count of 0 is already true
        // at the start.
        QCOMPARE(spy.count(), 0);
    }
};

int main(int argc, char **argv)
{
    // Declared first, the X server exists before the QApplication connects and outlives it.
    PrivateXServer xServer;
    QApplication app(argc, argv);
    HotKeyTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "hotkey_test.moc"
