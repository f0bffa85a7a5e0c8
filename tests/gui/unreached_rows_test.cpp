// A load that stopped at an error (a curve number that is no integer): the
// rows it did not reach keep the file's values on a save, unless the player
// changed their controls after the load; the rows it read are saved only when
// changed, like any other.
#include "TestSupport.h"
#include "controller/Dialogs.h"
#include "app/MainWindow.h"
#include "controller/PageControl.h"
#include "controls/NumberEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <functional>
#include <memory>

namespace {

using Edit = std::function<void(QWidget *window)>;

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The lines a save removed ("-") and added ("+"), sorted.
QStringList changedLines(const QByteArray &before, const QByteArray &after)
{
    QList<QByteArray> old = before.split('\n'), now = after.split('\n');
    QStringList changes;
    for (const QByteArray &line : old)
        if (!now.removeOne(line))
            changes << "-" + QString::fromLatin1(line.trimmed());
    for (const QByteArray &line : now)
        changes << "+" + QString::fromLatin1(line.trimmed());
    changes.sort();
    return changes;
}

template <class T> T *find(QWidget *window, const char *name)
{
    T *w = window->findChild<T *>(QLatin1String(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

} // namespace

Q_DECLARE_METATYPE(Edit)

class UnreachedRowsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Dialogs::setAutomation(true); }

    void saveAfterABadCurveNumber_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QStringList>("changes");

        QTest::newRow("no edit") << Edit([](QWidget *) {}) << QStringList{};
        QTest::newRow("a box of [game] ticked") << Edit([](QWidget *w) { find<QCheckBox>(w, "Arcade")->click(); })
                                                << QStringList{"+Arcade=1", "-Arcade=0"};
        QTest::newRow("a box ticked and unticked again")
            << Edit([](QWidget *w) {
                   find<QCheckBox>(w, "Arcade")->click();
                   find<QCheckBox>(w, "Arcade")->click();
               })
            << QStringList{};
        QTest::newRow("a [DGen] bar moved") << Edit([](QWidget *w) { find<QSlider>(w, "MaxFLAK")->setValue(7); })
                                            << QStringList{"+MaxFLAK=7", "-MaxFLAK=20"};
        QTest::newRow("force feedback ticked") << Edit([](QWidget *w) { find<QCheckBox>(w, "FF")->click(); })
                                               << QStringList{"+FF=1", "-FF=0"};
        QTest::newRow("a box of [Render_OpenGL], after the bad line, ticked")
            << Edit([](QWidget *w) { find<QCheckBox>(w, "UseDither")->click(); })
            << QStringList{"+TexFlags.UseDither=1", "-TexFlags.UseDither=0"};
    }

    // A bad number in [rts_joystick] stops nothing but its own line: no
    // error, the rows of [Render_OpenGL] after it show the file's values, and
    // a save writes exactly the player's edits (the bad line as it was).
    void saveAfterABadCurveNumber()
    {
        QFETCH(Edit, edit);
        QFETCH(QStringList, changes);

        const QString folder = TestSupport::copyExampleGame();
        const QString conf = folder + "/conf.ini";
        QByteArray text = readFile(conf);
        text.replace("FF=1", "FF=0");
        text.replace("1X=0 10 20 30", "1X=0 10 2x 30");
        writeFile(conf, text);

        auto form = TestSupport::openWindow(folder, TestSupport::WindowOptions().hidden());
        QVERIFY(!Dialogs::errorShown());
        QVERIFY(!find<QCheckBox>(form.get(), "UseIndex")->isChecked());  // the file's 0, not the form's 1
        edit(form.get());
        find<QPushButton>(form.get(), "SAVEBtn")->click();
        QCOMPARE(changedLines(text, readFile(conf)), changes);
    }
};

QTEST_MAIN(UnreachedRowsTest)
#include "unreached_rows_test.moc"
