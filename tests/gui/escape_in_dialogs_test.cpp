// The Escape hot key while a dialog of ours is open: it is that dialog's
// Escape (its Cancel), and the window with its changes stays.
#include "TestSupport.h"
#include "controller/Dialogs.h"
#include "gamefolder/GameFolderChooser.h"
#include "history/HistoryDialog.h"
#include "app/MainWindow.h"
#include "controller/ConfController.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Presses the hot key once the dialog is up. A dialog still open a while
// later is closed so that the test fails instead of hanging.
struct EscapeWhenShown {
    QObject guard;  // ends the timers with the test row
    bool stillOpen = false;

    explicit EscapeWhenShown(MainWindow *form)
    {
        QTimer::singleShot(50, &guard, [form] { form->onEscapeHotKey(); });
        QTimer::singleShot(3000, &guard, [this] {
            QWidget *open = QApplication::activePopupWidget();
            if (!open)
                open = QApplication::activeModalWidget();
            if (open) {
                stillOpen = true;
                open->close();
            }
        });
    }
};

} // namespace

class EscapeInDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void escapeIsTheOpenDialogsCancel_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("the save's confirmation") << "confirm";
        QTest::newRow("the close question") << "unsaved";
        QTest::newRow("the question about a file changed on disk") << "changed";
        QTest::newRow("the chooser of game folders") << "chooser";
        QTest::newRow("a context menu") << "menu";
    }

    void escapeIsTheOpenDialogsCancel()
    {
        QFETCH(QString, dialog);
        std::unique_ptr<MainWindow> form = TestSupport::openWindow(TestSupport::copyExampleGame());
        // An unsaved change that an end of the program would lose.
        auto *fullScreen = form->findChild<QCheckBox *>(QStringLiteral("FullScreen"));
        fullScreen->click();

        EscapeWhenShown escape(form.get());
        bool cancelled = false;
        if (dialog == "confirm") {
            cancelled = !Dialogs::confirm(QStringLiteral("Записать?"), QStringLiteral("Halvane"));
        } else if (dialog == "unsaved") {
            cancelled = Dialogs::askUnsaved(QStringLiteral("Записать изменения?"), QString())
                == Dialogs::UnsavedAnswer::Cancel;
        } else if (dialog == "changed") {
            cancelled = Dialogs::askChanged(QStringLiteral("Conf.ini изменен.")) == Dialogs::ChangedAnswer::Cancel;
        } else if (dialog == "chooser") {
            GameFolderChooser chooser(GameFolderChooser::Switching, {form->controller().gameFolder()}, {}, QString(), form.get());
            cancelled = chooser.exec() == QDialog::Rejected && chooser.chosenFolder().isEmpty();
        } else {
            QMenu menu(form.get());
            menu.addAction(QStringLiteral("Предыдущие версии…"));
            cancelled = menu.exec(form->mapToGlobal(QPoint(100, 100))) == nullptr;
        }
        QVERIFY(!escape.stillOpen);
        QVERIFY(cancelled);
        // The program goes on, the change still there.
        QTest::qWait(50);
        QVERIFY(form->isVisible());
        QVERIFY(!form->controller().pendingChangesText().isEmpty());
    }

    // A dialog of ours that is open but not modal takes the key too.
    void escapeClosesTheHistoryFirst()
    {
        std::unique_ptr<MainWindow> form = TestSupport::openWindow(TestSupport::copyExampleGame());
        form->findChild<QCheckBox *>(QStringLiteral("FullScreen"))->click();
        form->showHistory();
        auto *history = form->findChild<HistoryDialog *>();
        QVERIFY(history);
        QTRY_VERIFY(history->isVisible());
        form->onEscapeHotKey();
        QTRY_VERIFY(!history->isVisible());
        QVERIFY(form->isVisible());
    }

    // Escape pressed in another program (the game) while there are unsaved
    // changes: nothing comes up over that program; the question waits until
    // the player is back in the window, and its answer holds.
    void escapeFromAnotherProgramAsksOnReturn_data()
    {
        QTest::addColumn<QString>("answer");  // the close question's button: Отмена or Не записывать
        QTest::addColumn<bool>("windowStays");
        QTest::newRow("cancel: the window stays") << "reject" << true;
        QTest::newRow("discard: the window closes") << "discard" << false;
    }

    void escapeFromAnotherProgramAsksOnReturn()
    {
        QFETCH(QString, answer);
        QFETCH(bool, windowStays);
        std::unique_ptr<MainWindow> form = TestSupport::openWindow(TestSupport::copyExampleGame());
        form->findChild<QCheckBox *>(QStringLiteral("FullScreen"))->click();
        QTRY_VERIFY(form->isWindowModified());
        // Another program has the focus: no window of ours is active.
        QApplication::setActiveWindow(nullptr);
        QTRY_VERIFY(!form->isActiveWindow());

        form->onEscapeHotKey();
        QTest::qWait(100);
        QVERIFY(!QApplication::activeModalWidget());  // nothing over the game
        QVERIFY(!form->isActiveWindow());
        QVERIFY(form->isVisible());

        // The player comes back: the close question, answered.
        QString asked;
        QObject guard;
        QTimer::singleShot(200, &guard, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            asked = box->text();
            for (QAbstractButton *button : box->buttons())
                if (box->buttonRole(button) == (answer == "reject" ? QMessageBox::RejectRole : QMessageBox::DestructiveRole))
                    button->click();
        });
        QApplication::setActiveWindow(form.get());
        QTRY_VERIFY(!asked.isEmpty());
        QTRY_COMPARE(form->isVisible(), windowStays);
        if (windowStays)
            QVERIFY(!form->controller().pendingChangesText().isEmpty());
        // Once asked, coming back again asks nothing more.
        if (windowStays) {
            QApplication::setActiveWindow(nullptr);
            QApplication::setActiveWindow(form.get());
            QTest::qWait(100);
            QVERIFY(!QApplication::activeModalWidget());
        }
    }

    // Without an X server (here: offscreen, as in a Wayland session with no
    // X server) no key is system-wide, and the status bar says so.
    void withoutAnXServerTheStatusBarSaysEscapeIsTheWindowsOnly()
    {
        const QString game = TestSupport::copyExampleGame();
        auto window = TestSupport::openWindow(game, TestSupport::WindowOptions().withHotKey().pagesWhenShown());
        MainWindow &form = *window;
        auto *note = form.findChild<QLabel *>(QStringLiteral("EscapeNote"));
        QVERIFY(note);
        QVERIFY(note->isVisible());
        QCOMPARE(note->text(), QStringLiteral("Esc — только в окне"));
    }
};

QTEST_MAIN(EscapeInDialogsTest)
#include "escape_in_dialogs_test.moc"
