// The game folder chooser's list and what it picks in advance, and the
// remembered folders behind it.
#include "gamefolder/GameFolderChooser.h"
#include "gamefolder/RecentGameFolders.h"
#include "core/GameFolderFinder.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// Each test maps the "<A>" and "<B>" written in its data rows through real() before use. Those
// rows rely on initTestCase having made A and B two different folders that pass the check.
class GameFolderChooserTest : public QObject {
    Q_OBJECT

    // Two game folders, A and B, that pass the folder check.
    QString folderA_, folderB_;

    // "A" and "B" in a row stand for the two game folders.
    QString real(const QString &placeholder) const
    {
        // It replaces every occurrence in a copy of the argument. For example, with folderA_
        // "/tmp/x", "Wine:  <A>" becomes "Wine:  /tmp/x", and "<B>/" becomes B's path with a
        // trailing slash.
        QString text = placeholder;
        return text.replace(QLatin1String("<A>"), folderA_).replace(QLatin1String("<B>"), folderB_);
    }

private slots:
    void initTestCase()
    {
        // cleanPath drops trailing and doubled separators, so the paths compare equal to the texts
        // the chooser shows and to the clean paths the chooser returns.
        folderA_ = QDir::cleanPath(TestSupport::copyExampleGame());
        folderB_ = QDir::cleanPath(TestSupport::copyExampleGame());
    }

    // The columns are the recent and found folders passed in and the current folder, which is
    // empty at the start. Then come the exact row texts the list should show, headings included,
    // and the folder expected to be picked in advance.
    void listsSectionsAndPicksAFolderInAdvance_data()
    {
        QTest::addColumn<QStringList>("recent");
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("picked");  // empty: none, Обзор… is the default

        // The temporary folders are no Steam, Proton, Lutris or Bottles place: Wine.
        QTest::newRow("found only") << QStringList() << QStringList{"<A>", "<B>"} << QString()
                                    << QStringList{"Найдены на этом компьютере", "Wine:  <A>", "Wine:  <B>"}
                                    << "<A>";
        // Recent folders come first under their own heading, and the first recent one is picked in
        // preference to a found one.
        QTest::newRow("recent first") << QStringList{"<B>"} << QStringList{"<A>"} << QString()
                                      << QStringList{"Открывались раньше", "<B>", "Найдены на этом компьютере",
                                                     "Wine:  <A>"}
                                      << "<B>";
        // The current "<B>/" has a trailing slash, yet it still matches the recent "<B>". That row
        // gets the "open now" mark and is passed over, so the pick falls to A.
        QTest::newRow("switching skips and marks the current folder")
            << QStringList{"<B>", "<A>"} << QStringList() << "<B>/"
            << QStringList{"Открывались раньше", "<B>  — открыта сейчас", "<A>"} << "<A>";
        // With only the current folder there is nothing to pick. Open stays disabled and Browse
        // becomes the default button.
        QTest::newRow("only the current folder") << QStringList{"<B>"} << QStringList() << "<B>/"
                                                 << QStringList{"Открывались раньше", "<B>  — открыта сейчас"}
                                                 << QString();
        // With no folders at all the list holds a single line that has no slash, so it cannot be
        // selected.
        QTest::newRow("nothing found") << QStringList() << QStringList() << QString()
                                       << QStringList{"Папки игры не найдены: укажите её кнопкой «Обзор…»"}
                                       << QString();
    }

    // It builds a Switching chooser and walks the list, gathering each row's text and checking its
    // selectability and tooltip. It then checks the Open and Browse buttons against whether a pick
    // is expected. When one is, it clicks Open and expects the dialog to be accepted with that
    // folder.
    void listsSectionsAndPicksAFolderInAdvance()
    {
        QFETCH(QStringList, recent);
        QFETCH(QStringList, found);
        QFETCH(QString, current);
        QFETCH(QStringList, rows);
        QFETCH(QString, picked);
        // The inputs and the expected rows get their real paths here. The current folder gets its
        // real path where it is passed to the constructor.
        for (QStringList *list : {&recent, &found, &rows})
            for (QString &item : *list)
                item = real(item);
        GameFolderChooser chooser(GameFolderChooser::Switching, recent, found, real(current));
        auto *list = chooser.findChild<QListWidget *>(QStringLiteral("GameFolders"));
        QVERIFY(list);
        QStringList shown;
        for (int i = 0; i < list->count(); ++i) {
            shown << list->item(i)->text();
            // Only folders can be picked, and their tooltip is the whole path.
            const bool folder = shown.last().contains('/');
            QCOMPARE(bool(list->item(i)->flags() & Qt::ItemIsSelectable), folder);
            if (folder)
                QVERIFY(shown.last().contains(list->item(i)->toolTip()));
        }
        QCOMPARE(shown, rows);
        auto *open = chooser.findChild<QPushButton *>(QStringLiteral("OpenBtn"));
        auto *browse = chooser.findChild<QPushButton *>(QStringLiteral("BrowseBtn"));
        // Open is enabled exactly when a folder is picked in advance. Otherwise Browse is the
        // default button, so Enter goes to it.
        QCOMPARE(open->isEnabled(), !picked.isEmpty());
        QCOMPARE(browse->isDefault(), picked.isEmpty());
        if (picked.isEmpty())
            return;
        // The check uses contains rather than equality because the picked row may carry a place
        // label in front of the path.
        QVERIFY(list->currentItem()->text().contains(real(picked)));
        open->click();
        // The accepted result and chosenFolder give the bare path, with no label or mark.
        QCOMPARE(chooser.result(), int(QDialog::Accepted));
        QCOMPARE(chooser.chosenFolder(), real(picked));
    }

    // Where each found folder was found, told by its path.
    void namesThePlaceOfAFoundFolder_data()
    {
        // Each row is a path and the Place that placeOf should give it, with "/h" as the home
        // folder. The shape of the path decides the place, not whether it lies under home.
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("place");
        using Place = GameFolderFinder::Place;
        QTest::newRow("Steam") << "/h/.local/share/Steam/steamapps/common/IL-2 Sturmovik" << int(Place::Steam);
        // A steamapps/common path outside the home folder still counts as Steam.
        QTest::newRow("Steam library elsewhere") << "/mnt/games/steamapps/common/IL2" << int(Place::Steam);
        QTest::newRow("Steam, Flatpak")
            << "/h/.var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/common/IL2" << int(Place::SteamFlatpak);
        // Under Flatpak Steam, a compatdata prefix counts as Proton, not as Steam (Flatpak).
        QTest::newRow("Proton, Flatpak")
            << "/h/.var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/compatdata/1/pfx/drive_c/IL2"
            << int(Place::Proton);
        QTest::newRow("Proton") << "/h/.steam/steam/steamapps/compatdata/15320/pfx/drive_c/IL2" << int(Place::Proton);
        QTest::newRow("Wine") << "/h/.wine/drive_c/Games/IL2" << int(Place::Wine);
        // A drive letter with no steamapps part gives Drive. The next row shows that steamapps on
        // a drive still gives Steam.
        QTest::newRow("a Windows drive") << "C:/Program Files (x86)/Ubisoft/IL2" << int(Place::Drive);
        QTest::newRow("Steam on Windows") << "D:/SteamLibrary/steamapps/common/IL2" << int(Place::Steam);
        // A drive_c under home that is not in .wine, Steam or Bottles counts as Lutris, while
        // .wine/drive_c counts as Wine.
        QTest::newRow("Lutris") << "/h/Games/il2/drive_c/IL2" << int(Place::Lutris);
        QTest::newRow("Bottles") << "/h/.local/share/bottles/bottles/il2/drive_c/IL2" << int(Place::Bottles);
        QTest::newRow("Bottles, Flatpak")
            << "/h/.var/app/com.usebottles.bottles/data/bottles/bottles/g/drive_c/IL2" << int(Place::Bottles);
    }

    void namesThePlaceOfAFoundFolder()
    {
        QFETCH(QString, folder);
        QFETCH(int, place);
        // placeOf takes std::string arguments, the second being the home folder. The Place is
        // compared as an int because the data column holds int.
        QCOMPARE(int(GameFolderFinder::placeOf(folder.toStdString(), "/h")), place);
    }

    // A found folder's label comes first and stays whole however long its
    // path, with the chooser at its narrowest.
    void theLabelComesFirstAndIsNeverCut_data()
    {
        // Each Place paired with the exact label placeLabel must give it. Drive shows as
        // "Windows".
        QTest::addColumn<int>("place");
        QTest::addColumn<QString>("label");
        using Place = GameFolderFinder::Place;
        QTest::newRow("Steam") << int(Place::Steam) << "Steam";
        QTest::newRow("Steam, Flatpak") << int(Place::SteamFlatpak) << "Steam (Flatpak)";
        QTest::newRow("Proton") << int(Place::Proton) << "Proton";
        QTest::newRow("Wine") << int(Place::Wine) << "Wine";
        QTest::newRow("Lutris") << int(Place::Lutris) << "Lutris";
        QTest::newRow("Bottles") << int(Place::Bottles) << "Bottles";
        QTest::newRow("a Windows drive") << int(Place::Drive) << "Windows";
    }

    void theLabelComesFirstAndIsNeverCut()
    {
        QFETCH(int, place);
        QFETCH(QString, label);
        QCOMPARE(GameFolderChooser::placeLabel(GameFolderFinder::Place(place)), label);

        // repeated(4) adds four copies of a 47-character segment, so the path is far wider than
        // the narrowest chooser.
        const QString longPath = real("<A>") + QStringLiteral("/a folder name far longer than any list is wide").repeated(4);
        // An AtStart chooser with one found folder shows the heading in row 0 and the folder in
        // row 1.
        GameFolderChooser chooser(GameFolderChooser::AtStart, QStringList(), QStringList{longPath});
        auto *list = chooser.findChild<QListWidget *>(QStringLiteral("GameFolders"));
        // The chooser is set to its minimum size, which is the narrowest it gets. It must be shown
        // and exposed before the viewport width means anything.
        chooser.resize(chooser.minimumSizeHint());
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        // The temporary folder is labelled Wine whatever label the data row names.
        QVERIFY(list->item(1)->text().startsWith(QStringLiteral("Wine:  ")));
        const QString text = QStringLiteral("%1:  %2").arg(label, longPath);
        // The row's text is built with this row's label and elided in the middle to the viewport
        // width less 8 pixels. The cut must leave "label:" at the start, so the elision eats the
        // path.
        const QString shown = list->fontMetrics().elidedText(text, Qt::ElideMiddle, list->viewport()->width() - 8);
        // This guard makes sure the startsWith check is not passed simply because nothing was cut.
        QVERIFY2(shown != text, "the path is long enough to be cut");
        QVERIFY2(shown.startsWith(label + QLatin1Char(':')), qPrintable(shown));
    }

    // A folder that is not the game's says what it lacks, and the chooser
    // stays open for another pick: the program does not end on it.
    void aFolderThatIsNotTheGamesIsRefused_data()
    {
        // Each row removes one file or folder from a fresh copy of the game. The message is the
        // tail that problemOf must end with.
        QTest::addColumn<QString>("remove");  // from a copy of the game folder
        QTest::addColumn<QString>("message");
        QTest::newRow("no conf.ini") << "conf.ini" << "не найден \"Conf.ini\": это не папка игры.";
        QTest::newRow("no all.ini") << "Users/all.ini" << "не найден \"Users/all.ini\": это не папка игры.";
        // The expected message says the active user named in Users/all.ini has no folder, so
        // removing Users/pilot is expected to produce that problem.
        QTest::newRow("no user folder") << "Users/pilot"
                                        << "нет каталога активного пользователя, указанного в \"Users/all.ini\".";
    }

    void aFolderThatIsNotTheGamesIsRefused()
    {
        QFETCH(QString, remove);
        QFETCH(QString, message);
        // Each row gets its own copy, so folderA_ stays whole for the other tests and for the
        // check at the end.
        const QString folder = QDir::cleanPath(TestSupport::copyExampleGame());
        const QString path = folder + "/" + remove;
        // A folder needs removeRecursively and a file needs QFile::remove. If the removal fails,
        // the row would test nothing.
        QVERIFY(QFileInfo(path).isDir() ? QDir(path).removeRecursively() : QFile::remove(path));
        // problemOf names the folder and ends with the reason. For a folder that passes it returns
        // an empty string, as the check on folderA_ shows.
        QVERIFY2(GameFolderChooser::problemOf(folder).endsWith(message), qPrintable(GameFolderChooser::problemOf(folder)));
        QVERIFY(GameFolderChooser::problemOf(folder).contains(folder));
        QCOMPARE(GameFolderChooser::problemOf(folderA_), QString());

        // Picked from the list: the warning, and the chooser is still there.
        GameFolderChooser chooser(GameFolderChooser::AtStart, {folder}, {});
        chooser.show();
        QString warned;
        // A zero timer runs on a later event loop pass. The warning is expected to be modal, so
        // that pass falls inside the warning's own loop while click() has not yet returned. If no
        // box shows, warned stays empty and the check after click() fails.
        QTimer::singleShot(0, &chooser, [&warned] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                warned = box->windowTitle() + ": " + box->text();
                box->accept();
            }
        });
        chooser.findChild<QPushButton *>(QStringLiteral("OpenBtn"))->click();
        // The warning box's title must be "Предупреждение", and its text must end with the same
        // reason problemOf gives.
        QVERIFY2(warned.startsWith("Предупреждение: ") && warned.endsWith(message), qPrintable(warned));
        QVERIFY(chooser.isVisible());
        // A result of 0 equals QDialog::Rejected, and here it means the dialog never finished. No
        // folder is chosen, so the player can pick again.
        QCOMPARE(chooser.result(), 0);
        QCOMPARE(chooser.chosenFolder(), QString());
    }

    void theProgramStartedFromAMenuAsksPlainly()
    {
        // Started from a menu, the chooser has no lists and no found folders to describe.
        GameFolderChooser chooser(GameFolderChooser::AtStartFromMenu, {}, {});
        QStringList texts;
        for (const QLabel *label : chooser.findChildren<QLabel *>())
            texts << label->text();
        // Comparing whole lists requires exactly one label in the chooser, with this text.
        QCOMPARE(texts, QStringList{"Выберите папку игры (в ней лежат conf.ini и папка Users):"});
    }

    // The next start opens the last folder only when its last start passed
    // the folder check; the list keeps the ten most recent, each once.
    void remembersFoldersMostRecentFirst()
    {
        QTemporaryDir config;
        // XDG_CONFIG_HOME points at an empty temporary folder, so the remembered folders start
        // from nothing, as the next check expects.
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        QCOMPARE(RecentGameFolders::lastPassed(), QString());
        // Twelve folders are remembered, each with a trailing slash. They are stored without the
        // slash, and only the ten newest stay, so /games/0 and /games/1 fall out.
        for (int i = 0; i < 12; ++i)
            RecentGameFolders::remember(QStringLiteral("/games/%1/").arg(i));
        // Remembering /games/5 again moves its single entry to the front. The list reads 5, 11,
        // 10, 9 and so on.
        RecentGameFolders::remember(QStringLiteral("/games/5"));
        const QStringList folders = RecentGameFolders::list();
        QCOMPARE(folders.size(), 10);
        QCOMPARE(folders.mid(0, 3), (QStringList{"/games/5", "/games/11", "/games/10"}));
        QCOMPARE(folders.count(QStringLiteral("/games/5")), 1);
        // remember also records the folder as the last one whose start passed the check.
        QCOMPARE(RecentGameFolders::lastPassed(), QStringLiteral("/games/5"));
        // startingOnLast clears that mark but leaves the list as it was. A later remember sets the
        // mark again.
        RecentGameFolders::startingOnLast();
        QCOMPARE(RecentGameFolders::lastPassed(), QString());
        QCOMPARE(RecentGameFolders::list(), folders);
        RecentGameFolders::remember(QStringLiteral("/games/5"));
        QCOMPARE(RecentGameFolders::lastPassed(), QStringLiteral("/games/5"));
    }
};

QTEST_MAIN(GameFolderChooserTest)
#include "game_folder_chooser_test.moc"
