// The automation dump's contract: every named control of the window is in its
// "controls", whatever widget class shows it.
#include "TestSupport.h"
#include "automation/Automation.h"
#include "confview/ConfListing.h"
#include "app/MainWindow.h"
#include "controller/PageControl.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListView>
#include <QTest>

namespace {

// The kind a control must have in the dump, from its class alone; empty for
// widgets that take no input.
QString expectedKind(const QWidget *w)
{
    // Each check maps one Qt base class to one kind. None of these bases derives from another, so
    // the order of the checks matters only among subclasses.
    if (qobject_cast<const QCheckBox *>(w))
        return QStringLiteral("check");
    if (qobject_cast<const QComboBox *>(w))
        return QStringLiteral("list");
    if (qobject_cast<const QAbstractSlider *>(w))
        return QStringLiteral("bar");
    // inherits() walks the meta-object chain by class name, so any subclass of NumberEdit is
    // reported as "number"; any other line edit is reported as "edit".
    if (qobject_cast<const QLineEdit *>(w))
        return w->inherits("NumberEdit") ? QStringLiteral("number") : QStringLiteral("edit");
    // Covers every item view, such as the QListView named ListBox1, which must appear as
    // "listbox".
    if (qobject_cast<const QAbstractItemView *>(w))
        return QStringLiteral("listbox");
    // Labels, plain buttons, frames and pages get no kind, and the test skips them.
    return {};
}

// Walks every ancestor, not only the direct parent. A combo box keeps its popup's item view, and
// its line edit when editable, as descendants, and these must not be taken for controls of their
// own.
bool insideComboBox(const QWidget *w)
{
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QComboBox *>(p))
            return true;
    return false;
}

QJsonObject dumpOf(MainWindow &form)
{
    // If the bytes do not parse into a JSON object, this yields an empty object, and every
    // "contains" check below then fails.
    return QJsonDocument::fromJson(dumpState(form.automationTarget())).object();
}

} // namespace

class DumpTest : public QObject {
    Q_OBJECT

private slots:
    void listsEveryNamedControl()
    {
        const QString game = TestSupport::copyExampleGame();
        auto window = TestSupport::openWindow(game, TestSupport::WindowOptions().hidden());
        MainWindow &form = *window;
        // The dump is taken once, before the loop, because nothing changes the window while the
        // controls are checked.
        const QJsonObject controls = dumpOf(form).value("controls").toObject();

        QStringList checked;
        // findChildren is recursive, so controls on every page are checked, whether or not their
        // page is shown.
        for (const QWidget *w : form.findChildren<QWidget *>()) {
            const QString name = w->objectName();
            const QString kind = expectedKind(w);
            // Skips unnamed widgets, Qt's own qt_ children, widgets without a kind, and the parts
            // inside combo boxes.
            if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || kind.isEmpty() || insideComboBox(w))
                continue;
            QVERIFY2(controls.contains(name), qPrintable(name + " is missing from the dump"));
            QCOMPARE(controls.value(name).toObject().value("kind").toString(), kind);
            checked << name;
        }
        // The three names must have been reached, so a loop that skipped everything, for example
        // after a failed load, cannot pass.
        for (const char *name : {"FullScreen", "Canal", "ListBox1"})
            QVERIFY2(checked.contains(QLatin1String(name)), name);
    }

    void listBoxShowsTheListingAndItsCurrentRow()
    {
        const QString game = TestSupport::copyExampleGame();
        auto window = TestSupport::openWindow(game, TestSupport::WindowOptions().hidden());
        MainWindow &form = *window;
        const QJsonObject state = dumpOf(form);
        QJsonObject listBox = state.value("controls").toObject().value("ListBox1").toObject();
        // Right after opening, no row is current, and the dump reports -1.
        QCOMPARE(listBox.value("index").toInt(), -1);
        const QJsonArray items = listBox.value("items").toArray();
        QCOMPARE(items.size(), form.listing()->count());
        QCOMPARE(items.first().toString(), QString("[il2]"));
        QCOMPARE(items.last().toString(), QString("LOGKEEP=0"));
        // The control's items must equal the top-level "listing" array element by element, so both
        // show the same lines.
        QCOMPARE(items, state.value("listing").toArray());

        auto *view = form.findChild<QListView *>("ListBox1");
        QVERIFY(view);
        // Selecting model row 3 and then taking a new dump must give 3, so the current row is read
        // when the dump is made.
        view->setCurrentIndex(view->model()->index(3, 0));
        listBox = dumpOf(form).value("controls").toObject().value("ListBox1").toObject();
        QCOMPARE(listBox.value("index").toInt(), 3);
    }
};

QTEST_MAIN(DumpTest)
#include "dump_test.moc"
