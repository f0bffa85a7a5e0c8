// What the window shows before a save writes: the confirmation's details list
// the lines the save will change, and closing the window with unsaved
// changes asks to save, discard or cancel.
#include "TestSupport.h"
#include "controller/Dialogs.h"
#include "app/MainWindow.h"
#include "controller/ConfController.h"
#include "controller/SaveChangeRows.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

namespace {

// Filled in by answer's timer once the box opens; shown stays false when no box appeared.
struct Seen {
    bool shown = false;
    QString text;
    QString details;
    QStringList rows;  // the confirmation's list: the page and "caption | old | new"
    bool resizable = false;
};

// When the next box opens: notes what it shows and clicks the button with that text.
void answer(const QString &button, Seen *seen)
{
    // A zero timer fires when the event loop next runs, which is inside the modal box opened by
    // the click or close that follows, so answer must be called before that action.
    QTimer::singleShot(0, [=] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // QVERIFY here ends only the lambda; the test itself then fails on seen.shown.
        QVERIFY(box);
        seen->shown = true;
        seen->text = box->text();
        seen->details = box->detailedText();
        // Only a box holding the SaveChanges tree fills rows: each top item gives its page title,
        // followed by one joined line for each of its children.
        if (auto *list = box->findChild<QTreeWidget *>(QStringLiteral("SaveChanges"))) {
            for (int g = 0; g < list->topLevelItemCount(); ++g) {
                const QTreeWidgetItem *group = list->topLevelItem(g);
                seen->rows << group->text(0);
                for (int r = 0; r < group->childCount(); ++r)
                    seen->rows << QStringList{group->child(r)->text(0), group->child(r)->text(1),
                                              group->child(r)->text(2)}
                                      .join(" | ");
            }
            // Resizable means the box may grow taller than it is now and the list is really shown
            // in it.
            seen->resizable = box->maximumHeight() > box->height() && list->isVisibleTo(box);
        }
        // Yes and No are matched by standard button as well as by text, so callers need not know
        // the labels those buttons show.
        for (QAbstractButton *b : box->buttons())
            if (b->text() == button || (button == "Yes" && b == box->button(QMessageBox::Yes))
                || (button == "No" && b == box->button(QMessageBox::No)))
                return b->click();
        // Reached only when no button of the box matched.
        QFAIL(qPrintable("no button " + button));
    });
}

} // namespace

class SavePreviewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> form_;

    // Each open copies the example game again, so one test's edits never reach the next; form_
    // keeps the window until cleanup.
    MainWindow &open()
    {
        form_ = TestSupport::openWindow(TestSupport::copyExampleGame());
        return *form_;
    }
    // The example copy is the working folder while a window is open on it.
    QString conf() const { return QDir::currentPath() + "/conf.ini"; }

private slots:
    // The window is destroyed after every test, before the next open makes a new copy.
    void cleanup() { form_.reset(); }

    // The FullScreen click turns the stored 1 into 0, which is the single change the confirmation
    // must list.
    void theConfirmationListsTheChangedLines()
    {
        MainWindow &form = open();
        const QByteArray before = TestSupport::readFile(conf());
        form.findChild<QCheckBox *>("FullScreen")->click();
        Seen seen;
        // No is the answer, so the file must stay as it was, which is checked at the end.
        answer("No", &seen);
        form.findChild<QPushButton *>("SAVEBtn")->click();
        QVERIFY(seen.shown);
        QCOMPARE(seen.text, QStringLiteral("Вы хотите сохранить изменения?"));
        // One row per setting under its section, the caption and both values;
        // the raw diff under "Show Details…".
        QCOMPARE(seen.rows, (QStringList{"Видео: общие", "Вкл. полноэкранный режим. | вкл. | выкл."}));
        // The box can grow taller than it is now and shows the list.
        QVERIFY(seen.resizable);
        // Either line ending is accepted in the diff, because the details may keep the file's CRLF
        // or drop it.
        QVERIFY2(seen.details.contains("\n-FullScreen=1\r\n+FullScreen=0\r\n")
                     || seen.details.contains("\n-FullScreen=1\n+FullScreen=0\n"),
                 qPrintable(seen.details));
        // Answering No writes nothing.
        QCOMPARE(TestSupport::readFile(conf()), before);
    }

    // One changed line of conf.ini as the confirmation shows it: the page,
    // the control's caption and both values as the control shows them.
    void theConfirmationsRows_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("before");  // the key's line; empty: none
        QTest::addColumn<QString>("after");
        QTest::addColumn<QStringList>("rows");  // "page | caption | old | new"
        // A 1Y line holds twelve numbers: the first is the dead zone, the last the smoothing, and
        // the ten in between are the curve, as the curve rows below show.
        const QString standard = "0 1 4 9 16 25 36 49 64 81 100 0";
        const QString noBadWeather = "В течение кампании не будут появляться миссии с плохими погодными условиями";
        QTest::newRow("check box") << "Game" << "Arcade=0" << "Arcade=1"
                                   << QStringList{"Общие | Режим аркады: показывать попадания стрелками. | выкл. | вкл."};
        // A word the game reads, here true, is shown as written, while the new 0 shows as off.
        QTest::newRow("check box, a word the game reads as its default")
            << "Game" << "Arcade=true" << "Arcade=0"
            << QStringList{"Общие | Режим аркады: показывать попадания стрелками. | true | выкл."};
        // A check box may stand for two numbers, here 16 for off and 24 for on.
        QTest::newRow("two-value check box") << "window" << "DepthBits=16" << "DepthBits=24"
                                             << QStringList{"Видео: общие | Глубина цвета текстур и Z-буффера - 32 бит. | выкл. | вкл."};
        QTest::newRow("index list") << "Render_OpenGL" << "TexQual=0" << "TexQual=3" << QStringList{"Видео: дополнительные | Качество текстур. | 0 = Пониженное | 3 = Превосходное"};
        // A number that has no item is shown bare.
        QTest::newRow("index list, a value it has no item for")
            << "Render_OpenGL" << "TexQual=17" << "TexQual=3" << QStringList{"Видео: дополнительные | Качество текстур. | 17 | 3 = Превосходное"};
        QTest::newRow("value list") << "Net" << "Speed=3000" << "Speed=25000" << QStringList{"Сеть | Скорость соединения, под которую игра оптимизирует пакеты. | 3000 = 28800 | 25000 = xDSL"};
        QTest::newRow("keyword list") << "DGen" << "AirIntensity=Low" << "AirIntensity=High" << QStringList{"DGen | Количество случайных самолетов или групп в воздухе. | Low  = не надо, игнорировать RandomFlights. | High = много"};
        QTest::newRow("bar") << "Sound" << "MusicVolume=3" << "MusicVolume=5"
                             << QStringList{"Звук | Громкость музыки | 3 | 5"};
        QTest::newRow("edit box") << "Game" << "eventlog=eventlog.lst" << "eventlog=my.lst"
                                  << QStringList{"Общие | Имя лог-файла | eventlog.lst | my.lst"};
        QTest::newRow("resolution list") << "window" << "width=1024" << "width=1920"
                                         << QStringList{"Видео: общие | Ширина экрана в игре (X) | 1024 | 1920"};
        // Unticking a presence box removes the key, and the row says so; ticking one adds the key,
        // shown as going from off to on.
        QTest::newRow("presence box unticked") << "DGen" << "NoBadWeather=0" << QString() << QStringList{"DGen | " + noBadWeather + " | вкл. | удаляется"};
        QTest::newRow("presence box ticked") << "DGen" << QString() << "NoBadWeather=1" << QStringList{"DGen | " + noBadWeather + " | выкл. | вкл."};
        QTest::newRow("a key added") << "Game" << QString() << "eventlog=my.lst"
                                     << QStringList{"Общие | Имя лог-файла | не задан | my.lst"};
        // A key that no page sets is grouped under Conf.ini, with the key itself as its caption.
        QTest::newRow("a key no page sets") << "Mods" << "foo=1" << "foo=2" << QStringList{"Conf.ini | foo | 1 | 2"};
        QTest::newRow("a curve preset") << "rts_joystick" << "1Y=" + standard << "1Y=0 10 20 30 40 50 60 70 80 90 100 0"
                                        << QStringList{"Джойстики | Кривая оси 1Y | Стандартная | Линейная"};
        QTest::newRow("a linearity level") << "rts_joystick" << "1Y=" + standard
                                           << "1Y=0 37 44 51 58 65 72 79 86 93 100 0"
                                           << QStringList{"Джойстики | Кривая оси 1Y | Стандартная | Линейная кривая 30%"};
        QTest::newRow("a curve no preset makes")
            << "rts_joystick" << "1Y=" + standard << "1Y=0 1 4 9 16 25 36 49 64 81 94 0"
            << QStringList{"Джойстики | Кривая оси 1Y | Стандартная | 1 4 9 16 25 36 49 64 81 94"};
        // Only the end numbers differ from the standard curve, so the rows show the dead zone
        // going from 0 to 5 and the smoothing from 0 to 3, and there is no curve row.
        QTest::newRow("number boxes beside the curve")
            << "rts_joystick" << "1Y=" + standard << "1Y=5 1 4 9 16 25 36 49 64 81 100 3"
            << QStringList{"Джойстики | Кривая оси 1Y: мёртвая зона | 0 | 5",
                           "Джойстики | Кривая оси 1Y: сглаживание | 0 | 3"};
        QTest::newRow("force feedback") << "rts_joystick" << "FF=1" << "FF=0"
                                        << QStringList{"Джойстики | Включить Force Feedback. | вкл. | выкл."};
    }
    void theConfirmationsRows()
    {
        QFETCH(QString, section);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QStringList, rows);
        // Builds a small file whose section holds the given line, or no line for an empty string,
        // so a key can be added or removed between before and after.
        const auto file = [&](const QString &line) {
            return ("[il2]\r\n[" + section + "]\r\n" + (line.isEmpty() ? QString() : line + "\r\n")
                    + "[end]\r\n").toStdString();
        };
        // The catalogue gives each section and key its page, caption and value texts, which
        // settings.of looks up.
        const KeySettings settings(ConfController::catalogue());
        QStringList shown;
        // saveChangeRows compares the two whole texts and yields one SettingChange for each
        // changed setting.
        for (const SettingChange &c : saveChangeRows(file(before), file(after), [&](const QString &s, const QString &k) {
                 return settings.of(s, k);
             }))
            shown << QStringList{c.group, c.caption, c.oldText, c.newText}.join(" | ");
        QCOMPARE(shown, rows);
    }

    // Rows stand under their pages in the order of the tabs, whatever the
    // order of the sections in the file.
    void theRowsGoByPage()
    {
        // The sections run Sound, window, Mods, Game here, while the expected text follows the
        // tabs, with the key that no page sets coming last.
        const std::string before = "[il2]\r\n[Sound]\r\nMusicVolume=3\r\n[window]\r\nFullScreen=1\r\n"
                                   "[Mods]\r\nfoo=1\r\n[Game]\r\nArcade=0\r\n";
        const std::string after = "[il2]\r\n[Sound]\r\nMusicVolume=5\r\n[window]\r\nFullScreen=0\r\n"
                                  "[Mods]\r\nfoo=2\r\n[Game]\r\nArcade=1\r\n";
        const KeySettings settings(ConfController::catalogue());
        const std::vector<SettingChange> rows = saveChangeRows(before, after, [&](const QString &s, const QString &k) {
            return settings.of(s, k);
        });
        // changeRowsText puts each page on a line of its own, followed by its changes indented as
        // "caption: old → new".
        QCOMPARE(changeRowsText(rows),
                 QString("Видео: общие\n    Вкл. полноэкранный режим.: вкл. → выкл.\n"
                         "Звук\n    Громкость музыки: 3 → 5\n"
                         "Общие\n    Режим аркады: показывать попадания стрелками.: выкл. → вкл.\n"
                         "Conf.ini\n    foo: 1 → 2"));
    }

    // The details opened, Enter is still "Yes" (and "Записать" in the close
    // question), not the details button folding them away again.
    void enterAfterTheDetailsAnswersTheQuestion_data()
    {
        QTest::addColumn<bool>("closing");
        QTest::newRow("save confirmation") << false;
        QTest::newRow("close question") << true;
    }
    void enterAfterTheDetailsAnswersTheQuestion()
    {
        QFETCH(bool, closing);
        MainWindow &form = open();
        form.findChild<QCheckBox *>("FullScreen")->click();
        bool detailsShown = false;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            QPushButton *details = nullptr;
            // The details button is the button with the action role; if there are several, the
            // last one found is used.
            for (QPushButton *b : box->findChildren<QPushButton *>())
                if (box->buttonRole(b) == QMessageBox::ActionRole)
                    details = b;
            QVERIFY(details);
            QTest::mouseClick(details, Qt::LeftButton);
            // The text pane must be visible after the click, so the details are really open when
            // Enter comes.
            detailsShown = box->findChild<QTextEdit *>() && box->findChild<QTextEdit *>()->isVisible();
            // The click left the focus on it.
            details->setFocus();
            QTest::keyClick(details, Qt::Key_Return);
            // A box Enter did not answer is told No here, so the test ends.
            QTimer::singleShot(0, [box] {
                // The box is rejected only if it is still the active modal after Enter; then
                // nothing is written and the file check below fails.
                if (QApplication::activeModalWidget() == box)
                    box->reject();
            });
        });
        // Closing raises the close question and the save button raises the confirmation, both for
        // the same FullScreen edit.
        if (closing)
            form.close();
        else
            form.findChild<QPushButton *>("SAVEBtn")->click();
        QVERIFY(detailsShown);
        // FullScreen=0 in the file shows that Enter gave the answer that saves.
        QVERIFY(TestSupport::readFile(conf()).contains("\r\nFullScreen=0\r\n"));
    }

    // A save the system refuses says what failed and why, and the status bar
    // counts no lines written.
    void aRefusedSaveSaysWhy()
    {
        MainWindow &form = open();
        const QByteArray before = TestSupport::readFile(conf());
        // The file is made read-only before the edit, so the window's save meets a refused write.
        QVERIFY(QFile::setPermissions(conf(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        form.findChild<QCheckBox *>("FullScreen")->click();
        QTest::qWait(100);  // the window has seen the file's new mode and the change
        QString error, note;
        // The first timer answers the confirmation; the error box opens only after that click, so
        // a second timer, started inside the first, reads the error box.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            box->button(QMessageBox::Yes)->click();
            QTimer::singleShot(0, [&] {
                auto *errorBox = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                QVERIFY(errorBox);
                error = errorBox->text();
                note = form.statusNote();
                errorBox->accept();
            });
        });
        form.findChild<QPushButton *>("SAVEBtn")->click();
        // Write permission is given back right after the click and before any check, so a failed
        // check cannot leave the copy read-only.
        QFile::setPermissions(conf(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        // The message must start with the path and the reason and end with the sentence that
        // nothing was written, which is the same sentence the status bar shows.
        QVERIFY2(error.startsWith("Не удалось записать " + conf()
                                  + ": нет прав на запись (файл или папка только для чтения)"),
                 qPrintable(error));
        QVERIFY2(error.endsWith("Ничего не записано."), qPrintable(error));
        QCOMPARE(note, QStringLiteral("Ничего не записано."));
        QCOMPARE(TestSupport::readFile(conf()), before);
    }

    // Another program changed the key the player changed: the status bar
    // says what became of it.
    void theStatusSaysWhatBecameOfAConflictingKey_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("line");  // what conf.ini holds after the save
        QTest::addColumn<QString>("note");
        QTest::newRow("mine") << "Оставить мои" << "FullScreen=0"
                              << "Записано строк: 1. FullScreen: записано ваше «0» поверх «2» другой программы. "
                                 "Остальные изменения другой программы сохранены.";
        QTest::newRow("the file's") << "Взять из файла" << "FullScreen=2"
                                    << "Записано строк: 0. FullScreen: оставлено «2» другой программы. "
                                       "Остальные изменения другой программы сохранены.";
    }
    // The conflict is made by hand: the window holds 0 while the file is changed to 2 under it, so
    // the save finds a key changed on both sides.
    void theStatusSaysWhatBecameOfAConflictingKey()
    {
        QFETCH(QString, button);
        QFETCH(QString, line);
        QFETCH(QString, note);
        MainWindow &form = open();
        form.findChild<QCheckBox *>("FullScreen")->click();
        // The edit is only in the window so far, so the file still holds FullScreen=1.
        QByteArray other = TestSupport::readFile(conf());
        QVERIFY(other.contains("\r\nFullScreen=1\r\n"));
        other.replace("\r\nFullScreen=1\r\n", "\r\nFullScreen=2\r\n");
        QFile file(conf());
        // Both the open and the full length of the write are checked.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(other) == other.size());
        file.close();
        bool asked = false;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            // Yes starts the save, which finds the file changed under the edited key and opens the
            // conflict box; the row's button is then clicked by its text.
            box->button(QMessageBox::Yes)->click();
            QTimer::singleShot(0, [&] {
                auto *conflict = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                QVERIFY(conflict);
                for (QAbstractButton *b : conflict->buttons())
                    if (b->text() == button) {
                        asked = true;
                        b->click();
                    }
            });
        });
        form.findChild<QPushButton *>("SAVEBtn")->click();
        QVERIFY(asked);
        QVERIFY(TestSupport::readFile(conf()).contains("\r\n" + line.toUtf8() + "\r\n"));
        // "mine" writes 0 over 2 and counts one line, while "the file's" keeps 2 and counts none.
        QCOMPARE(form.statusNote(), note);
    }

    // Nothing changed: no question, the status bar says so (a box would
    // wait here for an answer).
    void nothingChangedAsksNothing()
    {
        MainWindow &form = open();
        form.findChild<QPushButton *>("SAVEBtn")->click();
        // No modal widget is up after the click, so the save returned without asking.
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(form.statusNote(), QStringLiteral("Нет изменений для записи."));
        // Nothing is pending either.
        QVERIFY(form.controller().pendingChangesText().isEmpty());
    }

    void closing_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("button");  // empty: no box is expected
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("written");
        // Without edits there is no question and the window closes; Отмена keeps it open, Не
        // записывать closes and writes nothing, and Записать saves and then closes.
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
        // The answer is set up before close, since the question opens inside close.
        if (!button.isEmpty())
            answer(button, &seen);
        // close returns whether the window really closed.
        QCOMPARE(form.close(), closed);
        QCOMPARE(seen.shown, !button.isEmpty());
        // The close question's details are the readable change list, not the raw diff that the
        // save confirmation shows.
        if (seen.shown)
            QCOMPARE(seen.details, QStringLiteral("Видео: общие\n    Вкл. полноэкранный режим.: вкл. → выкл."));
        const QByteArray after = TestSupport::readFile(conf());
        // The file changes only when the chosen answer saves.
        QCOMPARE(after != before, written);
        if (written)
            QVERIFY(after.contains("\r\nFullScreen=0\r\n"));
    }
};

QTEST_MAIN(SavePreviewTest)
#include "save_preview_test.moc"
