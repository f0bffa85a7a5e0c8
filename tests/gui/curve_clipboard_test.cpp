// Copying one axis's curve onto another on the page "Джойстики": Ctrl+C and
// Ctrl+V in the axis list and its context menu, through the real window.
#include "MenuSupport.h"
#include "TestSupport.h"
#include "app/MainWindow.h"
#include "controls/NumberEdit.h"
#include "joystick/JoystickPage.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <memory>

class CurveClipboardTest : public QObject {
    Q_OBJECT

    QString game_;
    std::unique_ptr<MainWindow> form_;

    JoystickPage *page() const { return form_->joystickPage(); }
    template <class T> T *control(const QString &name) const { return form_->findChild<T *>(name); }
    QListWidget *canal() const { return control<QListWidget>("Canal"); }
    NumberEdit *box(int n) const { return control<NumberEdit>(QStringLiteral("XX%1Num").arg(n)); }
    QSlider *bar(int n) const { return control<QSlider>(QStringLiteral("XX%1").arg(n)); }

    void copyKey() { QTest::keyClick(canal(), Qt::Key_C, Qt::ControlModifier); }
    void pasteKey() { QTest::keyClick(canal(), Qt::Key_V, Qt::ControlModifier); }

    // A right click on the axis's item; chooses `command` if it is enabled
    // and returns the commands that were.
    QStringList useMenuOn(int axis, const QString &command)
    {
        const QPoint at = canal()->visualItemRect(canal()->item(axis)).center();
        return MenuSupport::useContextMenu(canal()->viewport(), at, command);
    }

private slots:
    void init()
    {
        game_ = TestSupport::copyExampleGame();
        form_ = TestSupport::openWindow(game_, TestSupport::WindowOptions().pagesWhenShown().hidden());
        QVERIFY(page()->curves().listedCount() >= 4);
    }

    void cleanup() { form_.reset(); }

    void keysCopyOntoAnotherAxisAndASaveWritesIt()
    {
        canal()->setCurrentRow(0);
        control<QPushButton>("Btn1")->click();  // the standard curve
        const CurveRow standard = page()->curves().row(0);
        canal()->setCurrentRow(2);
        QVERIFY(page()->curves().row(2) != standard);

        pasteKey();  // nothing copied yet: nothing changes
        QVERIFY(page()->curves().row(2) != standard);

        canal()->setCurrentRow(0);
        copyKey();
        canal()->setCurrentRow(2);
        pasteKey();
        QCOMPARE(page()->curves().row(2), standard);
        // The editor shows it, bars and boxes alike.
        for (int n = 0; n < CurveRow::Size; ++n) {
            QCOMPARE(box(n)->intValue(), standard[n]);
            QCOMPARE(bar(n)->maximum() - bar(n)->value(), standard[n]);
        }
        QCOMPARE(page()->curves().row(0), standard);  // the source stays

        QTimer::singleShot(0, [] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            box->button(QMessageBox::Yes)->click();
        });
        control<QPushButton>("SAVEBtn")->click();
        auto reread = TestSupport::openWindow(game_, TestSupport::WindowOptions().pagesWhenShown().hidden());
        QCOMPARE(reread->joystickPage()->curves().row(2), standard);
    }

    // A curve above 100 widens the editor of the axis it goes to, instead
    // of being cut to 100 by its bars.
    void aWideCurveWidensTheEditor()
    {
        canal()->setCurrentRow(1);
        control<QCheckBox>("MaxK")->click();
        box(5)->selectAll();
        QTest::keyClicks(box(5), "150");
        QTest::keyClick(box(5), Qt::Key_Return);
        const CurveRow wide = page()->curves().row(1);
        QCOMPARE(wide[5], 150);
        copyKey();

        canal()->setCurrentRow(3);
        QVERIFY(!control<QCheckBox>("MaxK")->isChecked());
        pasteKey();
        QVERIFY(control<QCheckBox>("MaxK")->isChecked());
        QCOMPARE(page()->curves().row(3), wide);
        QCOMPARE(box(5)->intValue(), 150);
    }

    void theContextMenuCopiesThePointedAxis()
    {
        canal()->setCurrentRow(0);
        control<QPushButton>("Btn3")->click();  // all 100
        const CurveRow all100 = page()->curves().row(0);
        canal()->setCurrentRow(2);

        // Before a copy only "copy" can be chosen; the click selects the axis.
        QStringList enabled = useMenuOn(0, QStringLiteral("Копировать кривую"));
        QCOMPARE(enabled, QStringList{"Копировать кривую"});
        QCOMPARE(page()->selectedRow(), 0);

        enabled = useMenuOn(3, QStringLiteral("Вставить кривую"));
        QCOMPARE(enabled, QStringList({"Копировать кривую", "Вставить кривую"}));
        QCOMPARE(page()->selectedRow(), 3);
        QCOMPARE(page()->curves().row(3), all100);
        QCOMPARE(box(CurveRow::LastPoint)->intValue(), 100);
    }
};

QTEST_MAIN(CurveClipboardTest)
#include "curve_clipboard_test.moc"
