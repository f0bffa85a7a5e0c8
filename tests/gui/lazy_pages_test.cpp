// The pages behind the tabs are built when first shown. The load still reads
// every value at start; a page built later must show, save and mark exactly
// what it would have if it had been built with the window.
#include "TestSupport.h"
#include "automation/Automation.h"
#include "app/ChangeMarkers.h"
#include "app/Dialogs.h"
#include "app/MainWindow.h"
#include "app/PageControl.h"
#include "controls/NumberEdit.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

std::unique_ptr<MainWindow> startWindow(const QString &folder, bool allPagesFirst)
{
    QDir::setCurrent(folder);
    auto form = std::make_unique<MainWindow>(folder + "/");
    if (allPagesFirst)
        form->pageControl()->buildAllPages();
    form->start(false);
    return form;
}

QJsonObject stateOf(const MainWindow &form)
{
    QJsonObject state = QJsonDocument::fromJson(dumpState(form)).object();
    state.remove(QStringLiteral("page"));  // which tab is open
    return state;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

void openPage(MainWindow &form, const char *sheet)
{
    form.pageControl()->setCurrentWidget(form.findChild<QWidget *>(QLatin1String(sheet)));
}

} // namespace

class LazyPagesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Dialogs::setAutomation(true); }

    // First: the error flag is the process's own. An address the boxes
    // cannot show stops no load: it stays in the file, a save builds no page
    // for it, and the page, when built, shows what it can of it.
    void anAddressTheBoxesCannotShowStaysInTheFile()
    {
        QVERIFY(!Dialogs::errorShown());
        const QString folder = TestSupport::copyExampleGame();
        const QString conf = folder + "/conf.ini";
        QByteArray text = TestSupport::readFile(conf);
        QVERIFY(text.contains("localHost=192.168.0.12"));
        text.replace("localHost=192.168.0.12", "localHost=10.7.x.1");
        text.replace("FF=1", "FF=0");
        writeFile(conf, text);

        auto form = startWindow(folder, false);
        QVERIFY(!Dialogs::errorShown());
        QVERIFY(!form->hasPendingChanges());
        form->findChild<QPushButton *>(QStringLiteral("SAVEBtn"))->click();
        QCOMPARE(TestSupport::readFile(conf), text);
        QVERIFY2(!form->findChild<QWidget *>(QStringLiteral("IP0")), "a save builds no page");

        // A player's tick is written, and only that.
        openPage(*form, "TabSheet9");
        form->findChild<QCheckBox *>(QStringLiteral("FF"))->click();
        form->findChild<QPushButton *>(QStringLiteral("SAVEBtn"))->click();
        QByteArray expected = text;
        expected.replace("FF=0", "FF=1");
        QCOMPARE(TestSupport::readFile(conf), expected);
        QVERIFY(!form->findChild<QWidget *>(QStringLiteral("IP0")));

        openPage(*form, "TabSheet8");
        auto *ip0 = form->findChild<NumberEdit *>(QStringLiteral("IP0"));
        QCOMPARE(ip0->intValue(), 10);
        QCOMPARE(form->findChild<NumberEdit *>(QStringLiteral("IP1"))->intValue(), 7);
        QVERIFY2(ip0->toolTip().contains(QStringLiteral("10.7.x.1")), qPrintable(ip0->toolTip()));
        QVERIFY(!form->hasPendingChanges());
    }

    void pagesBuiltWhenShownMatchPagesBuiltAtOnce_data()
    {
        QTest::addColumn<QString>("game");
        const QString source = QString::fromLocal8Bit(qgetenv("HALVANE_SOURCE_DIR"));
        QTest::newRow("examples/game") << QString::fromLocal8Bit(qgetenv("HALVANE_EXAMPLES_DIR")) + "/game";
        QTest::newRow("quirks") << source + "/tests/fixtures/quirks-game";
        // Players' own game folders, where they are beside the project.
        const QDir samples(QString::fromLocal8Bit(qgetenv("HALVANE_SAMPLES_DIR")));
        for (const QString &name : samples.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QString folder = samples.filePath(name);
            if (QFile::exists(folder + "/conf.ini") && QFile::exists(folder + "/Users/all.ini"))
                QTest::newRow(qPrintable("real: " + name)) << folder;
        }
    }

    void pagesBuiltWhenShownMatchPagesBuiltAtOnce()
    {
        QFETCH(QString, game);
        auto atOnce = startWindow(TestSupport::copyGame(game), true);
        auto lazy = startWindow(TestSupport::copyGame(game), false);
        auto untouched = startWindow(TestSupport::copyGame(game), false);

        for (const char *name : {"TexQual", "SoundUse", "Arcade", "MaxFLAK", "Canal", "IP0"})
            QVERIFY2(!lazy->findChild<QWidget *>(QLatin1String(name)), name);
        QVERIFY(lazy->findChild<QWidget *>(QStringLiteral("FullScreen")));

        // Every page opened by its tab, as a player does.
        for (int i = 0; i < lazy->pageControl()->count(); ++i)
            lazy->pageControl()->setCurrentIndex(i);
        QCOMPARE(stateOf(*lazy), stateOf(*atOnce));

        // With no edit, a save writes nothing, whichever pages were built,
        // and builds none.
        for (MainWindow *form : {atOnce.get(), lazy.get(), untouched.get()}) {
            const MainWindow::ComposedSave save = form->composeSave();
            QCOMPARE(*save.after, *save.before);
        }
        QVERIFY(!untouched->findChild<QWidget *>(QStringLiteral("TexQual")));
    }

    void aPageBuiltAfterTheStartMarksWhatDiffersFromTheFile()
    {
        auto form = TestSupport::openExampleWindow(false);
        form->changeMarkers()->toggleAction()->setChecked(true);
        openPage(*form, "TabSheet3");
        auto *sound = form->findChild<QCheckBox *>(QStringLiteral("SoundUse"));
        QVERIFY(sound);
        QVERIFY(!form->changeMarkers()->isMarked(sound));
        QVERIFY2(sound->isChecked(), "SoundUse=1 from the file, not the form's unticked default");
        sound->click();
        QVERIFY(form->changeMarkers()->isMarked(sound));
        form->changeMarkers()->revertToLoaded(sound);
        QVERIFY(sound->isChecked());
        QVERIFY(!form->changeMarkers()->isMarked(sound));
    }
};

QTEST_MAIN(LazyPagesTest)
#include "lazy_pages_test.moc"
