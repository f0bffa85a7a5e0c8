/*
 * Tests `findTopLevelWindowTitled` and `askWindowToClose` on a private X server. They run against
 * three kinds of window: Qt windows made by this process, a separate `xmessage` process, and a
 * bare xcb client. The data-driven cases pin down how titles are matched: the caption alone, or
 * followed by " — " and more text and/or a trailing "*". Partial captions, a different letter case
 * and an empty search all fail to match. `main` builds the `PrivateXServer` before the
 * `QApplication`, and `initTestCase` skips every test unless Qt ended up on the xcb platform.
 */
#include "PrivateXServer.h"
#include "platform/WindowFinder.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {
// The title has non-ASCII letters and square brackets, so matching is checked beyond plain ASCII.
const QString kTitle = QString::fromUtf8("Окно проверки [halvane]");

// Returns null when the window is never exposed. Callers `QVERIFY` the result, so a test fails
// early instead of searching for a window the server has not mapped yet.
std::unique_ptr<QWidget> shownWindow(const QString &title)
{
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(title);
    window->resize(200, 100);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    return window;
}

// Polls until a program started just now has mapped its window.
WId waitForWindowTitled(const QString &title)
{
    // At most 100 tries 100 ms apart, about ten seconds. Returning 0 means "not found", which the
    // caller's `QVERIFY` turns into a failure.
    for (int tries = 0; tries < 100; ++tries) {
        if (WId found = findTopLevelWindowTitled(title))
            return found;
        QTest::qWait(100);
    }
    return 0;
}
} // namespace

class WindowFinderTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs an X server: Xvfb was not found or did not start");
    }

    // The caption alone, or followed by the open folder and the mark of
    // unsaved changes: nothing else of a title begins with it.
    void theCaptionBeginsTheTitle_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("searched");
        QTest::addColumn<bool>("found");
        const QString withFolder = kTitle + QString::fromUtf8(" — IL-2 1946");
        QTest::newRow("exact") << kTitle << kTitle << true;
        QTest::newRow("unsaved changes") << kTitle + "*" << kTitle << true;
        QTest::newRow("the open folder after it") << withFolder << kTitle << true;
        QTest::newRow("folder and unsaved changes") << withFolder + "*" << kTitle << true;
        QTest::newRow("part of the caption") << kTitle << kTitle.left(5) << false;
        // The caption is followed by "x" rather than a separator, so the title does not begin with
        // the caption as a whole, even though " — " appears later.
        QTest::newRow("caption running on") << kTitle + "x — a" << kTitle << false;
        QTest::newRow("trailing blank") << kTitle << kTitle + " " << false;
        QTest::newRow("other letter case") << kTitle << kTitle.toUpper() << false;
        // An empty search finds nothing, even though every title trivially begins with it.
        QTest::newRow("empty") << kTitle << QString() << false;
    }
    void theCaptionBeginsTheTitle()
    {
        QFETCH(QString, shown);
        QFETCH(QString, searched);
        QFETCH(bool, found);
        auto window = shownWindow(shown);
        QVERIFY(window);
        // Expects exactly this window's id, or `WId(0)` when no match is expected.
        QCOMPARE(findTopLevelWindowTitled(searched), found ? window->winId() : WId(0));
    }

    void topmostOfTwoEqualTitlesIsFoundFirst()
    {
        auto lower = shownWindow(kTitle);
        auto upper = shownWindow(kTitle); // mapped last, so on top
        QVERIFY(lower && upper);
        QCOMPARE(findTopLevelWindowTitled(kTitle), upper->winId());
        // Once the upper window is destroyed, the search must return the lower one. This shows the
        // stacking order is read at each call.
        upper.reset();
        QCOMPARE(findTopLevelWindowTitled(kTitle), lower->winId());
    }

    void closeRequestClosesAQtWindow()
    {
        auto window = shownWindow(kTitle);
        QVERIFY(window);
        askWindowToClose(window->winId());
        // The close request arrives asynchronously, so the test polls until Qt has hidden the
        // window.
        QTRY_VERIFY(!window->isVisible());
    }

    void closeRequestEndsAnotherProgram()
    {
        if (QStandardPaths::findExecutable("xmessage").isEmpty())
            QSKIP("needs xmessage (x11-utils) as the other program");
        QProcess other;
        other.start("xmessage", {"-title", "halvane other program", "probe"});
        QVERIFY(other.waitForStarted());
        const WId window = waitForWindowTitled("halvane other program");
        QVERIFY(window);
        askWindowToClose(window);
        // The process finishing within five seconds shows that the request made it quit.
        QVERIFY(other.waitForFinished(5000));
    }

    // A raw xcb window that registers no close protocol. The expected outcome of the request is
    // that the client's own X connection breaks.
    void windowWithoutCloseProtocolLosesItsConnection()
    {
        xcb_connection_t *other = xcb_connect(nullptr, nullptr);
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(other)).data;
        const xcb_window_t window = xcb_generate_id(other);
        xcb_create_window(other, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 50, 50, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        const char title[] = "bare client";
        // `WM_NAME` is set as an 8-bit `STRING` whose length excludes the terminating zero.
        xcb_change_property(other, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                            strlen(title), title);
        xcb_map_window(other, window);
        free(xcb_get_input_focus_reply(other, xcb_get_input_focus(other), nullptr)); // round trip
        QCOMPARE(findTopLevelWindowTitled(title), WId(window));
        askWindowToClose(window);
        // Each poll forces a round trip, because a broken connection only shows an error once the
        // client talks to the server again.
        QTRY_VERIFY([other] {
            free(xcb_get_input_focus_reply(other, xcb_get_input_focus(other), nullptr));
            return xcb_connection_has_error(other) != 0;
        }());
        // The connection is freed whether or not it ended in an error.
        xcb_disconnect(other);
    }
};

int main(int argc, char **argv)
{
    PrivateXServer xServer;
    QApplication app(argc, argv);
    WindowFinderTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "window_finder_test.moc"
