// The game folder chooser's list and what it picks in advance, and the
// remembered folders behind it.
#include "app/GameFolderChooser.h"
#include "app/RecentGameFolders.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

class GameFolderChooserTest : public QObject {
    Q_OBJECT

private slots:
    void listsSectionsAndPicksAFolderInAdvance_data()
    {
        QTest::addColumn<QStringList>("recent");
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("picked");  // empty: none, Обзор… is the default

        QTest::newRow("found only") << QStringList() << QStringList{"/s/IL2", "/w/IL2"} << QString()
                                    << QStringList{"Найдены на этом компьютере", "/s/IL2", "/w/IL2"} << "/s/IL2";
        QTest::newRow("recent first") << QStringList{"/w/IL2"} << QStringList{"/s/IL2"} << QString()
                                      << QStringList{"Открывались раньше", "/w/IL2", "Найдены на этом компьютере",
                                                     "/s/IL2"}
                                      << "/w/IL2";
        QTest::newRow("switching skips the current folder")
            << QStringList{"/w/IL2", "/s/IL2"} << QStringList() << "/w/IL2/"
            << QStringList{"Открывались раньше", "/w/IL2", "/s/IL2"} << "/s/IL2";
        QTest::newRow("only the current folder") << QStringList{"/w/IL2"} << QStringList() << "/w/IL2/"
                                                 << QStringList{"Открывались раньше", "/w/IL2"} << QString();
        QTest::newRow("nothing found") << QStringList() << QStringList() << QString()
                                       << QStringList{"Папки игры не найдены: укажите её кнопкой «Обзор…»"}
                                       << QString();
    }

    void listsSectionsAndPicksAFolderInAdvance()
    {
        QFETCH(QStringList, recent);
        QFETCH(QStringList, found);
        QFETCH(QString, current);
        QFETCH(QStringList, rows);
        QFETCH(QString, picked);
        GameFolderChooser chooser(GameFolderChooser::Switching, recent, found, current);
        auto *list = chooser.findChild<QListWidget *>(QStringLiteral("GameFolders"));
        QVERIFY(list);
        QStringList shown;
        for (int i = 0; i < list->count(); ++i) {
            shown << list->item(i)->text();
            // Only folders can be picked.
            QCOMPARE(bool(list->item(i)->flags() & Qt::ItemIsSelectable), shown.last().startsWith('/'));
        }
        QCOMPARE(shown, rows);
        auto *open = chooser.findChild<QPushButton *>(QStringLiteral("OpenBtn"));
        auto *browse = chooser.findChild<QPushButton *>(QStringLiteral("BrowseBtn"));
        QCOMPARE(open->isEnabled(), !picked.isEmpty());
        QCOMPARE(browse->isDefault(), picked.isEmpty());
        if (picked.isEmpty())
            return;
        QCOMPARE(list->currentItem()->text(), picked);
        open->click();
        QCOMPARE(chooser.result(), int(QDialog::Accepted));
        QCOMPARE(chooser.chosenFolder(), picked);
    }

    // The next start opens the last folder only when its last start passed
    // the folder check; the list keeps the ten most recent, each once.
    void remembersFoldersMostRecentFirst()
    {
        QTemporaryDir config;
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        QCOMPARE(RecentGameFolders::lastPassed(), QString());
        for (int i = 0; i < 12; ++i)
            RecentGameFolders::remember(QStringLiteral("/games/%1/").arg(i));
        RecentGameFolders::remember(QStringLiteral("/games/5"));
        const QStringList folders = RecentGameFolders::list();
        QCOMPARE(folders.size(), 10);
        QCOMPARE(folders.mid(0, 3), (QStringList{"/games/5", "/games/11", "/games/10"}));
        QCOMPARE(folders.count(QStringLiteral("/games/5")), 1);
        QCOMPARE(RecentGameFolders::lastPassed(), QStringLiteral("/games/5"));
        RecentGameFolders::startingOnLast();
        QCOMPARE(RecentGameFolders::lastPassed(), QString());
        QCOMPARE(RecentGameFolders::list(), folders);
        RecentGameFolders::remember(QStringLiteral("/games/5"));
        QCOMPARE(RecentGameFolders::lastPassed(), QStringLiteral("/games/5"));
    }
};

QTEST_MAIN(GameFolderChooserTest)
#include "game_folder_chooser_test.moc"
