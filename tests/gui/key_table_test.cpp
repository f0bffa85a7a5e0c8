// The page "Conf.ini" as a table of keys: built only when first chosen,
// filtered, read-only for keys a page owns (a double click takes the player to
// the control), edited in place, added and removed otherwise; the edits wait
// for "Записать", count as unsaved changes and are marked after the save.
#include "TestSupport.h"
#include "controller/ConfKeyOwners.h"
#include "confview/ConfListing.h"
#include "confview/ConfKeysModel.h"
#include "confview/ConfKeysView.h"
#include "confview/ConfViewSwitch.h"
#include "app/MainWindow.h"
#include "controller/ConfController.h"
#include "joystick/JoystickPage.h"
#include "controller/PageControl.h"
#include "core/IniEntries.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QTableView>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <memory>

// form_ holds the window for the running test. cleanup() resets it after each test function and
// each data row, so every test starts from a fresh copy of the example game.
class KeyTableTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> form_;

    // The tests read conf.ini from the current directory and compare its bytes before and after a
    // save.
    QString conf() const { return QDir::currentPath() + "/conf.ini"; }

    // The window on the example game, with the key table shown.
    ConfKeysView &openKeys()
    {
        form_ = TestSupport::openWindow(TestSupport::copyExampleGame());
        // The last page is the one that holds the conf.ini views. Clicking the keys button there
        // builds the table.
        form_->pageControl()->setCurrentIndex(form_->pageControl()->count() - 1);
        form_->confView()->keysButton()->click();
        ConfKeysView *view = form_->confView()->keysView();
        // The function returns a reference, so a missing table stops the run instead of returning
        // null.
        if (!view)
            qFatal("no key table");
        return *view;
    }

    // The table's row of a key, -1 when the (filtered) table has none.
    static int tableRow(const ConfKeysView &view, const QString &section, const QString &key)
    {
        // It walks the rows of the table's own model, which is filtered, and maps each to the
        // source model through modelRow. Section and key are then compared in the source model,
        // and the table row is returned.
        for (int r = 0; r < view.table()->model()->rowCount(); ++r) {
            const int m = view.modelRow(r);
            if (view.model()->index(m, ConfKeysModel::SectionColumn).data().toString() == section
                && view.model()->index(m, ConfKeysModel::KeyColumn).data().toString() == key)
                return r;
        }
        return -1;
    }

    static void doubleClick(ConfKeysView &view, int row, int column)
    {
        QTableView *table = view.table();
        const QModelIndex at = table->model()->index(row, column);
        table->scrollTo(at);
        const QPoint centre = table->visualRect(at).center();
        // A single click comes first so the double click lands on an already current cell.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, centre);  // a double click's first press
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, centre);
    }

    // Answers the next modal box or dialog with `button` (by text, or Yes).
    static void answer(const QString &button)
    {
        // The answer runs from a zero timer, inside the modal box's own loop. "Yes" matches the
        // standard Yes button whatever its text, and any other answer is matched by button text.
        QTimer::singleShot(0, [=] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            for (QAbstractButton *b : box->buttons())
                if (b->text() == button || (button == "Yes" && b == box->button(QMessageBox::Yes)))
                    return b->click();
            QFAIL(qPrintable("no button " + button));
        });
    }

private slots:
    void cleanup() { form_.reset(); }

    void builtOnlyWhenChosen()
    {
        form_ = TestSupport::openWindow(TestSupport::copyExampleGame());
        // The table does not exist until it is first chosen, and the text listing is the view
        // checked at the start.
        QVERIFY(!form_->confView()->keysView());
        QVERIFY(!form_->findChild<QTableView *>("KeysView"));
        QVERIFY(form_->confView()->textButton()->isChecked());
        form_->pageControl()->setCurrentIndex(form_->pageControl()->count() - 1);
        form_->confView()->keysButton()->click();
        auto *table = form_->findChild<QTableView *>("KeysView");
        QVERIFY(table && table->isVisible());
        QVERIFY(form_->findChild<QListView *>("ListBox1")->isHidden());
        // One row per entry the game reads.
        const std::string bytes = TestSupport::readFile(conf()).toStdString();
        // The table shows one row per entry, counted by IniEntries::list on the raw bytes of the
        // file.
        QCOMPARE(table->model()->rowCount(), int(IniEntries::list(bytes).size()));
        // Ctrl+F on this view goes to its filter.
        QTest::keyClick(table, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), form_->findChild<QLineEdit *>("KeysFilter"));
        form_->confView()->textButton()->click();
        QVERIFY(!table->isVisible());
        QVERIFY(form_->findChild<QListView *>("ListBox1")->isVisible());
    }

    void filter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");  // section/key of every row left
        QTest::newRow("a key, letter case ignored") << "fullscreen" << QStringList{"window/FullScreen"};
        QTest::newRow("a value") << "wingmen eve" << QStringList{"NET/serverName"};
        QTest::newRow("a section") << "DEVICELINK" << QStringList{"DeviceLink/port"};
        QTest::newRow("no such text") << "no such text" << QStringList{};
    }

    // The text is typed into the filter, and the section/key of every row left is collected.
    // Clearing the filter must bring back more rows than were found.
    void filter()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        ConfKeysView &view = openKeys();
        QTest::keyClicks(view.filter(), text);
        QStringList rows;
        for (int r = 0; r < view.table()->model()->rowCount(); ++r) {
            const QAbstractItemModel *m = view.table()->model();
            rows << m->index(r, ConfKeysModel::SectionColumn).data().toString() + "/"
                    + m->index(r, ConfKeysModel::KeyColumn).data().toString();
        }
        QCOMPARE(rows, found);
        view.filter()->clear();
        QVERIFY(view.table()->model()->rowCount() > found.size());
    }

    void ownedKeyJumpsToItsControl_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("axisRow");  // the axis list's row a curve key selects
        // Double-clicking an owned key must open its page and focus its control. For a curve key,
        // the axis list Canal must also select row 2.
        QTest::newRow("a table's row") << "window" << "FullScreen" << "FullScreen" << "TabSheet6" << -1;
        QTest::newRow("a special row") << "NET" << "localHost" << "IP0" << "TabSheet8" << -1;
        QTest::newRow("the joystick page") << "rts_joystick" << "FF" << "FF" << "TabSheet9" << -1;
        QTest::newRow("a curve key") << "rts_joystick" << "1RZ" << "Canal" << "TabSheet9" << 2;
    }

    void ownedKeyJumpsToItsControl()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, control);
        QFETCH(QString, page);
        QFETCH(int, axisRow);
        ConfKeysView &view = openKeys();
        const int row = tableRow(view, section, key);
        QVERIFY(row >= 0);
        const QModelIndex value = view.table()->model()->index(row, ConfKeysModel::ValueColumn);
        // An owned key's value cannot be edited, and its page column names the owner.
        QVERIFY(!(value.flags() & Qt::ItemIsEditable));
        QVERIFY(!value.siblingAtColumn(ConfKeysModel::PageColumn).data().toString().isEmpty());
        doubleClick(view, row, ConfKeysModel::KeyColumn);
        QCOMPARE(form_->pageControl()->currentWidget()->objectName(), page);
        QTRY_COMPARE(QApplication::focusWidget(), form_->findChild<QWidget *>(control));
        if (axisRow >= 0)
            QCOMPARE(form_->findChild<QListWidget *>("Canal")->currentRow(), axisRow);
    }

    // Three edits are made: one in place, one added through the dialog, and one removed with
    // Delete. The file stays untouched until "Записать". Closing asks first, and the save writes
    // exactly those three changes and marks them.
    void editsWaitForTheSave()
    {
        ConfKeysView &view = openKeys();
        const QByteArray before = TestSupport::readFile(conf());

        // In place: a double click edits the value of a key no page owns.
        int row = tableRow(view, "il2", "title");
        QVERIFY(row >= 0);
        doubleClick(view, row, ConfKeysModel::KeyColumn);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, "My settings");
        QTest::keyClick(editor, Qt::Key_Return);
        // Added through the dialog.
        QTimer::singleShot(0, [] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->findChild<QComboBox *>("KeysAddSection")->setCurrentText("chat");
            dialog->findChild<QLineEdit *>("KeysAddKey")->setText("myKey");
            dialog->findChild<QLineEdit *>("KeysAddValue")->setText("42");
            for (QPushButton *b : dialog->findChildren<QPushButton *>())
                if (b->text() == "Добавить")
                    b->click();
        });
        view.addButton()->click();
        QVERIFY(tableRow(view, "chat", "myKey") >= 0);
        // Removed with the Delete key.
        row = tableRow(view, "DeviceLink", "port");
        view.table()->setCurrentIndex(view.table()->model()->index(row, 0));
        // Delete only marks the row as pending removal. The row stays in the model until the save.
        QTest::keyClick(view.table(), Qt::Key_Delete);
        QVERIFY(view.model()->isPendingRemoval(view.modelRow(row)));

        // None of the edits reaches the file before the save.
        QCOMPARE(TestSupport::readFile(conf()), before);
        const QString changes = form_->controller().pendingChangesText();
        QVERIFY2(changes.contains("title: Flight simulator settings → My settings"), qPrintable(changes));
        QVERIFY2(changes.contains("myKey: не задан → 42"), qPrintable(changes));
        // The port's old value is empty, hence nothing between "port:" and the arrow.
        QVERIFY2(changes.contains("port:  → удаляется"), qPrintable(changes));
        // Unsaved: closing asks.
        answer("Отмена");
        // After "Отмена" the window stays open, so close() returns false.
        QVERIFY(!form_->close());

        // "Yes" answers the save's confirmation box.
        answer("Yes");
        form_->findChild<QPushButton *>("SAVEBtn")->click();
        const QByteArray after = TestSupport::readFile(conf());
        QByteArray expected = before;
        // The file uses CRLF line ends. Only three lines change: title gets its new value,
        // myKey=42 follows region=0 in [chat], and the empty port line goes.
        expected.replace("\r\ntitle=Flight simulator settings\r\n", "\r\ntitle=My settings\r\n")
            .replace("[chat]\r\nregion=0\r\n", "[chat]\r\nregion=0\r\nmyKey=42\r\n")
            .replace("[DeviceLink]\r\nport=\r\n", "[DeviceLink]\r\n");
        QCOMPARE(after, expected);
        // Written: nothing pending; the changed keys marked as the listing marks lines.
        QVERIFY(form_->controller().keyEdits().empty());
        QVERIFY(form_->controller().pendingChangesText().isEmpty());
        const ConfKeysModel &model = *view.model();
        for (int r = 0; r < model.rowCount(); ++r) {
            const QString key = model.index(r, ConfKeysModel::KeyColumn).data().toString();
            // Only title and myKey are marked, because the removed port key has no row left after
            // the save.
            QCOMPARE(model.isMarked(r), key == "title" || key == "myKey");
        }
        // The text listing marks two lines, which matches the two marked table rows.
        QCOMPARE(form_->listing()->changedRows().size(), size_t(2));
    }

    void aTableShownAfterASaveMarksItsKeys()
    {
        form_ = TestSupport::openWindow(TestSupport::copyExampleGame());
        // Clicking the FullScreen box changes the setting before the save. The key table is built
        // only after the save, yet it must still mark that key.
        form_->findChild<QCheckBox *>("FullScreen")->click();
        answer("Yes");
        form_->findChild<QPushButton *>("SAVEBtn")->click();
        form_->confView()->keysButton()->click();
        const ConfKeysModel &model = *form_->confView()->keysView()->model();
        QStringList marked;
        for (int r = 0; r < model.rowCount(); ++r)
            if (model.isMarked(r))
                marked << model.index(r, ConfKeysModel::KeyColumn).data().toString();
        QCOMPARE(marked, QStringList{"FullScreen"});
    }

    // Each row must make setKey return an error text. A key a page owns is refused even when its
    // section and key differ in letter case from the file's "window/FullScreen".
    void refusedEdits_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("a key a page owns") << "Window" << "fullscreen" << "0";
        QTest::newRow("empty key") << "chat" << " " << "1";
        QTest::newRow("equals sign") << "chat" << "a=b" << "1";
        QTest::newRow("bracket first") << "chat" << "[a" << "1";
        QTest::newRow("line break in the value") << "chat" << "a" << "1\n2";
        QTest::newRow("bracket in the section") << "a]b" << "a" << "1";
        // A letter outside Windows-1251 cannot be written to the file.
        QTest::newRow("no Windows-1251 letter") << "chat" << "a" << "漢";
    }

    void refusedEdits()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        ConfKeysView &view = openKeys();
        const int rows = view.model()->rowCount();
        // A refused edit adds nothing pending and no row.
        QVERIFY(!view.model()->setKey(section, key, value).isEmpty());
        QVERIFY(form_->controller().keyEdits().empty());
        QCOMPARE(view.model()->rowCount(), rows);
    }

    void aReloadDropsTheEdits()
    {
        ConfKeysView &view = openKeys();
        // setKey returns an empty text when it accepts an edit.
        QVERIFY(view.model()->setKey("chat", "myKey", "1").isEmpty());
        QVERIFY(!form_->controller().keyEdits().empty());
        // Reloading drops the pending edits, and the added key's row goes with them.
        form_->controller().load();
        QVERIFY(form_->controller().keyEdits().empty());
        QCOMPARE(tableRow(view, "chat", "myKey"), -1);
    }

    // Every key a save can write (each row of the pages, "FF" and the listed
    // axes' curves) has its owner, and every owner is a control of the window.
    void everyKeyTheSaveWritesIsOwned()
    {
        // This gathers every section/key a save can write: each page row's written key, "FF", and
        // the keys of the listed curves. More than 100 keys shows the gathering found the pages.
        // Each owner must be the object name of a widget in the window.
        form_ = TestSupport::openWindow(TestSupport::copyExampleGame());
        std::vector<std::pair<std::string, std::string>> keys;
        for (const SettingsModel::Row &row : form_->controller().model().rows())
            if (!row.row->keyWritten.empty())
                keys.emplace_back(row.table->section, row.row->keyWritten);
        keys.emplace_back(JoystickCurves::Section, "FF");
        const JoystickCurves &curves = form_->joystickPage()->curves();
        for (int k = 0; k < curves.listedCount(); ++k)
            keys.emplace_back(JoystickCurves::Section, curves.keyOf(k));
        QVERIFY(keys.size() > 100);
        for (const auto &[section, key] : keys) {
            const QString owner = ConfKeyOwners::instance().ownerOf(section, key);
            QVERIFY2(!owner.isEmpty(), (section + "/" + key).c_str());
            QVERIFY2(form_->findChild<QWidget *>(owner), qPrintable(owner));
        }
    }
};

QTEST_MAIN(KeyTableTest)
#include "key_table_test.moc"
