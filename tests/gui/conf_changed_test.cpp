// The save against a conf.ini that others change: the question (reload,
// write over, cancel), automation's answer, the dry run, the status-bar
// note, and the earlier versions with their restore.
#include "TestSupport.h"
#include "app/ConfListing.h"
#include "app/Dialogs.h"
#include "app/HistoryDialog.h"
#include "app/MainWindow.h"
#include "joystick/JoystickPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
}

// The game's own save while the window is open: FullScreen 1 -> 0, MusicVolume 8 -> 2.
QByteArray gameChanges(const QString &conf)
{
    QByteArray bytes = TestSupport::readFile(conf);
    bytes.replace("FullScreen=1\r\n", "FullScreen=0\r\n");
    bytes.replace("MusicVolume=8\r\n", "MusicVolume=2\r\n");
    writeAll(conf, bytes);
    return bytes;
}

// Clicks the box's button with that text when the next box opens (and Yes
// on a confirmation before it).
void answer(const QString &button, QStringList *texts = nullptr)
{
    QTimer::singleShot(0, [=] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        if (texts)
            *texts << box->text();
        if (box->button(QMessageBox::Yes)) {
            if (button != "Yes")
                answer(button, texts);
            box->button(QMessageBox::Yes)->click();
            return;
        }
        for (QAbstractButton *b : box->buttons())
            if (b->text() == button)
                return b->click();
        QFAIL(qPrintable("no button " + button));
    });
}

} // namespace

class ConfChangedTest : public QObject {
    Q_OBJECT

    QString game_;
    std::unique_ptr<MainWindow> form_;

    MainWindow &open()
    {
        game_ = TestSupport::copyExampleGame();
        QDir::setCurrent(game_);
        form_ = std::make_unique<MainWindow>(game_ + "/");
        form_->start(false);
        return *form_;
    }
    QString confName_ = QStringLiteral("conf.ini");
    QString conf() const { return game_ + "/" + confName_; }
    void clickSave() { form_->findChild<QPushButton *>("SAVEBtn")->click(); }

private slots:
    void cleanup()
    {
        form_.reset();
        confName_ = QStringLiteral("conf.ini");
        Dialogs::setAutomation(false);
    }

    void theDryRunWritesNothing()
    {
        MainWindow &form = open();
        const QByteArray before = TestSupport::readFile(conf());
        form.findChild<QCheckBox *>("FullScreen")->click();
        const MainWindow::ComposedSave save = form.composeSave();
        QCOMPARE(QByteArray::fromStdString(*save.before), before);
        QVERIFY(save.after->find("FullScreen=0\r\n") != std::string::npos);
        QVERIFY(save.gameFile);
        QVERIFY(!save.changedSinceLoad);
        QCOMPARE(TestSupport::readFile(conf()), before);
    }

    void writeOverKeepsTheOtherLines()
    {
        MainWindow &form = open();
        form.findChild<QCheckBox *>("Use3Renders")->click();
        const QByteArray changed = gameChanges(conf());
        QStringList texts;
        answer("Записать поверх", &texts);
        clickSave();
        QCOMPARE(texts.size(), 2);
        QVERIFY2(texts[1].contains("изменен другой программой"), qPrintable(texts[1]));
        const QByteArray now = TestSupport::readFile(conf());
        // The window's values win for Halvane's keys; the rest is the file as it is now.
        QVERIFY(now.contains("FullScreen=1\r\n"));
        QVERIFY(now.contains("MusicVolume=8\r\n"));
        QVERIFY(now != changed);
    }

    // The confirmation's dry run is written only while the file is as it
    // was read for it: the game's save while the box is open is noticed.
    void aChangeWhileTheConfirmationIsOpenIsAskedAbout()
    {
        MainWindow &form = open();
        form.findChild<QCheckBox *>("Use3Renders")->click();
        QByteArray changed;
        QStringList texts;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box && box->button(QMessageBox::Yes));
            texts << box->text();
            changed = gameChanges(conf());
            answer("Отмена", &texts);
            box->button(QMessageBox::Yes)->click();
        });
        clickSave();
        QCOMPARE(texts.size(), 2);
        QVERIFY2(texts[1].contains("изменен другой программой"), qPrintable(texts[1]));
        QCOMPARE(TestSupport::readFile(conf()), changed);
    }

    void reloadShowsTheFileAndWritesNothing()
    {
        MainWindow &form = open();
        auto *axes = form.joystickPage()->findChild<QListWidget *>("Canal");
        const int listed = axes->count();
        QVERIFY(listed > 0);
        const QByteArray changed = gameChanges(conf());
        QTRY_COMPARE(form.changedOnDiskNote(), QString("Conf.ini изменен"));
        answer("Перечитать");
        clickSave();
        QCOMPARE(TestSupport::readFile(conf()), changed);
        QVERIFY(!form.findChild<QCheckBox *>("FullScreen")->isChecked());
        QCOMPARE(form.changedOnDiskNote(), QString());
        QCOMPARE(axes->count(), listed);  // listed anew, not once more
    }

    void cancelWritesNothing()
    {
        open();
        const QByteArray changed = gameChanges(conf());
        answer("Отмена");
        clickSave();
        QCOMPARE(TestSupport::readFile(conf()), changed);
    }

    void automationAnswersCancel()
    {
        Dialogs::setAutomation(true);
        open();
        const QByteArray changed = gameChanges(conf());
        form_->onSaveClicked();
        QVERIFY(Dialogs::errorShown());
        QCOMPARE(TestSupport::readFile(conf()), changed);
    }

    void neverBuildsOnAFileThatIsNoGameFile()
    {
        Dialogs::setAutomation(true);
        open();
        const QByteArray half = TestSupport::readFile(conf()).mid(TestSupport::readFile(conf()).indexOf("[window]"));
        writeAll(conf(), half);  // the game's writer halfway: [il2] not there yet
        const MainWindow::ComposedSave save = form_->composeSave();
        QVERIFY(!save.gameFile);
        QVERIFY(save.changedSinceLoad);
        form_->onSaveClicked();
        QCOMPARE(TestSupport::readFile(conf()), half);
    }

    void earlierVersionsAreListedComparedAndRestored_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("damaged");
        QTest::newRow("conf.ini") << "conf.ini" << false;
        QTest::newRow("another letter case") << "Conf.ini" << false;
        // The way back is there when it is needed: the version is a game file, the current one is not.
        QTest::newRow("conf.ini damaged since") << "conf.ini" << true;
    }

    void earlierVersionsAreListedComparedAndRestored()
    {
        QFETCH(QString, name);
        QFETCH(bool, damaged);
        game_ = TestSupport::copyExampleGame();
        confName_ = name;
        if (name != "conf.ini")
            QVERIFY(QFile::rename(game_ + "/conf.ini", conf()));
        QDir::setCurrent(game_);
        form_ = std::make_unique<MainWindow>(game_ + "/");
        form_->start(false);
        MainWindow &form = *form_;
        const QByteArray first = TestSupport::readFile(conf());
        form.findChild<QCheckBox *>("FullScreen")->click();
        answer("Yes");
        clickSave();
        QVERIFY(TestSupport::readFile(conf()).contains("FullScreen=0\r\n"));

        form.showHistory();
        auto *dialog = form.findChild<HistoryDialog *>("HistoryDialog");
        QVERIFY(dialog);
        QCOMPARE(dialog->versionCount(), 1);
        dialog->choose(0);
        QVERIFY2(dialog->differences().contains("- ") && dialog->differences().contains("FullScreen=1")
                     && dialog->differences().contains("+ ") && dialog->differences().contains("FullScreen=0"),
                 qPrintable(dialog->differences()));

        QStringList texts;
        if (damaged) {
            writeAll(conf(), "garbage\r\n");
            answer("Записать поверх", &texts);  // it changed since the load, too
        } else {
            answer("Yes", &texts);
        }
        dialog->restoreChosen();
        QCOMPARE(TestSupport::readFile(conf()), first);
        QVERIFY2(texts.value(0).startsWith("Восстановить"), qPrintable(texts.value(0)));
        QVERIFY(form.findChild<QCheckBox *>("FullScreen")->isChecked());  // loaded again
        QVERIFY(!form.listing()->changedRows().empty());
        QCOMPARE(dialog->versionCount(), 2);  // the restore kept what it replaced
    }
};

QTEST_MAIN(ConfChangedTest)
#include "conf_changed_test.moc"
