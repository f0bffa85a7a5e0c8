// What the window shows before a save writes: the confirmation's details list
// the lines the save will change, and closing the window with unsaved
// changes asks to save, discard or cancel.
#include "TestSupport.h"
#include "app/Dialogs.h"
#include "app/MainWindow.h"
#include "app/SaveChangeRows.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

namespace {

struct Seen {
    bool shown = false;
    QString text;
    QString details;
    QStringList rows;  // the confirmation's list: "[section]" and "caption | old | new"
    bool resizable = false;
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
        if (auto *list = box->findChild<QTreeWidget *>(QStringLiteral("SaveChanges"))) {
            for (int g = 0; g < list->topLevelItemCount(); ++g) {
                const QTreeWidgetItem *group = list->topLevelItem(g);
                seen->rows << group->text(0);
                for (int r = 0; r < group->childCount(); ++r)
                    seen->rows << QStringList{group->child(r)->text(0), group->child(r)->text(1),
                                              group->child(r)->text(2)}
                                      .join(" | ");
            }
            seen->resizable = box->maximumHeight() > box->height() && list->isVisibleTo(box);
        }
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
        form_ = TestSupport::openWindow(TestSupport::copyExampleGame());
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
        // One row per setting under its section, the caption and both values;
        // the raw diff under "Show Details…".
        QCOMPARE(seen.rows, (QStringList{"[window]", "Вкл. полноэкранный режим. | 1 | 0"}));
        QVERIFY(seen.resizable);
        QVERIFY2(seen.details.contains("\n-FullScreen=1\r\n+FullScreen=0\r\n")
                     || seen.details.contains("\n-FullScreen=1\n+FullScreen=0\n"),
                 qPrintable(seen.details));
        QCOMPARE(TestSupport::readFile(conf()), before);
    }

    // Curve lines become one row per number that changes; a key no page
    // owns shows as itself; an added key has no old value.
    void theConfirmationsRowsOfTheDiff()
    {
        const std::string before = "[il2]\r\n[rts_joystick]\r\nX=0 10 20 30 40 50 60 70 80 90 100 0\r\n"
                                   "[Mods]\r\nfoo=1\r\n";
        const std::string after = "[il2]\r\n[rts_joystick]\r\nX=0 10 20 60 40 50 60 70 80 90 100 2\r\n"
                                  "[Mods]\r\nfoo=2\r\nbar=x\r\n";
        QStringList rows;
        for (const SettingChange &c : saveChangeRows(before, after, [](const QString &, const QString &) {
                 return QString();
             }))
            rows << QStringList{c.section, c.caption, c.key, c.oldText, c.newText}.join(" | ");
        QCOMPARE(rows, (QStringList{"rts_joystick | Кривая оси X: точка 3 | X | 30 | 60",
                                    "rts_joystick | Кривая оси X: сглаживание | X | 0 | 2",
                                    "Mods | foo | foo | 1 | 2", "Mods | bar | bar |  | x"}));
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
