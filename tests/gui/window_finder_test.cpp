#include "PrivateXServer.h"
#include "platform/WindowFinder.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>

#include <memory>

namespace {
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
} // namespace

class WindowFinderTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs an X server: Xvfb was not found or did not start");
    }

    void onlyTheExactTitleIsClosed_data()
    {
        QTest::addColumn<QString>("searched");
        QTest::addColumn<bool>("closes");
        const QString title = QString::fromUtf8("Окно проверки [halvane]");
        QTest::newRow("exact") << title << true;
        QTest::newRow("prefix") << title.left(5) << false;
        QTest::newRow("trailing blank") << title + " " << false;
        QTest::newRow("other letter case") << title.toUpper() << false;
        QTest::newRow("empty") << QString() << false;
    }
    void onlyTheExactTitleIsClosed()
    {
        QFETCH(QString, searched);
        QFETCH(bool, closes);
        auto window = shownWindow(QString::fromUtf8("Окно проверки [halvane]"));
        QVERIFY(window);
        QCOMPARE(closeTopLevelWindowTitled(searched), closes);
        if (closes) {
            QTRY_VERIFY(!window->isVisible());
        } else {
            QTest::qWait(200);
            QVERIFY(window->isVisible());
        }
    }

    void topmostOfTwoEqualTitlesGoesFirst()
    {
        const QString title = "twin";
        auto lower = shownWindow(title);
        auto upper = shownWindow(title); // mapped last, so on top
        QVERIFY(lower && upper);
        QVERIFY(closeTopLevelWindowTitled(title));
        QTRY_VERIFY(!upper->isVisible());
        QVERIFY(lower->isVisible());
        QVERIFY(closeTopLevelWindowTitled(title));
        QTRY_VERIFY(!lower->isVisible());
        QVERIFY(!closeTopLevelWindowTitled(title));
    }

    void anotherProgramsWindowEndsThatProgram()
    {
        if (QStandardPaths::findExecutable("xmessage").isEmpty())
            QSKIP("needs xmessage (x11-utils) as the other program");
        QProcess other;
        other.start("xmessage", {"-title", "halvane other program", "probe"});
        QVERIFY(other.waitForStarted());
        // The call has an effect, so no QTRY (it evaluates the expression again).
        bool closed = false;
        for (int tries = 0; tries < 100 && !closed; ++tries) {
            closed = closeTopLevelWindowTitled("halvane other program");
            if (!closed)
                QTest::qWait(100); // until xmessage has mapped its window
        }
        QVERIFY(closed);
        QVERIFY(other.waitForFinished(5000));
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
