// The numeric edit box driven through real key and focus events.
#include "controller/Dialogs.h"
#include "controls/NumberEdit.h"
#include "core/AppError.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <unistd.h>

namespace {

// What the program reports on standard error while in automation mode.
class StderrCapture {
public:
    // The temporary file is opened to get a descriptor; stderr is flushed so that text buffered
    // earlier still goes to the old target, then descriptor 2 is saved with dup and pointed at the
    // file with dup2.
    StderrCapture()
    {
        file_.open();
        fflush(stderr);
        saved_ = dup(2);
        dup2(file_.handle(), 2);
    }
    // The destructor also restores, so a test that fails before calling text() still gets
    // descriptor 2 back.
    ~StderrCapture() { restore(); }
    // restore runs first, so every write has been flushed into the file and later output goes back
    // to the old target; a second call rereads the same file, because the second restore does
    // nothing.
    QString text()
    {
        restore();
        file_.seek(0);
        return QString::fromUtf8(file_.readAll());
    }

private:
    void restore()
    {
        // saved_ is -1 after the first restore, which makes every later call return at once.
        if (saved_ < 0)
            return;
        fflush(stderr);
        dup2(saved_, 2);
        close(saved_);
        saved_ = -1;
    }
    QTemporaryFile file_;
    int saved_ = -1;
};

// Types a sequence: plain characters, or <Name> for a key (Enter, Esc, Up,
// Down, PgUp, PgDn, BS, Home, End, Left, Space, ^V for Ctrl+V).
void typeSequence(QWidget *widget, const QString &sequence)
{
    // An unknown name yields the default pair, whose key is 0, and QVERIFY2 reports it; because
    // QVERIFY2 returns only from this helper, the test goes on with the keys typed so far.
    static const QHash<QString, QPair<Qt::Key, Qt::KeyboardModifiers>> keys = {
        {"Enter", {Qt::Key_Return, Qt::NoModifier}}, {"Esc", {Qt::Key_Escape, Qt::NoModifier}},
        {"Up", {Qt::Key_Up, Qt::NoModifier}},        {"Down", {Qt::Key_Down, Qt::NoModifier}},
        {"PgUp", {Qt::Key_PageUp, Qt::NoModifier}},  {"PgDn", {Qt::Key_PageDown, Qt::NoModifier}},
        {"BS", {Qt::Key_Backspace, Qt::NoModifier}}, {"Home", {Qt::Key_Home, Qt::NoModifier}},
        {"End", {Qt::Key_End, Qt::NoModifier}},      {"Left", {Qt::Key_Left, Qt::NoModifier}},
        {"Space", {Qt::Key_Space, Qt::NoModifier}},  {"^V", {Qt::Key_V, Qt::ControlModifier}},
    };
    for (int i = 0; i < sequence.size(); ++i) {
        // A '<' with no '>' after it is typed as a plain character.
        const int close = sequence.indexOf('>', i);
        if (sequence[i] == '<' && close > i) {
            const auto key = keys.value(sequence.mid(i + 1, close - i - 1));
            QVERIFY2(key.first != 0, qPrintable("unknown key in " + sequence));
            QTest::keyClick(widget, key.first, key.second);
            // Setting i to the '>' lets the loop's ++i step past it, so "5<Home>-<Enter>" gives
            // the clicks 5, Home, -, Return.
            i = close;
        } else {
            QTest::keyClicks(widget, QString(sequence[i]));
        }
    }
}

// A shown window with two boxes; focusFirst() gives the first the focus.
struct TwoBoxes {
    // window is declared before the two boxes, so it already exists when their initializers make
    // it their parent; the window owns the boxes and deletes them.
    QWidget window;
    NumberEdit *box = new NumberEdit(&window);
    NumberEdit *other = new NumberEdit(&window);

    TwoBoxes()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        layout->addWidget(other);
        for (NumberEdit *b : {box, other})
            QObject::connect(b, &NumberEdit::commitFailed, [](const QString &message) { Dialogs::error(message); });
        window.show();
    }
    bool focusFirst()
    {
        // Returns false when the window never becomes active, because focus changes cannot be
        // relied on then.
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        box->setFocus();
        return QTest::qWaitFor([this] { return box->hasFocus(); });
    }
};

} // namespace

class TNumberEditTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Dialogs::setAutomation(true); }

    void typedSequences_data()
    {
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("tolerance");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("keys");  // typed over the whole text, selected
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("storedAfter");
        QTest::addColumn<int>("changes");

        // Every row starts from the stored value with the text selected, so the first key typed
        // replaces it; the rows expect an upper bound of 100 by default, so 150 followed by Enter
        // shows 100.
        QTest::newRow("typing alone stores nothing") << 0.0 << 1.0 << 32767 << 40 << "55" << "55" << 40.0 << 0;
        QTest::newRow("Enter clamps to Max") << 0.0 << 1.0 << 32767 << 40 << "150<Enter>" << "100" << 100.0 << 1;
        // With 100 already stored, clamping 150 gives the same value, so no change is raised.
        QTest::newRow("Enter at Max shows Max") << 0.0 << 1.0 << 32767 << 100 << "150<Enter>" << "100" << 100.0 << 0;
        // Emptied text commits as 0, a change from the stored 7.
        QTest::newRow("empty text commits 0") << 0.0 << 1.0 << 32767 << 7 << "<BS><Enter>" << "0" << 0.0 << 1;
        QTest::newRow("Escape shows the stored value") << 0.0 << 1.0 << 32767 << 40 << "77<Esc>" << "40" << 40.0 << 0;
        QTest::newRow("fourth digit not taken") << 0.0 << 1.0 << 3 << 0 << "1234" << "123" << 0.0 << 0;
        QTest::newRow("letters, blank, Ctrl+V rejected") << 0.0 << 1.0 << 32767 << 0 << "1a b<^V><Space>2" << "12" << 0.0 << 0;
        QTest::newRow("Backspace") << 0.0 << 1.0 << 32767 << 0 << "12<BS>" << "1" << 0.0 << 0;
        QTest::newRow("minus rejected at Min 0") << 0.0 << 1.0 << 32767 << 0 << "5-" << "5" << 0.0 << 0;
        // With Min below 0, '-' toggles the sign wherever the cursor is: "5-" shows -5 and "5--"
        // shows 5 again.
        QTest::newRow("minus toggles at Min -10") << -10.0 << 1.0 << 32767 << 0 << "5-" << "-5" << 0.0 << 0;
        QTest::newRow("minus toggles back") << -10.0 << 1.0 << 32767 << 0 << "5--" << "5" << 0.0 << 0;
        QTest::newRow("minus from the start of the text") << -10.0 << 1.0 << 32767 << 0 << "5<Home>-<Enter>" << "-5" << -5.0 << 1;
        // A text of "-" alone cannot be read as a number, so Enter commits nothing and 4 stays
        // stored.
        QTest::newRow("minus alone fails to commit") << -10.0 << 1.0 << 32767 << 4 << "<BS>-<Enter>" << "-" << 4.0 << 0;
        QTest::newRow("separator rejected at Tolerance 1") << 0.0 << 1.0 << 32767 << 0 << "2.3" << "23" << 0.0 << 0;
        // With tolerance 0.5, 2.3 is snapped to the nearest multiple, 2.5.
        QTest::newRow("Tolerance 0.5 snaps 2.3") << 0.0 << 0.5 << 32767 << 1 << "2.3<Enter>" << "2.5" << 2.5 << 1;
        QTest::newRow("comma typed as point") << 0.0 << 0.5 << 32767 << 1 << "2,3" << "2.3" << 1.0 << 0;
        // A second separator moves the first one: 1.2. becomes 12.
        QTest::newRow("second separator moves") << 0.0 << 0.5 << 32767 << 0 << "1.2." << "12." << 0.0 << 0;
        QTest::newRow("separator before a sign") << -10.0 << 0.5 << 32767 << 0 << "<BS>-5<Home>." << "-.5" << 0.0 << 0;
        QTest::newRow("Up steps") << 0.0 << 1.0 << 32767 << 40 << "<Esc><Up>" << "41" << 41.0 << 1;
        // The typed 20 is committed first, which is one change, then Up steps it to 21, which is
        // the second.
        QTest::newRow("Up commits first, then steps") << 0.0 << 1.0 << 32767 << 10 << "20<Up>" << "21" << 21.0 << 2;
        QTest::newRow("Up at Max") << 0.0 << 1.0 << 32767 << 100 << "<Esc><Up>" << "100" << 100.0 << 0;
        QTest::newRow("Page Down to Min") << 0.0 << 1.0 << 32767 << 3 << "<Esc><PgDn>" << "0" << 0.0 << 1;
        // Page keys step by 5 here: 3 goes up to 8, while Page Down from 3 stops at Min 0.
        QTest::newRow("Page Up") << 0.0 << 1.0 << 32767 << 3 << "<Esc><PgUp>" << "8" << 8.0 << 1;
        QTest::newRow("Down") << 0.0 << 1.0 << 32767 << 3 << "<Esc><Down>" << "2" << 2.0 << 1;
    }

    void typedSequences()
    {
        QFETCH(double, min);
        QFETCH(double, tolerance);
        QFETCH(int, maxLength);
        QFETCH(int, stored);
        QFETCH(QString, keys);

        NumberEdit box;
        box.setTolerance(tolerance);
        box.setMin(min);
        box.setMaxLength(maxLength);
        // The stored value is set before the spy exists, so only commits caused by the keys are
        // counted.
        box.setIntValue(stored);
        box.selectAll();
        QSignalSpy changed(&box, &NumberEdit::valueCommitted);

        typeSequence(&box, keys);

        QTEST(box.text(), "text");
        QTEST(box.storedValueAsDouble(), "storedAfter");
        QTEST(int(changed.count()), "changes");
        // Each valueCommitted carries the box itself as its first argument.
        for (const auto &arguments : changed)
            QCOMPARE(arguments.at(0).value<NumberEdit *>(), &box);
    }

    void enterAndStepSelectAll()
    {
        NumberEdit box;
        for (const char *keys : {"5<Enter>", "<Up>", "<PgDn>", "7<Esc>"}) {
            // The selection is cleared first, so a fully selected text afterwards comes from the
            // key just typed.
            box.deselect();
            typeSequence(&box, keys);
            QCOMPARE(box.selectedText(), box.text());
        }
    }

    void readsConvertTheTextAsItStands()
    {
        NumberEdit box;
        box.setTolerance(0.5);
        typeSequence(&box, "<BS>2.5");
        // value and intValue read the text as it stands, not the stored value; intValue rounds
        // half to even, so 2.5 gives 2.
        QCOMPARE(box.value(), 2.5);
        QCOMPARE(box.intValue(), 2);  // half to even
        typeSequence(&box, "<BS><BS><BS>");
        QCOMPARE(box.text(), QString());
        // Empty text reads as 0, and since typing alone commits nothing, the stored value is still
        // its starting 0.
        QCOMPARE(box.intValue(), 0);
        QCOMPARE(box.storedValueAsDouble(), 0.0);
    }

    void pastedNonNumberIsReportedNotStored()
    {
        TwoBoxes window;
        QVERIFY(window.focusFirst());
        NumberEdit *box = window.box;
        NumberEdit *other = window.other;
        box->setIntValue(40);

        QApplication::clipboard()->setText(QStringLiteral("abc"));
        box->selectAll();
        // Paste skips the typed-key filter, so the text holds letters and reading it raises
        // AppError.
        box->paste();  // what the context menu's Paste does
        QCOMPARE(box->text(), QStringLiteral("abc"));
        QVERIFY_THROWS_EXCEPTION(AppError, box->value());
        QVERIFY_THROWS_EXCEPTION(AppError, box->intValue());

        QSignalSpy changed(box, &NumberEdit::valueCommitted);
        // The capture starts after the paste, so it holds only what the commits report.
        StderrCapture errors;
        typeSequence(box, "<Enter><Up>");
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());
        const QString oneError = "error: 'abc' is not a valid floating point value.\n";
        // Enter, Up and the loss of focus each try to commit and each report once, hence three
        // copies of the message; 40 stays stored and no change is raised.
        QCOMPARE(errors.text(), oneError + oneError + oneError);
        QCOMPARE(box->text(), QStringLiteral("abc"));
        QCOMPARE(box->storedValueAsDouble(), 40.0);
        QCOMPARE(changed.count(), 0);
    }

    // The error box takes the focus from the box; that must not commit the
    // bad text again and open a second box.
    void errorBoxOpensOnce()
    {
        TwoBoxes window;
        QVERIFY(window.focusFirst());
        NumberEdit *box = window.box;
        box->setText(QStringLiteral("abc"));

        // Every 50 ms the timer closes whatever modal box is up and counts it; it keeps firing
        // while a box is running, so a box opened by the key press gets closed.
        int boxes = 0;
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                ++boxes;
                modal->close();
            }
        });
        closer.start(50);
        // Automation is off only around the key press, so a real box opens for the bad text, and
        // later tests report on standard error again.
        Dialogs::setAutomation(false);
        QTest::keyClick(box, Qt::Key_Return);
        Dialogs::setAutomation(true);
        // The wait leaves time for a second box, such as one opened when the first box takes the
        // focus, to appear and be counted.
        QTest::qWait(200);
        QCOMPARE(boxes, 1);
        QCOMPARE(box->text(), QStringLiteral("abc"));
    }

    void losingFocusCommits_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("changes");
        QTest::newRow("typed value") << 40 << "150" << "100" << 1;
        // Emptied text shows 0 on leaving; with 0 already stored that is no change, while with 7
        // stored it counts as one.
        QTest::newRow("emptied with 0 stored") << 0 << "<BS>" << "0" << 0;
        QTest::newRow("emptied with 7 stored") << 7 << "<BS>" << "0" << 1;
    }

    void losingFocusCommits()
    {
        QFETCH(int, stored);
        QFETCH(QString, keys);
        TwoBoxes window;
        QVERIFY(window.focusFirst());
        NumberEdit *box = window.box;
        NumberEdit *other = window.other;
        box->setIntValue(stored);
        box->selectAll();
        QSignalSpy changed(box, &NumberEdit::valueCommitted);

        typeSequence(box, keys);
        // Typing alone commits nothing; only the Tab, which moves the focus to the other box,
        // commits.
        QCOMPARE(changed.count(), 0);
        QTest::keyClick(box, Qt::Key_Tab);
        QTRY_VERIFY(other->hasFocus());

        QTEST(box->text(), "text");
        QTEST(int(changed.count()), "changes");
    }

    void keyDownSeesAllButTheSteppingKeys()
    {
        NumberEdit box;
        QList<int> seen;
        // The handler checks the text as each key arrives, so keyPressed must be raised before the
        // box acts on the key.
        connect(&box, &NumberEdit::keyPressed, &box, [&](QKeyEvent *event) {
            seen << event->key();
            QCOMPARE(box.text(), QStringLiteral("4"));  // before the box handles the key
        });
        box.setText(QStringLiteral("4"));
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp,
                            Qt::Key_PageDown, Qt::Key_A}) {
            QTest::keyClick(&box, key);
            // The text is set back to 4 after each key, because the keys may change it.
            box.setText(QStringLiteral("4"));
        }
        // Up, Down, Page Up and Page Down, the stepping keys, are the only ones not passed to
        // keyPressed.
        QCOMPARE(seen, (QList<int>{Qt::Key_Return, Qt::Key_Space, Qt::Key_A}));
    }

    void settersFromCodeRaiseOnlyOnChange()
    {
        NumberEdit box;
        box.setMax(255);
        QSignalSpy changed(&box, &NumberEdit::valueCommitted);
        // 300 is clamped to Max 255, which is a change from 0 and raises the only signal of the
        // three setters.
        box.setIntValue(300);
        QCOMPARE(box.text(), QStringLiteral("255"));
        box.setIntValue(255);
        // Setting 255 again, and 1000 clamped to 255, leave the value as it was and raise nothing.
        box.setValue(1000);
        QCOMPARE(changed.count(), 1);
        // Lowering Max below the stored 255 clamps the value to 100 and raises a change.
        box.setMax(100);
        QCOMPARE(box.text(), QStringLiteral("100"));
        QCOMPARE(changed.count(), 2);
        // storedValue, Max and Min are reachable as Qt properties, and setProperty returns true
        // only for a declared property.
        QCOMPARE(box.property("storedValue").toDouble(), 100.0);
        QCOMPARE(box.property("Max").toDouble(), 100.0);
        QVERIFY(box.setProperty("Min", 20.0));
        QCOMPARE(box.minimum(), 20.0);
    }

    void windowBox()
    {
        QWidget window;
        // For a maximum of 255 the window box takes three characters and stores 0. Its range is 0
        // to 255 and it steps by 1 and 5. It beeps on error, has no frame and uses the tooltip
        // base colour.
        NumberEdit *box = NumberEdit::createWindowBox(&window, QStringLiteral("IP0"), 255);
        QCOMPARE(box->objectName(), QStringLiteral("IP0"));
        QCOMPARE(box->parent(), &window);
        QCOMPARE(box->text(), QStringLiteral("0"));
        QCOMPARE(box->storedValueAsDouble(), 0.0);
        QCOMPARE(box->minimum(), 0.0);
        QCOMPARE(box->maximum(), 255.0);
        QCOMPARE(box->tolerance(), 1.0);
        QCOMPARE(box->step(), 1.0);
        QCOMPARE(box->largeStep(), 5.0);
        QVERIFY(box->errorBeep());
        QCOMPARE(box->maxLength(), 3);
        QCOMPARE(box->palette().color(QPalette::Base), box->palette().color(QPalette::ToolTipBase));
        QVERIFY(!box->hasFrame());
        // The class name check makes sure the factory returns a plain NumberEdit and not a
        // subclass.
        QCOMPARE(box->metaObject()->className(), "NumberEdit");
    }
};

QTEST_MAIN(TNumberEditTest)
#include "number_edit_test.moc"
