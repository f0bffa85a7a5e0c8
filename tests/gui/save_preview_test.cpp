// What the window shows before a save writes: the confirmation's details list
// the lines the save will change, and closing the window with unsaved
// changes asks to save, discard or cancel.
#include "TestSupport.h"
#include "app/Dialogs.h"
#include "app/MainWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

struct Seen {
    bool shown = false;
    QString text;
    QString details;
};

// When the next box opens: notes what it shows and clicks the button with that text.
void answer(const QString &button, Seen *seen)
{
    QTimer::singleShot(0, [=] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        seen->shown = true;
        seen->text = box->text();
        seen->details = box->detailedText();
        for (QAbstractButton *b : box->buttons())
            if (b->text() == button || (button == "Yes" && b == box->button(QMessageBox::Yes))
                || (button == "No" && b == box->button(QMessageBox::No)))
                return b->click();
        QFAIL(qPrintable("no button " + button));
    });
}

} // namespace

class SavePreviewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> form_;

    MainWindow &open()
    {
        form_ = TestSupport::openExampleWindow();
        return *form_;
    }
    // The example copy is the working folder while a window is open on it.
    QString conf() const { return QDir::currentPath() + "/conf.ini"; }

private slots:
    void cleanup() { form_.reset(); }

    void theConfirmationListsTheChangedLines()
    {
        MainWindow &form = open();
        const QByteArray before = TestSupport::readFile(conf());
        form.findChild<QCheckBox *>("FullScreen")->click();
        Seen seen;
        answer("No", &seen);
        form.findChild<QPushButton *>("SAVEBtn")->click();
        QVERIFY(seen.shown);
        QCOMPARE(seen.text, QStringLiteral("Вы хотите сохранить изменения?"));
        QCOMPARE(seen.details, QStringLiteral("FullScreen=1  →  FullScreen=0"));
        QCOMPARE(TestSupport::readFile(conf()), before);
    }

    // Nothing changed: no question, the status bar says so (a box would
    // wait here for an answer).
    void nothingChangedAsksNothing()
    {
        MainWindow &form = open();
        form.findChild<QPushButton *>("SAVEBtn")->click();
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(form.statusNote(), QStringLiteral("Нет изменений для записи."));
        QVERIFY(form.pendingChangesText().isEmpty());
    }

    void closing_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("button");  // empty: no box is expected
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("written");
        QTest::newRow("no changes: closes at once") << false << QString() << true << false;
        QTest::newRow("cancel: stays open") << true << QStringLiteral("Отмена") << false << false;
        QTest::newRow("discard: closes, file as it was") << true << QStringLiteral("Не записывать") << true << false;
        QTest::newRow("save: writes, then closes") << true << QStringLiteral("Записать") << true << true;
    }

    void closing()
    {
        QFETCH(bool, edit);
        QFETCH(QString, button);
        QFETCH(bool, closed);
        QFETCH(bool, written);
        MainWindow &form = open();
        const QByteArray before = TestSupport::readFile(conf());
        if (edit)
            form.findChild<QCheckBox *>("FullScreen")->click();
        Seen seen;
        if (!button.isEmpty())
            answer(button, &seen);
        QCOMPARE(form.close(), closed);
        QCOMPARE(seen.shown, !button.isEmpty());
        if (seen.shown)
            QCOMPARE(seen.details, QStringLiteral("FullScreen=1  →  FullScreen=0"));
        const QByteArray after = TestSupport::readFile(conf());
        QCOMPARE(after != before, written);
        if (written)
            QVERIFY(after.contains("\r\nFullScreen=0\r\n"));
    }
};

QTEST_MAIN(SavePreviewTest)
#include "save_preview_test.moc"
