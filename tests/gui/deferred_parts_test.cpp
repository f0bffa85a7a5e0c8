// Parts of the window that are set up only when first needed, to start
// faster: they must look and answer the same as if they had been built at once.
#include "TestSupport.h"
#include "app/MainWindow.h"
#include "look/PictureBox.h"
#include "pages/DropDownList.h"
#include "pages/PageBuilder.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QLabel>
#include <QStackedWidget>
#include <QStyleOptionComboBox>
#include <QTest>

class DeferredPartsTest : public QObject {
    Q_OBJECT

private slots:
    // The pictures resource is registered once, before any test loads from ":/pictures/".
    void initTestCase() { Q_INIT_RESOURCE(pictures); }

    void pictureIsDrawnUnscaledWhenFirstPainted()
    {
        // The box is given the image's own size, and three pixels (top left, centre, bottom right)
        // must equal the source's, which holds only if nothing was scaled.
        const QImage source(QStringLiteral(":/pictures/clouds.jpg"));
        QVERIFY(!source.isNull());
        QWidget panel;
        auto *box = new PictureBox(QStringLiteral(":/pictures/clouds.jpg"), &panel);
        box->setGeometry(QRect(QPoint(0, 0), source.size()));
        // Converted to the source's format so that pixel values compare exactly.
        const QImage drawn = box->grab().toImage().convertToFormat(source.format());
        QCOMPARE(drawn.size(), source.size());
        for (const QPoint &p : {QPoint(0, 0), QPoint(source.width() / 2, source.height() / 2),
                                QPoint(source.width() - 1, source.height() - 1)})
            QCOMPARE(drawn.pixel(p), source.pixel(p));
    }

    void bannerShowsTheHandOnceThePointerComesOntoIt()
    {
        auto form = TestSupport::openExampleWindow();
        auto *banner = form->findChild<QWidget *>(QStringLiteral("Image3"));
        QVERIFY(banner);
        // The pointer is first placed at the window's bottom left, off the banner, so the next
        // move brings it onto the banner. QTRY waits for the cursor to change, and WA_SetCursor
        // shows the widget set that cursor itself.
        QTest::mouseMove(form.get(), QPoint(5, form->height() - 5));
        QTest::mouseMove(banner, banner->rect().center());
        QTRY_COMPARE(banner->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(banner->testAttribute(Qt::WA_SetCursor));
    }

    void captionsOfAHiddenPageFitWhenThePageIsShown()
    {
        const QString text = QStringLiteral("Включить использование трёхэкранного видео, в том числе в окне");
        QStackedWidget window;
        window.resize(400, 100);
        window.addWidget(new QWidget);
        auto *sheet = new QWidget;
        window.addWidget(sheet);
        PageBuilder page(sheet);
        // The caption is given 9/10 of its text's width, so it fits only once it has been
        // narrowed.
        const int width = QFontMetrics(sheet->font()).horizontalAdvance(text) * 9 / 10;
        QCheckBox *box = page.check("Box", text, QRect(0, 0, width, 17), QString());
        QLabel *label = page.label(text, 0, 20, "Caption", width);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // The page is made current only after the window is shown, so the fitting happens when the
        // hidden page first appears.
        window.setCurrentWidget(sheet);
        QVERIFY(box->sizeHint().width() <= width);
        QVERIFY(QFontMetrics(label->font()).horizontalAdvance(text) <= width);
        // The label took its (narrowed) text's size.
        QCOMPARE(label->size(), label->sizeHint());
    }

    void scrollingPopupShowsItsRowsAndItsLongestItem()
    {
        QWidget window;
        auto *list = new DropDownList(&window);
        list->addItems({"0", "1 = a much longer item than the list is wide", "2", "3", "4", "5"});
        // Six items with four visible force a scrolling popup. It must be as wide as its longest
        // item and shorter than five rows. A false SH_ComboBox_Popup means the style draws a list
        // popup rather than one of its own.
        list->setMaxVisibleItems(4);
        list->setGeometry(0, 0, 60, 21);
        list->setScrollingPopup(true);
        window.show();

        list->showPopup();
        QTRY_VERIFY(list->view()->isVisible());
        QStyleOptionComboBox option;
        option.initFrom(list);
        QVERIFY(!list->style()->styleHint(QStyle::SH_ComboBox_Popup, &option, list));
        QVERIFY(list->view()->width() >= list->view()->sizeHintForColumn(0));
        const int row = list->view()->sizeHintForRow(0);
        QVERIFY2(list->view()->height() < 5 * row, "more than four rows shown");
        list->hidePopup();
    }
};

QTEST_MAIN(DeferredPartsTest)
#include "deferred_parts_test.moc"
