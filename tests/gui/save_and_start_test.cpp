// "Записать и запустить игру" in the window: the way to start the game is
// worked out only when the player turns to the button; a folder in no known
// place turns it off with the reason; the game's program is asked for
// before anything is saved, with the likeliest .exe selected.
#include "TestSupport.h"
#include "app/MainWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class SaveAndStartTest : public QObject {
    Q_OBJECT
    QTemporaryDir root_;
    QString wineGame_;

private slots:
    void initTestCase()
    {
        // A home with a Wine prefix holding the game, and a stand-in wine on PATH.
        const QString home = root_.filePath(QStringLiteral("home"));
        writeFile(home + QStringLiteral("/.wine/system.reg"), "WINE REGISTRY Version 2\n");
        wineGame_ = home + QStringLiteral("/.wine/drive_c/Games/IL2");
        QDir().mkpath(QFileInfo(wineGame_).path());
        QVERIFY(QDir().rename(TestSupport::copyExampleGame(), wineGame_));
        writeFile(wineGame_ + QStringLiteral("/il2fb.exe"), "MZ");
        writeFile(wineGame_ + QStringLiteral("/setup.exe"), QByteArray(4096, 'x'));
        writeFile(wineGame_ + QStringLiteral("/launcher.exe"), QByteArray(64, 'x'));
        const QString bin = root_.filePath(QStringLiteral("bin"));
        writeFile(bin + QStringLiteral("/wine"), "#!/bin/sh\nexit 0\n");
        QFile::setPermissions(bin + QStringLiteral("/wine"), QFile::ReadOwner | QFile::ExeOwner);
        qputenv("HOME", home.toLocal8Bit());
        qputenv("PATH", bin.toLocal8Bit());
    }

    void theWayIsWorkedOutWhenThePlayerTurnsToTheButton()
    {
        auto form = TestSupport::openWindow(wineGame_);
        auto *button = form->findChild<QPushButton *>(QStringLiteral("SaveAndStartBtn"));
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("Записать и запустить игру"));
        QVERIFY(button->toolTip().isEmpty());  // nothing looked for at start
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(button, &enter);
        QVERIFY(button->isEnabled());
        const QString prefix = QFileInfo(root_.filePath(QStringLiteral("home/.wine"))).canonicalFilePath();
        QCOMPARE(button->toolTip(),
                 QStringLiteral("Записать изменения, запустить игру в Wine (префикс %1) и закрыть программу\n"
                                "Программа игры (*.exe) будет выбрана при первом запуске")
                     .arg(prefix));
        // Both captions whole, side by side.
        auto *save = form->findChild<QPushButton *>(QStringLiteral("SAVEBtn"));
        QVERIFY(save->geometry().right() < button->geometry().left());
        QVERIFY(button->width() >= button->sizeHint().width());
        // The undo and redo arrows close the row.
        auto *redo = form->findChild<QWidget *>(QStringLiteral("RedoBtn"));
        QVERIFY(button->geometry().right() < form->findChild<QWidget *>(QStringLiteral("UndoBtn"))->geometry().left());
        QCOMPARE(redo->geometry().right(), save->geometry().left() + 600);
    }

    void aFolderInNoKnownPlaceTurnsTheButtonOff()
    {
        auto form = TestSupport::openWindow(TestSupport::copyExampleGame());
        auto *button = form->findChild<QPushButton *>(QStringLiteral("SaveAndStartBtn"));
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(button, &enter);
        QVERIFY(!button->isEnabled());
        QCOMPARE(button->toolTip(),
                 QStringLiteral("Запуск игры недоступен: папка игры не в библиотеке Steam, не в игре Lutris, не в "
                                "бутылке Bottles и не в префиксе Wine"));
    }

    void theProgramIsAskedForBeforeTheSaveWithTheLikeliestSelected()
    {
        auto form = TestSupport::openWindow(wineGame_);
        const QByteArray before = TestSupport::readFile(wineGame_ + QStringLiteral("/conf.ini"));
        form->findChild<QCheckBox *>(QStringLiteral("FullScreen"))->click();
        QStringList selected;
        QString folder;
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            selected = dialog->selectedFiles();
            folder = dialog->directory().path();
            dialog->reject();
        });
        form->findChild<QPushButton *>(QStringLiteral("SaveAndStartBtn"))->click();
        QCOMPARE(selected, QStringList{QFileInfo(wineGame_ + QStringLiteral("/il2fb.exe")).canonicalFilePath()});
        QCOMPARE(folder, QFileInfo(wineGame_).canonicalFilePath());
        // Cancelled: nothing saved, the editor still open.
        QCOMPARE(TestSupport::readFile(wineGame_ + QStringLiteral("/conf.ini")), before);
        QVERIFY(!form->ended());
    }
};

QTEST_MAIN(SaveAndStartTest)
#include "save_and_start_test.moc"
