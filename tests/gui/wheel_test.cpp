// The mouse wheel on a page that scrolls (a small screen): sliders and
// drop-down lists take it only while they have the focus; otherwise the page
// scrolls and no setting changes.
#include "TestSupport.h"
#include "app/MainWindow.h"
#include "controller/PageControl.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>

#include <memory>

namespace {

// One notch, delivered as the system delivers it (to the widget under the
// pointer, then to its parents while none accepts it): down, unless that
// would leave a bar where it stands.
void turnWheel(QWidget *w)
{
    int notch = -120;
    if (auto *bar = qobject_cast<QAbstractSlider *>(w))
        if (bar->value() == (bar->invertedControls() ? bar->maximum() : bar->minimum()))
            notch = 120;
    if (auto *list = qobject_cast<QComboBox *>(w))
        if (list->currentIndex() == list->count() - 1)
            notch = 120;
    const QPointF local(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent event(local, w->mapToGlobal(local), QPoint(), QPoint(0, notch), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(w, &event);  // sendEvent() would make it a program's own, which is not passed on
}

QString valueOf(const QWidget *w)
{
    if (auto *list = qobject_cast<const QComboBox *>(w))
        return list->currentText();
    return QString::number(qobject_cast<const QAbstractSlider *>(w)->value());
}

} // namespace

class WheelTest : public QObject {
    Q_OBJECT

private slots:
    void wheelNeedsTheFocus_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("focused");
        QTest::addColumn<bool>("changes");
        for (const char *control : {"width", "TexQual"}) {
            const char *page = QByteArray(control) == "width" ? "TabSheet6" : "TabSheet2";
            QTest::addRow("list %s, no focus: the page scrolls", control) << page << control << false << false;
            QTest::addRow("list %s, focused: it changes", control) << page << control << true << true;
        }
        for (const char *control : {"XX3", "XX0", "XX11"}) {
            QTest::addRow("bar %s, no focus: the page scrolls", control) << "TabSheet9" << control << false << false;
            QTest::addRow("bar %s, focused: it changes", control) << "TabSheet9" << control << true << true;
        }
        QTest::addRow("bar MusicVolume, no focus") << "TabSheet3" << "MusicVolume" << false << false;
    }

    void wheelNeedsTheFocus()
    {
        QFETCH(QString, page);
        QFETCH(QString, control);
        QFETCH(bool, focused);
        QFETCH(bool, changes);
        std::unique_ptr<MainWindow> form = TestSupport::openWindow(TestSupport::copyExampleGame());
        form->fitInto(QSize(853, 400));  // a small screen: the pages scroll
        QApplication::setActiveWindow(form.get());
        QTRY_VERIFY(form->isActiveWindow());
        form->pageControl()->setCurrentWidget(form->findChild<QWidget *>(page));
        auto *scroll = form->findChild<QScrollArea *>(QStringLiteral("PageScroll"));
        QVERIFY(scroll);
        QScrollBar *pageBar = scroll->verticalScrollBar();
        pageBar->setValue(pageBar->maximum() / 2);  // room to scroll either way
        QWidget *w = form->findChild<QWidget *>(control);
        QVERIFY(w);
        QCOMPARE(w->focusPolicy(), Qt::StrongFocus);  // the wheel gives no focus
        if (focused) {
            w->setFocus();
            QTRY_VERIFY(w->hasFocus());
        }
        const int scrolled = pageBar->value();
        const QString before = valueOf(w);

        turnWheel(w);

        QCOMPARE(valueOf(w) != before, changes);
        QCOMPARE(pageBar->value() != scrolled, !changes);
        QCOMPARE(w->hasFocus(), focused);
        QTRY_COMPARE(form->isWindowModified(), changes);
    }
};

QTEST_MAIN(WheelTest)
#include "wheel_test.moc"
