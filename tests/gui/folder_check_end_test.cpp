// The folder check that finds no game folder ends the program through main:
// the window reports it and stops its pass, and the process goes on, so the
// outcome can be checked here.
#include "controller/Dialogs.h"
#include "app/MainWindow.h"
#include "controller/ConfController.h"
#include "TestSupport.h"

#include <QFile>
#include <QtTest>

class FolderCheckEndTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Dialogs::setAutomation(true); }

    void outcomeOfTheCheck_data()
    {
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QByteArray>("conf");
        QTest::addColumn<bool>("ends");
        QTest::newRow("the game's folder") << QString() << QByteArray() << false;
        QTest::newRow("no conf.ini") << "conf.ini" << QByteArray() << true;
        QTest::newRow("damaged conf.ini") << QString() << QByteArray("not the game's\r\n") << true;
        QTest::newRow("no all.ini") << "Users/all.ini" << QByteArray() << true;
    }

    void outcomeOfTheCheck()
    {
        QFETCH(QString, removed);
        QFETCH(QByteArray, conf);
        QFETCH(bool, ends);
        const QString game = TestSupport::copyExampleGame() + "/";
        if (!removed.isEmpty())
            QVERIFY(QFile::remove(game + removed));
        if (!conf.isEmpty()) {
            QFile file(game + "conf.ini");
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(conf);
        }
        const QByteArray before = TestSupport::readFile(game + "conf.ini");
        MainWindow window(game);
        window.start(false);
        QCOMPARE(window.ended(), ends);
        QCOMPARE(Dialogs::endStatus(), 2);
        // The pass stopped where the check failed: no user was taken.
        QCOMPARE(window.controller().activeUser().isEmpty(), ends);
        QCOMPARE(TestSupport::readFile(game + "conf.ini"), before);
    }
};

QTEST_MAIN(FolderCheckEndTest)
#include "folder_check_end_test.moc"
