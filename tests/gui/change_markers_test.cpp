// The marks of changed settings (Ctrl+M) and the two commands of every
// bound control's context menu, through the real window.
#include "MenuSupport.h"
#include "TestSupport.h"
#include "app/ChangeMarkers.h"
#include "app/MainWindow.h"
#include "controller/ConfController.h"
#include "controller/PageControl.h"
#include "controls/NumberEdit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

struct MenuSeen {
    QStringList enabled;  // the commands that could be chosen
    bool shown = false;
};

// Opens the control's context menu as a right click does and chooses
// `command` (an empty one closes the menu).
MenuSeen useContextMenu(QWidget *control, const QString &command)
{
    MenuSeen seen;
    seen.enabled = MenuSupport::useContextMenu(control, control->rect().center(), command, &seen.shown);
    return seen;
}

} // namespace

class ChangeMarkersTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> form_;
    ChangeMarkers *markers() const { return form_->changeMarkers(); }
    template <class T> T *control(const char *name) const { return form_->findChild<T *>(QLatin1String(name)); }

private slots:
    void init()
    {
        form_ = TestSupport::openWindow(TestSupport::copyExampleGame());
        QVERIFY(form_->isActiveWindow());
    }

    void cleanup() { form_.reset(); }

    // The controls of keys are tracked, the curve editor's are not: they
    // show whichever axis is selected.
    void theBoundControlsAreTracked()
    {
        const QList<QWidget *> tracked = markers()->controls();
        for (const char *name : {"FullScreen", "speed", "IP0", "IP3", "eventlog", "MissionDistance", "FF", "joyUse"})
            QVERIFY2(tracked.contains(control<QWidget>(name)), name);
        for (const char *name : {"XX0", "XX3Num", "MaxK", "KL", "Canal"})
            QVERIFY2(!tracked.contains(control<QWidget>(name)), name);
        // Nothing differs right after the load; only the keys the file
        // lacks are marked, without the toggle.
        for (QWidget *w : tracked) {
            QVERIFY2(!markers()->isChanged(w), qPrintable(w->objectName()));
            QCOMPARE(markers()->isMarked(w), markers()->isUnset(w));
        }
    }

    void theToggleMarksWhatDiffersFromTheFile()
    {
        auto *fullScreen = control<QCheckBox>("FullScreen");
        auto *volume = control<QSlider>("MusicVolume");
        fullScreen->click();
        QVERIFY(markers()->isChanged(fullScreen));
        QVERIFY(!markers()->isMarked(fullScreen));  // the toggle is off

        QTest::keyClick(form_.get(), Qt::Key_M, Qt::ControlModifier);
        QVERIFY(markers()->toggleAction()->isChecked());
        QVERIFY(markers()->isMarked(fullScreen));
        QVERIFY(!markers()->isMarked(volume));
        // Beside the control, left of it, on its line.
        const QRect marker = markers()->markerOf(fullScreen)->geometry();
        QVERIFY(marker.right() < fullScreen->geometry().left());
        QVERIFY(marker.top() >= fullScreen->geometry().top() && marker.bottom() <= fullScreen->geometry().bottom());

        // Edits while it is on mark and unmark at once.
        volume->setValue(volume->value() + 1);
        QVERIFY(markers()->isMarked(volume));
        volume->setValue(volume->value() - 1);
        QVERIFY(!markers()->isMarked(volume));

        QTest::keyClick(form_.get(), Qt::Key_M, Qt::ControlModifier);
        QVERIFY(!markers()->isMarked(fullScreen));
        QVERIFY(markers()->isChanged(fullScreen));
    }

    void theMenuGoesBackToTheFileOrToTheDefault_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("edited");       // a user's value, neither read nor default
        QTest::addColumn<QVariant>("formDefault");  // the page as built
        QTest::newRow("check box") << "DrawIfNotFocused" << QVariant(true) << QVariant(false);
        QTest::newRow("list") << "speed" << QVariant(0) << QVariant(2);
        QTest::newRow("track bar") << "MasterVolume" << QVariant(3) << QVariant(10);
        QTest::newRow("number box") << "IP0" << QVariant(QString("10")) << QVariant(QString("0"));
        QTest::newRow("edit box") << "eventlog" << QVariant(QString("flight.lst")) << QVariant(QString("eventlog.lst"));
    }

    void theMenuGoesBackToTheFileOrToTheDefault()
    {
        QFETCH(QString, name);
        QFETCH(QVariant, edited);
        QFETCH(QVariant, formDefault);
        QWidget *w = form_->findChild<QWidget *>(name);
        const char *property = w->metaObject()->className() == QByteArray("QCheckBox") ? "checked"
                               : qobject_cast<QComboBox *>(w)                          ? "currentIndex"
                               : qobject_cast<QSlider *>(w)                            ? "value"
                                                                                       : "text";
        const QVariant read = w->property(property);
        markers()->toggleAction()->setChecked(true);

        // Unchanged: only the default can be chosen (where it differs).
        MenuSeen seen = useContextMenu(w, QString());
        QVERIFY(seen.shown);
        QVERIFY(!seen.enabled.contains(ChangeMarkers::revertCaption()));

        const auto edit = [&] {
            w->setProperty(property, edited);
            if (auto *number = qobject_cast<NumberEdit *>(w))
                QTest::keyClick(number, Qt::Key_Return);
        };
        edit();
        QVERIFY(markers()->isMarked(w));

        seen = useContextMenu(w, ChangeMarkers::revertCaption());
        QVERIFY(seen.enabled.contains(ChangeMarkers::revertCaption()));
        QCOMPARE(w->property(property), read);
        QVERIFY(!markers()->isMarked(w));

        edit();
        seen = useContextMenu(w, ChangeMarkers::defaultCaption());
        QVERIFY(seen.enabled.contains(ChangeMarkers::defaultCaption()));
        QCOMPARE(w->property(property), formDefault);
        QCOMPARE(markers()->isMarked(w), formDefault != read);
    }

    // Going back runs the handlers a user's edit runs: the label of a
    // labelled bar follows it.
    void goingBackRunsTheChangeHandlers()
    {
        auto *distance = control<QSlider>("MissionDistance");
        auto *label = control<QLabel>("Label19");
        const QString shown = label->text();
        distance->setValue(distance->value() + 10);
        QVERIFY(label->text() != shown);
        useContextMenu(distance, ChangeMarkers::revertCaption());
        QCOMPARE(label->text(), shown);
    }

    // A key conf.ini does not hold: its control shows the form default, its
    // hint and its marker say so, and once set and saved it is a key like any.
    void aKeyTheFileLacksIsMarkedAsSuch()
    {
        const QString game = TestSupport::copyExampleGame();
        QByteArray text = TestSupport::readFile(game + "/conf.ini");
        text.replace("HakenAllowed=1\r\n", "");
        QFile f(game + "/conf.ini");
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        f.close();
        form_.reset();
        form_ = TestSupport::openWindow(game, TestSupport::WindowOptions().hidden());

        auto *haken = control<QCheckBox>("HakenAllowed");
        auto *arcade = control<QCheckBox>("Arcade");
        QVERIFY(!haken->isChecked());  // the form default
        QVERIFY(haken->toolTip().contains("не задан"));
        // Its own style, and its mark without the toggle.
        QVERIFY(haken->font().italic() && !arcade->font().italic());
        QVERIFY(markers()->isUnset(haken) && markers()->isMarked(haken));
        markers()->toggleAction()->setChecked(true);
        QVERIFY(markers()->isUnset(haken) && markers()->isMarked(haken));
        QVERIFY(!markers()->isUnset(arcade) && !markers()->isMarked(arcade));
        const MenuSeen seen = useContextMenu(haken, QString());
        QVERIFY(seen.shown);

        // Ticking and unticking is a choice of the value shown: it is
        // written; going back to the file's makes it unset again.
        haken->click();
        haken->click();
        QVERIFY(form_->controller().hasPendingChanges());
        QVERIFY(!haken->font().italic() && markers()->isChanged(haken));
        useContextMenu(haken, ChangeMarkers::revertCaption());
        QVERIFY(!form_->controller().hasPendingChanges());
        QVERIFY(haken->font().italic() && markers()->isUnset(haken));

        haken->click();
        QTimer::singleShot(0, [] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            box->button(QMessageBox::Yes)->click();
        });
        control<QPushButton>("SAVEBtn")->click();
        QVERIFY(TestSupport::readFile(game + "/conf.ini").contains("HakenAllowed=1\r\n"));
        QVERIFY(!markers()->isUnset(haken) && !markers()->isMarked(haken));
        QVERIFY(!haken->toolTip().contains("не задан") && !haken->font().italic());
    }

    // After a save the file holds what the controls show: nothing is marked.
    void aSaveTakesTheSavedValuesAsRead()
    {
        auto *fullScreen = control<QCheckBox>("FullScreen");
        markers()->toggleAction()->setChecked(true);
        fullScreen->click();
        QVERIFY(markers()->isMarked(fullScreen));
        QTimer::singleShot(0, [] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            box->button(QMessageBox::Yes)->click();
        });
        control<QPushButton>("SAVEBtn")->click();
        QVERIFY(!markers()->isMarked(fullScreen));
        QVERIFY(!markers()->isChanged(fullScreen));
        // Back to the file is back to what the save wrote.
        fullScreen->click();
        QVERIFY(markers()->isMarked(fullScreen));
        useContextMenu(fullScreen, ChangeMarkers::revertCaption());
        QVERIFY(!fullScreen->isChecked());
        QVERIFY(!markers()->isMarked(fullScreen));
    }
};

QTEST_MAIN(ChangeMarkersTest)
#include "change_markers_test.moc"
