// The pages behind the tabs are built when first shown. The load still reads
// every value at start; a page built later must show, save and mark exactly
// what it would have if it had been built with the window.
#include "TestSupport.h"
#include "automation/Automation.h"
#include "app/ChangeMarkers.h"
#include "confview/ConfKeysModel.h"
#include "confview/ConfKeysView.h"
#include "confview/ConfViewSwitch.h"
#include "controller/Dialogs.h"
#include "app/MainWindow.h"
#include "controller/ConfController.h"
#include "controller/PageControl.h"
#include "search/SettingsIndex.h"
#include "search/SettingsSearch.h"
#include "search/WindowSearch.h"
#include "controls/NumberEdit.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <memory>

namespace {

std::unique_ptr<MainWindow> startWindow(const QString &folder, bool allPagesFirst)
{
    TestSupport::WindowOptions options;
    options.hidden();
    if (allPagesFirst)
        options.allPagesBeforeLoad();
    else
        options.pagesWhenShown();
    return TestSupport::openWindow(folder, options);
}

QJsonObject stateOf(MainWindow &form)
{
    QJsonObject state = QJsonDocument::fromJson(dumpState(form.automationTarget())).object();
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
        QVERIFY(!form->controller().hasPendingChanges());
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
        QVERIFY(!form->controller().hasPendingChanges());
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
            const ConfController::ComposedSave save = form->controller().composeSave();
            QCOMPARE(*save.after, *save.before);
        }
        QVERIFY(!untouched->findChild<QWidget *>(QStringLiteral("TexQual")));
    }

    // The search and the key table name every setting and its page from the
    // pages' declarations: opening them builds no page; picking a result
    // builds its page only.
    void theSearchAndTheKeyTableBuildNoPage()
    {
        auto form = TestSupport::openWindow(TestSupport::copyExampleGame(),
                                            TestSupport::WindowOptions().pagesWhenShown());
        PageControl *pages = form->pageControl();
        const auto built = [pages] {
            QList<int> list;
            for (int i = 0; i < pages->count(); ++i)
                if (pages->isPageBuilt(i))
                    list << i;
            return list;
        };
        const QList<int> atStart = built();
        QVERIFY(!atStart.contains(2));

        QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier);
        SettingsSearch *search = form->search()->settingsSearch();
        QVERIFY(search);
        QTest::keyClicks(search->queryEdit(), QStringLiteral("render_opengl texqual"));
        QVERIFY(!search->results().empty());
        QCOMPARE(search->results().front()->name, QString("TexQual"));
        QCOMPARE(search->results().front()->pageCaption, QString("Видео: дополнительные"));
        QCOMPARE(built(), atStart);

        openPage(*form, "TabSheet7");
        form->findChild<QToolButton *>(QStringLiteral("ShowKeys"))->click();
        ConfKeysModel *keys = form->confView()->keysView()->model();
        const int row = keys->rowOf(QStringLiteral("Render_OpenGL"), QStringLiteral("TexQual"));
        QVERIFY(row >= 0);
        QCOMPARE(keys->index(row, ConfKeysModel::PageColumn).data().toString(), QString("Видео: дополнительные"));
        QList<int> withConf = atStart;
        if (!withConf.contains(8))
            withConf << 8;
        std::sort(withConf.begin(), withConf.end());
        QCOMPARE(built(), withConf);

        // Picking the result shows its page, built then, with the focus on it.
        openPage(*form, "TabSheet6");
        QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier);
        QTest::keyClick(search->queryEdit(), Qt::Key_Return);
        QVERIFY(pages->isPageBuilt(2));
        QTRY_COMPARE(form->focusWidget(), form->findChild<QWidget *>(QStringLiteral("TexQual")));
        withConf << 2;
        std::sort(withConf.begin(), withConf.end());
        QCOMPARE(built(), withConf);
    }

    void aPageBuiltAfterTheStartMarksWhatDiffersFromTheFile()
    {
        auto form = TestSupport::openWindow(TestSupport::copyExampleGame(), TestSupport::WindowOptions().pagesWhenShown());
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
