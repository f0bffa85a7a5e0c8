// A page's table row that carries its key gives the same binding row as the
// binding's own constructor; a section's rows come in the order they were
// added, or in the load order a page states.
#include "settings/BindingRow.h"
#include "settings/KeyBinding.h"
#include "settings/SectionRows.h"

#include <QTest>
#include <iterator>

// Registers KeyBinding and BindingRow as Qt metatypes so they can be used as data columns and
// fetched with QFETCH. Two tests follow. The first gives each Key shorthand the control name "Box"
// and checks, field by field, that the row it produces equals the one built directly with the
// matching Bind constructor. The second fills a SectionRows from two Entry tables with one
// hand-made row between them. It then reads the control names back, first in the order they were
// added and then in a given load order.
Q_DECLARE_METATYPE(KeyBinding)
Q_DECLARE_METATYPE(BindingRow)

namespace {

// One table entry: a control name paired with the key binding for that control. addTable takes
// arrays of these.
struct Entry {
    const char *name;
    KeyBinding binding;
};

// Keeps the order of the rows and converts each std::string control name to a QString, so whole
// sequences can be checked with one QCOMPARE against a QStringList.
QStringList controlsOf(const std::vector<BindingRow> &rows)
{
    QStringList names;
    for (const BindingRow &r : rows)
        names << QString::fromStdString(r.control);
    return names;
}

} // namespace

class SectionRowsTest : public QObject {
    Q_OBJECT
private slots:
    void aRowBindsAsItsConstructorWould_data()
    {
        QTest::addColumn<KeyBinding>("binding");
        QTest::addColumn<BindingRow>("expected");
        // A flag with no key of its own uses the control name passed to rowFor, here "Box", as
        // both the key it reads and the key it writes.
        QTest::newRow("flag, key named as the control") << Key::Flag(true) << Bind::Flag("Box", "Box", "Box", true);
        QTest::newRow("flag, key of its own")
            << Key::Flag("Flags.Box", false) << Bind::Flag("Box", "Flags.Box", "Flags.Box", false);
        QTest::newRow("presence") << Key::Presence() << Bind::Presence("Box", "Box", "Box");
        QTest::newRow("two values") << Key::TwoValue(24, 16, 24) << Bind::TwoValue("Box", "Box", "Box", 24, 16, 24);
        // Index names its key "Lines", so both key fields come from that name and only the control
        // field is "Box".
        QTest::newRow("index") << Key::Index("Lines", 1, 5) << Bind::Index("Box", "Lines", "Lines", 1, 5);
        QTest::newRow("position") << Key::Position(7) << Bind::Position("Box", "Box", "Box", 7);
    }

    void aRowBindsAsItsConstructorWould()
    {
        QFETCH(KeyBinding, binding);
        QFETCH(BindingRow, expected);
        // Each field is compared on its own, so a failure names the field that differs instead of
        // reporting a whole-row mismatch.
        const BindingRow row = binding.rowFor("Box");
        QCOMPARE(row.control, expected.control);
        QCOMPARE(row.keyRead, expected.keyRead);
        QCOMPARE(row.keyWritten, expected.keyWritten);
        QCOMPARE(int(row.kind), int(expected.kind));
        QCOMPARE(row.readDefault, expected.readDefault);
        QCOMPARE(row.offset, expected.offset);
        QCOMPARE(row.checkedValue, expected.checkedValue);
        QCOMPARE(row.uncheckedValue, expected.uncheckedValue);
    }

    void rowsComeAsAddedOrInTheStatedOrder()
    {
        const Entry boxes[] = {{"A", Key::Flag(true)}, {"B", Key::Flag(false)}};
        const Entry bars[] = {{"C", Key::Position(8)}};
        SectionRows rows;
        // addTable and addRow both return the SectionRows, so the calls chain. Each table adds its
        // entries in array order, which puts "Own" between B and C.
        rows.addTable(boxes).addRow(Bind::Text("Own", "x")).addTable(bars);
        QCOMPARE(controlsOf(rows.rows()), QStringList({"A", "B", "Own", "C"}));
        // The load order names every control exactly once. inOrder must return the same rows
        // rearranged to follow it, not to follow the order they were added.
        const char *const loadOrder[] = {"C", "Own", "A", "B"};
        QCOMPARE(controlsOf(rows.inOrder(std::begin(loadOrder), std::end(loadOrder))),
                 QStringList({"C", "Own", "A", "B"}));
    }
};

QTEST_MAIN(SectionRowsTest)
#include "section_rows_test.moc"
