// A window larger than the screen (a Steam Deck's 1280x800 at scale 1.5 is
// 853x533 for the window) becomes resizable and its pages scroll, with the
// tabs, "Записать" and the status bar in view; one that fits stays fixed.
#include "TestSupport.h"
#include "app/MainWindow.h"
#include "controller/PageControl.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>

#include <memory>

class SmallScreenTest : public QObject {
    Q_OBJECT

private slots:
    void theWindowFitsTheScreen_data()
    {
        QTest::addColumn<QSize>("available");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("Steam Deck at scale 1.5") << QSize(853, 533) << true;
        QTest::newRow("small and narrow") << QSize(500, 400) << true;
        QTest::newRow("1280x800") << QSize(1280, 800) << false;
        QTest::newRow("1024x768") << QSize(1024, 768) << false;
    }

    void theWindowFitsTheScreen()
    {
        QFETCH(QSize, available);
        QFETCH(bool, scrolls);
        std::unique_ptr<MainWindow> form = TestSupport::openWindow(TestSupport::copyExampleGame());
        form->fitInto(available);
        QCOMPARE(form->fittedToScreen(), scrolls);
        auto *scroll = form->findChild<QScrollArea *>(QStringLiteral("PageScroll"));
        QCOMPARE(scroll != nullptr, scrolls);
        if (!scrolls) {
            QCOMPARE(form->size(), QSize(602, 587));
            QCOMPARE(form->minimumSize(), form->maximumSize());
            return;
        }
        QVERIFY(form->isVisible());
        QVERIFY(form->width() <= available.width() && form->height() <= available.height());
        QVERIFY(form->minimumHeight() < form->maximumHeight());  // resizable
        // The furniture at the window's bottom, whole.
        const QRect inside = form->rect();
        for (const char *name : {"SAVEBtn", "StatusBar1"}) {
            auto *w = form->findChild<QWidget *>(QLatin1String(name));
            QVERIFY2(w->isVisible() && inside.contains(w->geometry()), name);
        }
        QVERIFY(form->pageControl()->geometry().bottom() < form->findChild<QWidget *>("SAVEBtn")->y());
        // A control at the bottom of a page is scrolled into view when it gets the focus.
        auto *bottom = form->findChild<QCheckBox *>(QStringLiteral("Use3Renders"));
        QVERIFY(bottom);
        // The offscreen platform does not activate a window shown again.
        QApplication::setActiveWindow(form.get());
        QTRY_VERIFY(form->isActiveWindow());
        bottom->setFocus();
        const auto inView = [&] {
            const int top = bottom->mapTo(scroll->viewport(), QPoint(0, 0)).y();
            return top >= 0 && top + bottom->height() <= scroll->viewport()->height();
        };
        QTRY_VERIFY(inView());
        // Where the screen is wide enough the pages need no horizontal scroll bar.
        if (available.width() > 700)
            QTRY_VERIFY(!scroll->horizontalScrollBar()->isVisible());
        // Larger again: the whole height, never beyond it.
        form->resize(900, 900);
        QCOMPARE(form->height(), 587);
        QCOMPARE(form->findChild<QWidget *>("SAVEBtn")->geometry().bottom(), 587 - 47 + 24);
    }
};

QTEST_MAIN(SmallScreenTest)
#include "small_screen_test.moc"
