// The save against a conf.ini that others change: their changes stay, a key
// both changed is asked about (take the file's, keep mine, cancel),
// automation's answer, the dry run, the status-bar notes, and the earlier
// versions with their restore.
#include "TestSupport.h"
#include "confview/ConfListing.h"
#include "controller/Dialogs.h"
#include "core/HistoryStore.h"
#include "history/HistoryDialog.h"
#include "app/MainWindow.h"
#include "controller/ConfController.h"
#include "controls/NumberEdit.h"
#include "controller/PageControl.h"
#include "joystick/JoystickPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QListWidget>
#include <QSlider>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <set>
#include <thread>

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
        form_ = TestSupport::openWindow(game_, TestSupport::WindowOptions().pagesWhenShown().hidden());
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
        const ConfController::ComposedSave save = form.controller().composeSave();
        QCOMPARE(QByteArray::fromStdString(*save.before), before);
        QVERIFY(save.after->find("FullScreen=0\r\n") != std::string::npos);
        QVERIFY(save.gameFile);
        QVERIFY(!save.changedSinceLoad);
        QCOMPARE(TestSupport::readFile(conf()), before);
    }

    // The game changes FullScreen 1 -> 0 and MusicVolume 8 -> 2 while the
    // window is open; the player changes one key.
    void anotherProgramsChanges_data()
    {
        QTest::addColumn<QString>("edit");      // "Use3Renders": ticked; "MusicVolume": bar to 5
        QTest::addColumn<QString>("button");    // the answer to the question; "" when none is asked
        QTest::addColumn<QStringList>("lines"); // in conf.ini afterwards
        QTest::addColumn<bool>("stillChanged"); // the window still has a change to save

        QTest::newRow("another key: both kept, nothing asked")
            << "Use3Renders" << "" << QStringList{"FullScreen=0", "MusicVolume=2", "Use3Renders=1"} << false;
        QTest::newRow("the same key: the file's value taken")
            << "MusicVolume" << "Взять из файла" << QStringList{"FullScreen=0", "MusicVolume=2", "Use3Renders=0"}
            << false;
        QTest::newRow("the same key: mine kept")
            << "MusicVolume" << "Оставить мои" << QStringList{"FullScreen=0", "MusicVolume=5", "Use3Renders=0"}
            << false;
        QTest::newRow("the same key: cancelled")
            << "MusicVolume" << "Отмена" << QStringList{"FullScreen=0", "MusicVolume=2", "Use3Renders=0"} << true;
    }

    void anotherProgramsChanges()
    {
        QFETCH(QString, edit);
        QFETCH(QString, button);
        QFETCH(QStringList, lines);
        MainWindow &form = open();
        form.pageControl()->buildAllPages();
        auto *volume = form.findChild<QSlider *>("MusicVolume");
        if (edit == "Use3Renders")
            form.findChild<QCheckBox *>("Use3Renders")->click();
        else
            volume->setValue(5);
        gameChanges(conf());
        QStringList texts;
        answer(button.isEmpty() ? "Yes" : button, &texts);
        clickSave();
        QCOMPARE(texts.size(), button.isEmpty() ? 1 : 2);
        if (!button.isEmpty()) {
            QVERIFY2(texts[1].contains("MusicVolume: в файле «2», в окне «5»"), qPrintable(texts[1]));
            QVERIFY2(!texts[1].contains("FullScreen"), qPrintable(texts[1]));
        }
        const QByteArray now = TestSupport::readFile(conf());
        for (const QString &line : lines)
            QVERIFY2(now.contains("\n" + line.toLatin1() + "\r\n"), qPrintable(line));
        QTEST(form.controller().hasPendingChanges(), "stillChanged");
        if (button.isEmpty())
            QVERIFY2(form.statusNote().contains("другой программы"), qPrintable(form.statusNote()));
        if (button == "Взять из файла")
            QCOMPARE(volume->value(), 2);  // the window shows what the file holds
        if (button != "Отмена")  // an unchanged key another program changed shows too
            QVERIFY(!form.findChild<QCheckBox *>("FullScreen")->isChecked());
    }

    // The window follows the file: what another program changes shows at
    // once in every setting the player did not change, and the status bar
    // names it; a setting the player changed keeps the player's value.
    void theWindowFollowsTheFile_data()
    {
        QTest::addColumn<bool>("playerEdit");  // the player ticked Use3Renders first
        QTest::newRow("no change of the player's: the file is read again") << false;
        QTest::newRow("with a change of the player's: it stays") << true;
    }

    void theWindowFollowsTheFile()
    {
        QFETCH(bool, playerEdit);
        MainWindow &form = open();
        form.pageControl()->buildAllPages();
        auto *fullScreen = form.findChild<QCheckBox *>("FullScreen");
        auto *volume = form.findChild<QSlider *>("MusicVolume");
        auto *threeScreens = form.findChild<QCheckBox *>("Use3Renders");
        QVERIFY(fullScreen->isChecked());
        if (playerEdit)
            threeScreens->click();
        gameChanges(conf());
        QTRY_VERIFY(!fullScreen->isChecked());
        QCOMPARE(volume->value(), 2);
        QVERIFY2(form.statusNote().contains("FullScreen") && form.statusNote().contains("MusicVolume"),
                 qPrintable(form.statusNote()));
        QCOMPARE(threeScreens->isChecked(), playerEdit);
        QCOMPARE(form.controller().hasPendingChanges(), playerEdit);
        if (!playerEdit) {
            QCOMPARE(form.controller().model().rowOf("FullScreen")->fileText, std::optional<std::string>("0"));
            return;
        }
        // The save writes the player's change only, on the file as it is.
        const QByteArray before = TestSupport::readFile(conf());
        answer("Yes");
        clickSave();
        QByteArray expected = before;
        expected.replace("Use3Renders=0\r\n", "Use3Renders=1\r\n");
        QCOMPARE(TestSupport::readFile(conf()), expected);
    }

    // The player's curve and another program's unreadable one: taking the
    // file's value stops nothing. The save writes what it says (the other
    // change too), reports it, and the window shows the file's curve.
    void takingAnUnreadableCurveFromTheFileIsNoFailure()
    {
        MainWindow &form = open();
        form.pageControl()->buildAllPages();
        form.findChild<QCheckBox *>("FullScreen")->click();
        auto *box = form.findChild<NumberEdit *>("XX3Num");
        box->setFocus();
        box->setText("55");
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(form.joystickPage()->changedCurveKeys(), std::vector<std::string>{"1X"});
        QByteArray bytes = TestSupport::readFile(conf());
        bytes.replace("1X=0 10 20 30 40 50 60 70 80 90 100 0\r\n", "1X=abc\r\n");
        writeAll(conf(), bytes);
        QStringList texts;
        answer("Взять из файла", &texts);
        // An error box after the answer would be the fault: note it and close it.
        QStringList errors;
        QTimer::singleShot(500, [&errors] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                errors << box->text();
                box->close();
            }
        });
        clickSave();
        QTest::qWait(600);
        QCOMPARE(errors, QStringList());
        QCOMPARE(texts.size(), 2);
        const QByteArray now = TestSupport::readFile(conf());
        QVERIFY(now.contains("\nFullScreen=0\r\n"));
        QVERIFY(now.contains("\n1X=abc\r\n"));
        QVERIFY2(form.statusNote().contains("1"), qPrintable(form.statusNote()));
        QVERIFY(!form.controller().hasPendingChanges());
        QCOMPARE(form.joystickPage()->curves().row(0)[3], CurveRow::Unset);  // the file's, not the player's 55
    }

    // A curve box holding pasted text that is no number: asking whether
    // anything changed (the queued check after the paste, the save's first
    // question) is no failure; the save says what the text is and writes nothing.
    void pastedCurveTextIsReportedBySaveAlone()
    {
        MainWindow &form = open();
        form.pageControl()->buildAllPages();
        auto *box = form.findChild<NumberEdit *>("XX3Num");
        box->setFocus();
        box->setText("55");
        QTest::keyClick(box, Qt::Key_Return);
        QApplication::clipboard()->setText("4x");
        box->selectAll();
        box->paste();
        QCOMPARE(box->text(), QStringLiteral("4x"));
        QTest::qWait(50);  // the queued check of changes runs
        QVERIFY(form.controller().hasPendingChanges());
        const QByteArray before = TestSupport::readFile(conf());
        answer("Yes");
        QStringList errors;
        QTimer::singleShot(500, [&errors] {
            if (auto *shown = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                errors << shown->text();
                shown->close();
            }
        });
        clickSave();
        QTest::qWait(600);
        QCOMPARE(errors, QStringList{"'4x' is not a valid floating point value."});
        QCOMPARE(TestSupport::readFile(conf()), before);
    }

    // "Перечитать" drops the player's changes once they say so, and reads
    // the file again; "No" keeps them.
    void rereadDropsTheChangesOnceAsked_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("dropped");
        QTest::newRow("yes: read again") << "&Yes" << true;
        QTest::newRow("no: the changes stay") << "&No" << false;
    }

    void rereadDropsTheChangesOnceAsked()
    {
        QFETCH(QString, button);
        QFETCH(bool, dropped);
        MainWindow &form = open();
        auto *threeScreens = form.findChild<QCheckBox *>("Use3Renders");
        threeScreens->click();
        QVERIFY(form.controller().hasPendingChanges());
        QStringList texts;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            texts << box->text();
            box->button(button == "&Yes" ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        form.findChild<QAction *>("RereadAction")->trigger();
        QCOMPARE(texts.size(), 1);
        QCOMPARE(threeScreens->isChecked(), !dropped);
        QCOMPARE(form.controller().hasPendingChanges(), !dropped);
    }

    // Another program cut the file to its first sections
    // after the load. The player's answer decides; nothing merges silently.
    void aFileCutShortIsAskedAbout_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("result");  // "cut", "cut+mine", "whole+mine"
        QTest::newRow("take the file as it is") << "Взять файл как есть" << "cut+mine";
        QTest::newRow("write on the loaded version") << "Записать на загруженную версию" << "whole+mine";
        QTest::newRow("cancel") << "Отмена" << "cut";
    }

    void aFileCutShortIsAskedAbout()
    {
        QFETCH(QString, button);
        QFETCH(QString, result);
        MainWindow &form = open();
        const QByteArray whole = TestSupport::readFile(conf());
        form.findChild<QCheckBox *>("FullScreen")->click();  // 1 -> 0
        int third = -1;
        for (int i = 0, n = 0; i >= 0 && n < 4; ++n)
            third = i = whole.indexOf("\n[", i + 1);
        QVERIFY(third > 0);
        const QByteArray cut = whole.left(third + 1);
        QVERIFY(cut.contains("FullScreen=1\r\n"));
        writeAll(conf(), cut);
        QStringList texts;
        answer(button, &texts);
        clickSave();
        QCOMPARE(texts.size(), 2);
        QVERIFY2(texts[1].contains("обрезан") && texts[1].contains("[sound]", Qt::CaseInsensitive),
                 qPrintable(texts[1]));
        QByteArray mine = whole;
        mine.replace("FullScreen=1\r\n", "FullScreen=0\r\n");
        QByteArray cutMine = cut;
        cutMine.replace("FullScreen=1\r\n", "FullScreen=0\r\n");
        const QByteArray now = TestSupport::readFile(conf());
        QCOMPARE(now, result == "cut" ? cut : result == "whole+mine" ? mine : cutMine);
        // The loaded bytes are a version, whatever the answer.
        bool loadedKept = false;
        for (const HistoryStore::Version &v : HistoryStore(form.controller().historyFolder()).versions()) {
            std::string bytes;
            loadedKept = loadedKept || (HistoryStore::read(v, bytes) && bytes == whole.toStdString());
        }
        QVERIFY(loadedKept);
    }

    // A load while the game rewrites the file section by
    // section reads it whole, and the status bar says the load waited.
    void aLoadDuringTheGamesSaveWaitsAndSaysSo()
    {
        MainWindow &form = open();
        const QByteArray whole = TestSupport::readFile(conf());
        QList<int> starts;
        for (int at = whole.indexOf("\n[") + 1; at > 0; at = whole.indexOf("\n[", at) + 1)
            starts << at;
        starts << whole.size();
        writeAll(conf(), whole.left(starts[0]));
        std::thread game([&] {
            for (int end : starts) {
                std::this_thread::sleep_for(std::chrono::milliseconds(120));
                writeAll(conf(), whole.left(end));
            }
        });
        form.controller().load();
        game.join();
        QVERIFY(form.findChild<QCheckBox *>("FullScreen")->isChecked());
        QVERIFY2(form.statusNote().contains("ожидания"), qPrintable(form.statusNote()));
        QVERIFY(form.changedOnDiskNote().isEmpty());
    }

    // The confirmation's dry run is written only while the file is as it
    // was read for it: the game's save while the box is open is noticed.
    void aChangeWhileTheConfirmationIsOpenIsAskedAbout()
    {
        MainWindow &form = open();
        form.pageControl()->buildAllPages();
        form.findChild<QSlider *>("MusicVolume")->setValue(5);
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
        QVERIFY2(texts[1].contains("MusicVolume"), qPrintable(texts[1]));
        QCOMPARE(TestSupport::readFile(conf()), changed);
    }

    void aReloadListsTheAxesAnew()
    {
        MainWindow &form = open();
        auto *axes = form.joystickPage()->findChild<QListWidget *>("Canal");
        const int listed = axes->count();
        QVERIFY(listed > 0);
        gameChanges(conf());
        form.controller().load();
        QCOMPARE(axes->count(), listed);  // listed anew, not once more
        QVERIFY(!form.findChild<QCheckBox *>("FullScreen")->isChecked());
    }

    // No edit, no question: Ctrl+S says there is nothing to save.
    void nothingChangedAsksNothing()
    {
        MainWindow &form = open();
        const QByteArray before = TestSupport::readFile(conf());
        QVERIFY(!form.isWindowModified());
        clickSave();  // a box would wait here for an answer
        QCOMPARE(form.statusNote(), QString("Нет изменений для записи."));
        QCOMPARE(TestSupport::readFile(conf()), before);
        form.findChild<QCheckBox *>("FullScreen")->click();
        QTRY_VERIFY(form.isWindowModified());
        form.findChild<QCheckBox *>("FullScreen")->click();
        QTRY_VERIFY(!form.isWindowModified());
    }

    void automationAnswersCancel()
    {
        Dialogs::setAutomation(true);
        open();
        form_->pageControl()->buildAllPages();
        form_->findChild<QSlider *>("MusicVolume")->setValue(5);
        const QByteArray changed = gameChanges(conf());
        form_->onSaveClicked();
        QVERIFY(Dialogs::errorShown());
        QCOMPARE(TestSupport::readFile(conf()), changed);
    }

    // A conf.ini deleted since the load: the save says so and writes nothing
    // (the changed rows alone would be no file the game could start with).
    void aDeletedFileIsSaidSo()
    {
        open();
        form_->findChild<QCheckBox *>("FullScreen")->click();
        QVERIFY(QFile::remove(conf()));
        QStringList texts;
        QTimer::singleShot(0, [&texts] {
            auto *confirmation = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(confirmation && confirmation->button(QMessageBox::Yes));
            QTimer::singleShot(0, [&texts] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                QVERIFY(box);
                texts << box->text();
                box->button(QMessageBox::Ok)->click();
            });
            confirmation->button(QMessageBox::Yes)->click();
        });
        clickSave();
        QCOMPARE(texts.size(), 1);
        QVERIFY2(texts[0].contains("удален") && texts[0].contains("Ничего не записано"), qPrintable(texts.join('|')));
        QVERIFY(!QFile::exists(conf()));
    }

    void neverBuildsOnAFileThatIsNoGameFile()
    {
        Dialogs::setAutomation(true);
        open();
        const QByteArray half = TestSupport::readFile(conf()).mid(TestSupport::readFile(conf()).indexOf("[window]"));
        writeAll(conf(), half);  // the game's writer halfway: [il2] not there yet
        form_->findChild<QCheckBox *>("FullScreen")->click();
        const ConfController::ComposedSave save = form_->controller().composeSave();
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
        form_ = TestSupport::openWindow(game_, TestSupport::WindowOptions().pagesWhenShown().hidden());
        MainWindow &form = *form_;
        const QByteArray first = TestSupport::readFile(conf());
        form.findChild<QCheckBox *>("FullScreen")->click();
        answer("Yes");
        clickSave();
        QVERIFY(TestSupport::readFile(conf()).contains("FullScreen=0\r\n"));

        form.showHistory();
        auto *dialog = form.findChild<HistoryDialog *>("HistoryDialog");
        QVERIFY(dialog);
        // What the save replaced and what it wrote: the
        // newest is what the game reads, labelled so.
        QCOMPARE(dialog->versionCount(), 2);
        dialog->choose(0);
        QVERIFY2(dialog->chosenLabel().startsWith("записана"), qPrintable(dialog->chosenLabel()));
        QVERIFY2(dialog->differences().contains("совпадает"), qPrintable(dialog->differences()));
        dialog->choose(1);
        QVERIFY2(dialog->chosenLabel().startsWith("до записи"), qPrintable(dialog->chosenLabel()));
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
        // The restore kept what it replaced (unless the newest version holds
        // it already) and what it wrote.
        QCOMPARE(dialog->versionCount(), damaged ? 4 : 3);
        dialog->choose(0);
        QVERIFY2(dialog->differences().contains("совпадает"), qPrintable(dialog->differences()));
    }

    // A version whose lines are the current file's in
    // reverse order. The window ran the difference twice with the inputs
    // swapped and paired different lines as unchanged; the lines it calls
    // unchanged must be the same lines, in order, on both sides.
    void theHistoryPairsOnlyEqualLines()
    {
        MainWindow &form = open();
        const QByteArray current = TestSupport::readFile(conf());
        QList<QByteArray> lines = current.split('\n');
        if (lines.last().isEmpty())
            lines.removeLast();
        QList<QByteArray> reversed(lines.rbegin(), lines.rend());
        QByteArray version;
        for (const QByteArray &line : reversed)
            version += line + '\n';
        HistoryStore history(form.controller().historyFolder());
        QVERIFY(history.keep(version.toStdString()));
        form.showHistory();
        auto *dialog = form.findChild<HistoryDialog *>("HistoryDialog");
        QVERIFY(dialog);
        dialog->choose(0);
        std::set<int> removed, added;
        for (const QString &line : dialog->differences().split(QLatin1Char('\n'))) {
            const int colon = line.indexOf(QLatin1Char(':'));
            if (colon < 0 || (!line.startsWith('-') && !line.startsWith('+')))
                continue;
            (line.startsWith('-') ? removed : added).insert(line.mid(1, colon - 1).trimmed().toInt() - 1);
        }
        QList<QByteArray> keptVersion, keptCurrent;
        for (int i = 0; i < reversed.size(); ++i)
            if (!removed.count(i))
                keptVersion << reversed[i].trimmed();
        for (int i = 0; i < lines.size(); ++i)
            if (!added.count(i))
                keptCurrent << lines[i].trimmed();
        QCOMPARE(keptVersion, keptCurrent);
        QVERIFY2(int(removed.size()) >= lines.size() / 2, qPrintable(dialog->differences().left(400)));
    }
};

QTEST_MAIN(ConfChangedTest)
#include "conf_changed_test.moc"
