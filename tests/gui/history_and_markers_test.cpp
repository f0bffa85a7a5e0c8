// The earlier versions of conf.ini are reachable from a button beside the
// listing and from the window's context menu; while there are unsaved
// changes the status bar points to the marks (Ctrl+M), which stay off.
#include "TestSupport.h"
#include "app/ChangeMarkers.h"
#include "history/HistoryDialog.h"
#include "app/MainWindow.h"
#include "controller/PageControl.h"
#include "confview/ConfKeysView.h"

#include <QAction>
#include <QLabel>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <memory>

// Each test opens a window on a fresh copy of the example game, and the unique_ptr destroys it
// when the test ends.
class HistoryAndMarkersTest : public QObject {
    Q_OBJECT

private slots:
    // Both rows expect the same HistoryDialog. They differ only in how it is opened.
    void historyOpensFromTheButtonAndTheWindowsMenu_data()
    {
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("История… beside the listing") << false;
        QTest::newRow("the window's context menu") << true;
    }

    void historyOpensFromTheButtonAndTheWindowsMenu()
    {
        QFETCH(bool, fromMenu);
        std::unique_ptr<MainWindow> form = TestSupport::openWindow(TestSupport::copyExampleGame());
        // The dialog becomes a child of the window only when asked for, so none exists before.
        QVERIFY(!form->findChild<HistoryDialog *>());
        if (fromMenu) {
            QAction *history = nullptr;
            for (QAction *a : form->actions())
                if (a->text() == QStringLiteral("Предыдущие версии…"))
                    history = a;
            QVERIFY(history);
            // With ActionsContextMenu the window's own actions form its right-click menu, so
            // triggering this action is what picking it from that menu does.
            QCOMPARE(form->contextMenuPolicy(), Qt::ActionsContextMenu);
            history->trigger();
        } else {
            auto *button = form->findChild<QToolButton *>(QStringLiteral("HistoryBtn"));
            QVERIFY(button);
            QCOMPARE(button->text(), QStringLiteral("История…"));
            // In the tool bar over the listing and the key table, covering
            // neither, whichever shows.
            auto *bar = form->findChild<QToolBar *>(QStringLiteral("ConfToolBar"));
            QVERIFY(bar && bar->isAncestorOf(button));
            // TabSheet7 is made current so that the tool bar and the conf.ini views are on screen.
            form->pageControl()->setCurrentWidget(form->findChild<QWidget *>(QStringLiteral("TabSheet7")));
            // This gives a widget's top edge in window coordinates, so widgets with different
            // parents can be compared.
            const auto top = [](const QWidget *w) { return w->mapTo(w->window(), QPoint(0, 0)).y(); };
            // For each view the button must stay visible, and any shown view must start at or
            // below the button's bottom edge.
            for (const char *view : {"ShowKeys", "ShowText"}) {
                form->findChild<QToolButton *>(QLatin1String(view))->click();
                QVERIFY(button->isVisible());
                // The cast lets the initializer list hold both pointers as QWidget. Either lookup
                // may find nothing, for example a key table not yet built, hence the null check.
                for (QWidget *below : {form->findChild<QWidget *>(QStringLiteral("ListBox1")),
                                       static_cast<QWidget *>(form->findChild<ConfKeysView *>())})
                    if (below && below->isVisible())
                        QVERIFY2(top(below) >= top(button) + button->height(), view);
            }
            button->click();
        }
        auto *dialog = form->findChild<HistoryDialog *>();
        QVERIFY(dialog);
        // QTRY waits because the dialog may only become visible after further events.
        QTRY_VERIFY(dialog->isVisible());
    }

    void theStatusBarPointsToTheMarksWhileThereAreChanges()
    {
        std::unique_ptr<MainWindow> form = TestSupport::openWindow(TestSupport::copyExampleGame());
        // The note is looked up afresh each time because it may be created only when first needed.
        const auto note = [&form] { return form->findChild<QLabel *>(QStringLiteral("MarkersNote")); };
        QVERIFY(!note() || note()->isHidden());
        QVERIFY(!form->changeMarkers()->toggleAction()->isChecked());  // off by default
        // Setting the window modified stands in for unsaved changes, which is what makes the note
        // appear.
        form->setWindowModified(true);
        QVERIFY(note());
        QVERIFY(note()->isVisible());
        QCOMPARE(note()->text(), QStringLiteral("Ctrl+M — изменённые"));
        // Whole: the note has the version panel's room while it shows.
        const auto versionPanel = [&form] {
            // The version panel is found among StatusBar1's labels by the start of its text.
            for (QLabel *label : form->findChild<QWidget *>(QStringLiteral("StatusBar1"))->findChildren<QLabel *>())
                if (label->text().startsWith(QStringLiteral(" Halvane версия")))
                    return label;
            return static_cast<QLabel *>(nullptr);
        };
        QVERIFY(versionPanel() && versionPanel()->isHidden());
        // QTRY lets the status bar's layout settle before the note's width is compared with the
        // width it needs.
        QTRY_VERIFY(note()->width() >= note()->sizeHint().width());
        // With the marks on it has said what it had to.
        form->changeMarkers()->toggleAction()->setChecked(true);
        // Checking the marks action hides the note, and unchecking it brings the note back while
        // changes remain.
        QVERIFY(note()->isHidden());
        form->changeMarkers()->toggleAction()->setChecked(false);
        QVERIFY(note()->isVisible());
        form->setWindowModified(false);
        QVERIFY(note()->isHidden());
        // Once there are no changes, the note hides and the version panel returns.
        QVERIFY(!versionPanel()->isHidden());
    }
};

QTEST_MAIN(HistoryAndMarkersTest)
#include "history_and_markers_test.moc"
