// Undo and redo through the real window: the steps' names in the actions
// and the buttons' hints, a drag as one step, a click as a step of its own,
// the revert as a step, a focused text box keeping Ctrl+Z, and a reload
// dropping the steps.
#include "TestSupport.h"
#include "app/MainWindow.h"
#include "confview/ConfKeysModel.h"
#include "confview/ConfKeysView.h"
#include "confview/ConfViewSwitch.h"
#include "controller/ConfController.h"
#include "controls/NumberEdit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

class UndoTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> form_;
    template <class T> T *control(const char *name) const { return form_->findChild<T *>(QLatin1String(name)); }
    QAction *undoAction() const { return control<QAction>("UndoAction"); }
    QAction *redoAction() const { return control<QAction>("RedoAction"); }
    QToolButton *undoButton() const { return control<QToolButton>("UndoBtn"); }
    // The queued check that makes a step runs.
    static void settle() { QTest::qWait(0); QCoreApplication::processEvents(); }
    // A player's move of the bar by the keyboard or the mouse.
    static void step(QSlider *bar, QAbstractSlider::SliderAction action)
    {
        bar->triggerAction(action);
        settle();
    }

private slots:
    void init()
    {
        form_ = TestSupport::openWindow(TestSupport::copyExampleGame());
        QVERIFY(form_->isActiveWindow());
    }

    void cleanup() { form_.reset(); }

    void nothingToUndoAfterTheLoad()
    {
        QVERIFY(!undoAction()->isEnabled());
        QVERIFY(!redoAction()->isEnabled());
        QVERIFY(!undoButton()->isEnabled());
        QCOMPARE(undoAction()->text(), QStringLiteral("Отменить"));
        QCOMPARE(undoAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(redoAction()->shortcuts(),
                 QList<QKeySequence>({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}));
        QVERIFY(form_->actions().contains(undoAction()));  // the window's context menu
    }

    // The step is named after the setting; undone, nothing is left to save.
    void aStepIsNamedAndUndoneToTheLoadedState()
    {
        auto *music = control<QSlider>("MusicVolume");
        const int loaded = music->value();
        step(music, QAbstractSlider::SliderSingleStepAdd);
        QVERIFY(form_->isWindowModified());
        QCOMPARE(undoAction()->text(), QStringLiteral("Отменить: Громкость музыки"));
        QCOMPARE(undoButton()->toolTip(), QStringLiteral("Отменить: Громкость музыки (Ctrl+Z)"));

        QTest::keyClick(form_.get(), Qt::Key_Z, Qt::ControlModifier);
        settle();
        QCOMPARE(music->value(), loaded);
        QVERIFY(!form_->controller().hasPendingChanges());
        QVERIFY(!form_->isWindowModified());
        QCOMPARE(redoAction()->text(), QStringLiteral("Повторить: Громкость музыки"));
        QVERIFY(!undoAction()->isEnabled());

        QTest::keyClick(form_.get(), Qt::Key_Y, Qt::ControlModifier);
        settle();
        QCOMPARE(music->value(), loaded + 1);
        QVERIFY(form_->isWindowModified());
    }

    // A drag of a bar, step by step in quick succession, is one step; a
    // click of a check box is a step each time.
    void aDragIsOneStepAClickIsEach()
    {
        auto *music = control<QSlider>("MusicVolume");
        const int loaded = music->value();
        for (int i = 0; i < 4; ++i)
            step(music, QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(music->value(), loaded + 4);
        auto *fullScreen = control<QCheckBox>("FullScreen");
        const bool ticked = fullScreen->isChecked();
        fullScreen->click();
        settle();
        fullScreen->click();
        settle();

        form_->controller().undo();
        settle();
        QCOMPARE(fullScreen->isChecked(), !ticked);
        form_->controller().undo();
        settle();
        QCOMPARE(fullScreen->isChecked(), ticked);
        QCOMPARE(music->value(), loaded + 4);
        form_->controller().undo();
        settle();
        QCOMPARE(music->value(), loaded);
        QVERIFY(!undoAction()->isEnabled());
        QVERIFY(!form_->controller().hasPendingChanges());
    }

    void aRevertAndASetupAreStepsOfTheirOwn()
    {
        auto *distance = control<QSlider>("MissionDistance");
        const int loaded = distance->value();
        step(distance, QAbstractSlider::SliderPageStepAdd);
        const int changed = distance->value();
        QVERIFY(changed != loaded);
        form_->controller().revertControl(distance);
        settle();
        QCOMPARE(distance->value(), loaded);
        QVERIFY(undoAction()->text().startsWith(QStringLiteral("Отменить: Возврат: ")));
        form_->controller().undo();
        settle();
        QCOMPARE(distance->value(), changed);

        form_->controller().applySetupValues({{"DGen", "MissionDistance", "100"}}, QStringLiteral("VR"));
        settle();
        QCOMPARE(undoAction()->text(), QStringLiteral("Отменить: Набор настроек «VR»"));
        form_->controller().undo();
        settle();
        QCOMPARE(distance->value(), changed);
    }

    // A number typed and not committed yet goes back too, by an undo or a revert.
    void aTypedNumberGoesBack()
    {
        auto *octet = control<NumberEdit>("IP0");
        const QString loaded = octet->text();
        for (bool revert : {false, true}) {
            octet->setFocus();
            QTest::keyClick(octet, Qt::Key_End);
            QTest::keyClick(octet, Qt::Key_Backspace);
            settle();
            QVERIFY(form_->controller().hasPendingChanges());
            if (revert)
                form_->controller().revertControl(octet);
            else
                form_->controller().undo();
            settle();
            QCOMPARE(octet->text(), loaded);
            QVERIFY(!form_->controller().hasPendingChanges());
        }
    }

    // Ctrl+Z in a text box with the focus undoes its typing, not the last
    // step of the window.
    void aFocusedBoxKeepsItsOwnUndo()
    {
        auto *music = control<QSlider>("MusicVolume");
        const int loaded = music->value();
        step(music, QAbstractSlider::SliderSingleStepAdd);
        // A text box undoes the typing; a number box takes no Ctrl+ letter
        // as it never did: either way the window's step stays.
        for (const char *name : {"eventlog", "IP3"}) {
            auto *box = control<QLineEdit>(name);
            const QString text = box->text();
            box->setFocus();
            QTest::keyClick(box, Qt::Key_End);
            QTest::keyClick(box, Qt::Key_Backspace);
            settle();
            const QString typed = box->text();
            QVERIFY(typed != text);
            QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
            settle();
            QCOMPARE(box->text(), qobject_cast<NumberEdit *>(box) ? typed : text);
            QCOMPARE(music->value(), loaded + 1);
        }
    }

    // The key table's edit is a step; undone, the table lists the file's keys again.
    void aKeyTableEditIsAStep()
    {
        form_->confView()->showKeys(true);
        ConfKeysModel *keys = form_->confView()->keysView()->model();
        QVERIFY(keys->rowOf(QStringLiteral("chat"), QStringLiteral("limit")) < 0);
        QCOMPARE(keys->setKey(QStringLiteral("chat"), QStringLiteral("limit"), QStringLiteral("6")), QString());
        settle();
        QCOMPARE(undoAction()->text(), QStringLiteral("Отменить: Ключ chat/limit"));
        QVERIFY(keys->rowOf(QStringLiteral("chat"), QStringLiteral("limit")) >= 0);
        form_->controller().undo();
        settle();
        QVERIFY(keys->rowOf(QStringLiteral("chat"), QStringLiteral("limit")) < 0);
        QVERIFY(!form_->controller().hasPendingChanges());
        form_->controller().redo();
        settle();
        QVERIFY(keys->rowOf(QStringLiteral("chat"), QStringLiteral("limit")) >= 0);
    }

    // A reload and a restore from the history drop the steps and say so;
    // the redo of an undone step too.
    void aReloadAndARestoreDropTheSteps_data()
    {
        QTest::addColumn<bool>("restore");
        QTest::addColumn<QString>("note");
        QTest::newRow("reload") << false << QStringLiteral("\"Conf.ini\" перечитан. История изменений очищена.");
        QTest::newRow("restore") << true << QStringLiteral("Записано строк: 0. История изменений очищена.");
    }

    void aReloadAndARestoreDropTheSteps()
    {
        QFETCH(bool, restore);
        QFETCH(QString, note);
        auto *music = control<QSlider>("MusicVolume");
        step(music, QAbstractSlider::SliderSingleStepAdd);
        control<QCheckBox>("FullScreen")->click();
        settle();
        form_->controller().undo();
        settle();
        QVERIFY(undoAction()->isEnabled());
        QVERIFY(redoAction()->isEnabled());
        if (restore) {
            QTimer::singleShot(0, [] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                QVERIFY(box);
                box->button(QMessageBox::Yes)->click();
            });
            form_->controller().restoreVersion(form_->controller().knownBytes(), QStringLiteral("loaded"));
        } else {
            QTimer::singleShot(0, [] {
                if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                    box->button(QMessageBox::Yes)->click();  // the unsaved change is dropped
            });
            control<QAction>("RereadAction")->trigger();
        }
        settle();
        QVERIFY(!redoAction()->isEnabled());
        QVERIFY(!undoAction()->isEnabled());
        QVERIFY(!form_->controller().hasPendingChanges());
        QCOMPARE(form_->statusNote(), note);
    }
};

QTEST_MAIN(UndoTest)
#include "undo_test.moc"
