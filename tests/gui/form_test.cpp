// The main window: its frame, and the save's confirmation answered No.
#include "TestSupport.h"
#include "controller/PageControl.h"
#include "confview/ConfListing.h"
#include "app/MainWindow.h"
#include "controller/ConfController.h"

#include <QCheckBox>
#include <QDir>
#include <QFontMetrics>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

} // namespace

class FormTest : public QObject {
    Q_OBJECT

private slots:
    void frameAtStart()
    {
        const QString game = TestSupport::copyExampleGame();
        auto window = TestSupport::openWindow(game, TestSupport::WindowOptions().pagesWhenShown().hidden());
        MainWindow &form = *window;
        // The frame is fixed: exactly 602 × 587, minimum equal to maximum so it cannot be resized,
        // and no maximize button.
        QCOMPARE(form.size(), QSize(602, 587));
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
        // Page names do not follow tab order. Here the start page is TabSheet6, and index 8 is
        // TabSheet7.
        QCOMPARE(form.pageControl()->currentWidget()->objectName(), QString("TabSheet6"));
        QCOMPARE(form.pageControl()->count(), 9);
        // Both status texts begin with a space, and the comparison is exact.
        QCOMPARE(form.statusTexts(),
                 QStringList({" Halvane версия 2.55A (21 июля 2006г)", " Контролируемых параметров: 124[+-]31"}));
        QCOMPARE(form.controller().activeUser(), QString("pilot"));
        QCOMPARE(form.listing()->text(0), QString("[il2]"));
    }

    // A line in UTF-8 (a comment written in a modern editor) is listed as
    // written; every other line as Windows-1251, the game's encoding.
    void listingShowsEachLineInItsEncoding_data()
    {
        // Each row puts its line between "[il2]" and "b=2", so the decoding chosen for one line
        // must leave its neighbours as they are.
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ascii") << QByteArray("FullScreen=1") << QString("FullScreen=1");
        QTest::newRow("utf-8 comment") << QByteArray("; \xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82")
                                       << QString("; Привет");
        QTest::newRow("windows-1251 comment") << QByteArray("; \xcf\xf0\xe8\xe2\xe5\xf2") << QString("; Привет");
        // Invalid UTF-8 anywhere on the line sends the whole line, its valid part included, to
        // Windows-1251.
        QTest::newRow("broken utf-8 is windows-1251") << QByteArray("a=\xd0\x9f\xd0") << QString("a=РџР");
    }

    void listingShowsEachLineInItsEncoding()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, shown);
        ConfListing listing;
        // The lines end in CRLF, and the listing's texts must keep neither the CR nor the LF.
        listing.setLines(ListingLines(("[il2]\r\n" + line + "\r\nb=2\r\n").toStdString()));
        QCOMPARE(listing.text(0), QString("[il2]"));
        QCOMPARE(listing.text(1), shown);
        // The text and DisplayRole must give the same string, so the view shows what text()
        // reports.
        QCOMPARE(listing.data(listing.index(1), Qt::DisplayRole).toString(), shown);
        QCOMPARE(listing.text(2), QString("b=2"));
    }

    void aSaveMarksTheLinesItChanged()
    {
        const QString game = TestSupport::copyExampleGame();
        auto window = TestSupport::openWindow(game, TestSupport::WindowOptions().pagesWhenShown().hidden());
        MainWindow &form = *window;
        form.findChild<QCheckBox *>("FullScreen")->click();
        // The zero timer fires inside the confirmation's modal loop, which the click starts and
        // blocks on. From there it clicks Yes, and the click then returns.
        const auto save = [&form] {
            QTimer::singleShot(0, [] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                QVERIFY(box);
                box->button(QMessageBox::Yes)->click();
            });
            form.findChild<QPushButton *>("SAVEBtn")->click();
        };
        save();

        // The listing holds the saved file's lines (CRLF, the last one ended
        // too), the changed one marked.
        const QList<QByteArray> lines = TestSupport::readFile(game + "/conf.ini").split('\n');
        const ConfListing *listing = form.listing();
        QCOMPARE(listing->count(), lines.size() - 1);
        int fullScreen = -1;
        for (int row = 0; row < listing->count(); ++row) {
            QCOMPARE(listing->text(row).toLatin1() + "\r", lines.at(row));
            if (listing->text(row).startsWith("FullScreen="))
                fullScreen = row;
        }
        // Exactly one row is marked: the FullScreen row. It has a ForegroundRole value, and an
        // unchanged row such as 0 has none.
        QCOMPARE(listing->changedRows(), std::vector<int>{fullScreen});
        QVERIFY(listing->data(listing->index(fullScreen), Qt::ForegroundRole).isValid());
        QVERIFY(!listing->data(listing->index(0), Qt::ForegroundRole).isValid());

        // Clicked twice is no change; the next save marks only what it changed.
        form.findChild<QCheckBox *>("FullScreen")->click();
        // The second click brings the value back to the saved one, so the controller holds no
        // pending change.
        form.findChild<QCheckBox *>("FullScreen")->click();
        QVERIFY(!form.controller().hasPendingChanges());
        form.findChild<QCheckBox *>("DrawIfNotFocused")->click();
        save();
        // The new save clears the old mark and marks only the DrawIfNotFocused line.
        QCOMPARE(int(listing->changedRows().size()), 1);
        QVERIFY(listing->changedRows()[0] != fullScreen);
    }

    void answerNoWritesNothing()
    {
        const QString game = TestSupport::copyExampleGame();
        auto window = TestSupport::openWindow(game, TestSupport::WindowOptions().pagesWhenShown().hidden());
        MainWindow &form = *window;
        const QByteArray before = TestSupport::readFile(game + "/conf.ini");
        const int listed = form.listing()->count();
        form.findChild<QCheckBox *>("FullScreen")->click();

        QString text, caption;
        // The icon starts as Critical, so reading NoIcon proves it was taken from the box.
        QMessageBox::Icon icon = QMessageBox::Critical;
        QMessageBox::StandardButtons buttons;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            text = box->text();
            caption = box->windowTitle();
            icon = box->icon();
            buttons = box->standardButtons();
            box->button(QMessageBox::No)->click();
        });
        form.findChild<QPushButton *>("SAVEBtn")->click();

        QCOMPARE(text, QString("Вы хотите сохранить изменения?"));
        QCOMPARE(caption, QString("Halvane"));
        QCOMPARE(icon, QMessageBox::NoIcon);
        QCOMPARE(buttons, QMessageBox::Yes | QMessageBox::No);
        // Answering No leaves the file byte for byte the same, and the listing keeps its row
        // count.
        QCOMPARE(TestSupport::readFile(game + "/conf.ini"), before);
        QCOMPARE(form.listing()->count(), listed);
    }

    void tabsWrapAndKeepEveryCaptionWhole()
    {
        const QString game = TestSupport::copyExampleGame();
        auto window = TestSupport::openWindow(game, TestSupport::WindowOptions().pagesWhenShown().hidden());
        MainWindow &form = *window;
        PageControl *pages = form.pageControl();
        QStringList captions;
        for (int i = 0; i < pages->count(); ++i)
            captions << pages->tabText(i);
        QCOMPARE(captions, QStringList({"Видео: общие", "Видео: основные", "Видео: дополнительные", "Звук", "Общие",
                                        "DGen", "Джойстики", "Сеть", "Conf.ini"}));
        for (int i = 0; i < pages->count(); ++i) {
            QFont font = pages->font();
            font.setBold(i == 1);  // the highlighted tab
            const QRect r = pages->tabRect(i);
            // Each tab's rect must hold its caption's full advance, in bold for the highlighted
            // tab, and lie inside the control, so no caption is cut or elided.
            QVERIFY2(r.width() >= QFontMetrics(font).horizontalAdvance(captions[i]), qPrintable(captions[i]));
            QVERIFY2(r.left() >= 0 && r.right() < pages->width(), qPrintable(captions[i]));
        }
        // Index 8 is the last tab, "Conf.ini", and its page is named TabSheet7.
        pages->setCurrentIndex(8);
        QCOMPARE(pages->currentWidget()->objectName(), QString("TabSheet7"));
    }
};

QTEST_MAIN(FormTest)
#include "form_test.moc"
