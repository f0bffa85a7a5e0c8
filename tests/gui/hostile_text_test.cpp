// Text the player did not type as markup stays text: every box shows its
// text as plain text (a curve line, a folder name or an argument may hold
// "<a href=…>"), and an edit box whose text goes into conf.ini refuses what
// the file cannot hold.
#include "controller/Dialogs.h"
#include "app/MainWindow.h"
#include "TestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QValidator>
#include <QtTest>

#include <functional>
#include <memory>

Q_DECLARE_METATYPE(std::function<void(const QString &)>)

class HostileTextTest : public QObject {
    Q_OBJECT
private slots:
    void cleanupTestCase() { form_.reset(); }
    void boxesShowPlainText_data();
    void boxesShowPlainText();
    void editBoxRefusesWhatTheFileCannotHold_data();
    void editBoxRefusesWhatTheFileCannotHold();

private:
    std::unique_ptr<MainWindow> form_;
};

void HostileTextTest::boxesShowPlainText_data()
{
    QTest::addColumn<std::function<void(const QString &)>>("show");
    using Show = std::function<void(const QString &)>;
    QTest::newRow("warning") << Show([](const QString &t) { Dialogs::warning(t); });
    QTest::newRow("warning with an offer") << Show([](const QString &t) { Dialogs::warningOffering(t, "x"); });
    QTest::newRow("error") << Show([](const QString &t) { Dialogs::error(t); });
    QTest::newRow("message") << Show([](const QString &t) { Dialogs::message("caption", t); });
    QTest::newRow("confirmation") << Show([](const QString &t) { Dialogs::confirm(t, "Halvane"); });
    QTest::newRow("changed on disk") << Show([](const QString &t) { Dialogs::askChanged(t); });
}

void HostileTextTest::boxesShowPlainText()
{
    QFETCH(std::function<void(const QString &)>, show);
    Qt::TextFormat format = Qt::AutoText;
    bool seen = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            seen = true;
            format = box->textFormat();
            box->reject();
            box->close();
        }
    });
    poll.start(20);
    show(QStringLiteral("curve <a href=\"http://example.com\">Click here</a> <h1><font color=red>Banner</font></h1>"));
    poll.stop();
    QVERIFY(seen);
    QCOMPARE(format, Qt::PlainText);
}

void HostileTextTest::editBoxRefusesWhatTheFileCannotHold_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken");
    QTest::newRow("a file name") << QStringLiteral("eventlog.lst") << true;
    QTest::newRow("Cyrillic, in Windows-1251") << QStringLiteral("журнал.lst") << true;
    QTest::newRow("letters outside Windows-1251") << QStringLiteral("日本.lst") << false;
    QTest::newRow("a line feed") << QStringLiteral("a.lst\nIntro=0") << false;
    QTest::newRow("a carriage return") << QStringLiteral("a.lst\rIntro=0") << false;
}

void HostileTextTest::editBoxRefusesWhatTheFileCannotHold()
{
    QFETCH(QString, text);
    QFETCH(bool, taken);
    if (!form_)
        form_ = TestSupport::openWindow(TestSupport::copyExampleGame());
    auto *box = form_->findChild<QLineEdit *>(QStringLiteral("eventlog"));
    QVERIFY(box);
    QVERIFY(box->validator());
    int at = 0;
    QCOMPARE(box->validator()->validate(text, at) == QValidator::Acceptable, taken);
    // Typed key by key: the box keeps only what it takes.
    box->clear();
    box->setFocus();
    for (const QChar c : text) {  // as a keyboard of any layout sends it (keyClicks takes only ASCII)
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
    QCOMPARE(box->text() == text, taken);
}

QTEST_MAIN(HostileTextTest)
#include "hostile_text_test.moc"
