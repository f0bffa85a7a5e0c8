// The nine binding kinds, each through a real widget: file value -> control
// state; a save with no edit writes nothing; what each kind writes for the
// state it shows.
#include "TestSupport.h"
#include "settings/BindingRow.h"
#include "settings/SettingsModel.h"
#include "core/IniFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

namespace {

// QVERIFY here returns from this helper only, so a failed open is recorded but the caller goes on
// with whatever the file then holds.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

// Every test binds tables over one conf.ini in one temporary folder. The bindings reach the
// controls by object name under window, and init gives each test and data row new controls.
class BindingTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QWidget window;
    QCheckBox *check = nullptr;
    QComboBox *list = nullptr;
    QSlider *bar = nullptr;
    QLineEdit *edit = nullptr;

    QString confPath() const { return dir.path() + "/conf.ini"; }

    // The load and the binding of one table over a file.
    std::unique_ptr<SettingsModel> bindTable(const SectionTable &table, const QByteArray &fileText)
    {
        // The file is written before IniFile opens it, and startLoad comes before loadSection;
        // bind then sets the controls under window from what was loaded.
        writeAll(confPath(), fileText);
        auto model = std::make_unique<SettingsModel>(std::vector<const SectionTable *>{&table});
        model->startLoad();
        IniFile ini(confPath().toStdString());
        model->loadSection(table, ini);
        model->bind(&window);
        return model;
    }

    // The model takes what the controls show, as the window does before a save.
    void saveTable(SettingsModel &model, const SectionTable &table)
    {
        model.takeEdits(&window);
        IniFile ini(confPath().toStdString());
        std::vector<const SettingsModel::Row *> written;
        model.save(table, ini, written);
        ini.flush();
    }

    // One row over a file holding `line` in [S]: a save with no edit leaves
    // the file as it was; returns what the row writes for the state its
    // control shows ("<missing>" when it writes no entry).
    QString roundTrip(const BindingRow &row, const QByteArray &fileText)
    {
        SectionTable table{"S", {row}, {}};
        const auto model = bindTable(table, fileText);
        // The controls are described right after the bind and before the save, so kinds checks
        // what the load showed.
        state = describe();
        saveTable(*model, table);
        // The comparison is byte for byte, so a save with no edit must keep case, spacing and CRLF
        // line ends as the file had them.
        if (TestSupport::readFile(confPath()) != fileText)
            return "<file changed without an edit>";
        // The row's own write goes to a scratch file, removed first because an earlier data row
        // leaves one, so what it writes is not mixed with conf.ini's other lines.
        const QString scratch = dir.path() + "/scratch.ini";
        QFile::remove(scratch);
        {
            IniFile ini(scratch.toStdString());
            const QHash<QString, QWidget *> controls = controlsByName(&window);
            writeRow(row, BindingContext{&window, ini, "S", &controls});
            ini.flush();
        }
        IniFile ini(scratch.toStdString());
        const std::string key = row.keyWritten;
        // valueExists tells a missing entry, reported as "<missing>", from one with an empty
        // value.
        if (!ini.valueExists("S", key))
            return "<missing>";
        return QString::fromStdString(ini.readString("S", key, ""));
    }

    QString describe() const
    {
        // All five controls go into one string, and kinds only checks that it contains the
        // expected part: "list=4 text=0" matches the list's index and text together.
        return QStringLiteral("check=%1 list=%2 text=%3 bar=%4 edit=%5")
            .arg(check->isChecked())
            .arg(list->currentIndex())
            .arg(list->currentText())
            .arg(bar->value())
            .arg(edit->text());
    }

    QString state;

private slots:
    void init()
    {
        // Deleting the previous controls keeps each object name unique under window; the first
        // time the pointers are null and delete does nothing.
        delete check;
        delete list;
        delete bar;
        delete edit;
        check = new QCheckBox(&window);
        check->setObjectName("Box");
        list = new QComboBox(&window);
        list->setObjectName("List");
        // Four items, indices 0 to 3: a list showing index 4 holds a fifth entry, the file's text
        // as it stands.
        list->addItems({"0 = low", "1 = mid", "2 = High", "3 = top"});
        list->setCurrentIndex(2);  // form default
        bar = new QSlider(&window);
        bar->setObjectName("Bar");
        // The range clamps loaded positions: 5 shows as 10 and 999 as 300. An absent key leaves
        // the bar at 10, since setRange pulls its initial 0 up to the minimum.
        bar->setRange(10, 300);
        // "form" is the text an absent key leaves in the edit, and the row then writes it.
        edit = new QLineEdit("form", &window);
        edit->setObjectName("Edit");
    }

    void kinds_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("written");

        const QByteArray head = "[S]\r\n";
        // which: 0 Flag(def true) 1 Presence 2 TwoValue(24/16, def 24) 3 Index(k=1, def 1)
        //        4 ValueList(10,20,30,40; def 5) 5 Keyword(Low..; def "Medium")
        //        6 ItemText 7 Position(def 40) 8 Text
        QTest::newRow("flag 1") << 0 << head + "k=1\r\n" << "check=1" << "1";
        QTest::newRow("flag 0, other case") << 0 << head + "K=0\r\n" << "check=0" << "0";
        QTest::newRow("flag 2 is true") << 0 << head + "k=2\r\n" << "check=1" << "1";
        // A word that is no number gives the binding's default, here true;
        // onlyChangedRowsAreWritten shows the same with default false, where "true" leaves the box
        // unchecked.
        QTest::newRow("flag word true gives default") << 0 << head + "k=true\r\n" << "check=1" << "1";
        // An absent key leaves the box unchecked as built, not at the binding's default true, and
        // the row then writes 0.
        QTest::newRow("flag missing keeps form default") << 0 << QByteArray("[S]\r\n") << "check=0" << "0";
        // Presence checks the box for any value, even 0 or empty, and writes 1.
        QTest::newRow("presence with 0") << 1 << head + "k=0\r\n" << "check=1" << "1";
        QTest::newRow("presence empty value") << 1 << head + "k=\r\n" << "check=1" << "1";
        QTest::newRow("presence absent") << 1 << QByteArray("[S]\r\n") << "check=0" << "<missing>";
        QTest::newRow("two-value match") << 2 << head + "k=24\r\n" << "check=1" << "24";
        // Any number but 24 unchecks the box, and the unchecked state writes the second value, 16.
        QTest::newRow("two-value other") << 2 << head + "k=32\r\n" << "check=0" << "16";
        QTest::newRow("two-value not a number") << 2 << head + "k=abc\r\n" << "check=1" << "24";
        QTest::newRow("index in range") << 3 << head + "k=4\r\n" << "list=3" << "4";
        // With k=1, list index i reads and writes i+1, so 0 and 9 fall outside 1..4 and show as a
        // fifth item. That state writes no entry.
        QTest::newRow("index below shown as it stands") << 3 << head + "k=0\r\n" << "list=4 text=0" << "<missing>";
        QTest::newRow("index past end shown as it stands") << 3 << head + "k=9\r\n" << "list=4 text=9"
                                                         << "<missing>";
        QTest::newRow("index fraction shown as it stands") << 3 << head + "k=1.25\r\n" << "list=4 text=1.25"
                                                           << "<missing>";
        QTest::newRow("index missing keeps form default") << 3 << QByteArray("[S]\r\n") << "list=2" << "3";
        QTest::newRow("value list match") << 4 << head + "k=40\r\n" << "list=3" << "40";
        // Only the four listed values match: 40 is item 3, while 25 or a word shows as its own
        // text.
        QTest::newRow("value list miss shown as it stands") << 4 << head + "k=25\r\n" << "list=4 text=25"
                                                           << "<missing>";
        QTest::newRow("value list word shown as it stands") << 4 << head + "k=five\r\n" << "list=4 text=five"
                                                           << "<missing>";
        QTest::newRow("keyword exact") << 5 << head + "k=High\r\n" << "list=2" << "High";
        // Keyword matching is case-sensitive and item-text matching is not; the item-text row
        // writes the item's own spelling, "1 = mid".
        QTest::newRow("keyword wrong case shown as it stands") << 5 << head + "k=high\r\n" << "list=4 text=high"
                                                              << "<missing>";
        QTest::newRow("keyword missing keeps form default") << 5 << QByteArray("[S]\r\n") << "list=2" << "High";
        QTest::newRow("item text case-blind") << 6 << head + "k=1 = MID\r\n" << "list=1" << "1 = mid";
        QTest::newRow("item text no match shown as it stands") << 6 << head + "k=zzz\r\n" << "list=4 text=zzz"
                                                             << "<missing>";
        QTest::newRow("position clamped up") << 7 << head + "k=5\r\n" << "bar=10" << "10";
        QTest::newRow("position clamped down") << 7 << head + "k=999\r\n" << "bar=300" << "300";
        QTest::newRow("position missing keeps form default") << 7 << QByteArray("[S]\r\n") << "bar=10" << "10";
        QTest::newRow("text") << 8 << head + "k= log.lst \r\n" << "edit=log.lst" << "log.lst";
        QTest::newRow("text missing keeps form default") << 8 << QByteArray("[S]\r\n") << "edit=form" << "form";
    }

    void kinds()
    {
        QFETCH(int, which);
        QFETCH(QByteArray, file);
        QFETCH(QString, shown);
        QFETCH(QString, written);
        // `which` indexes this array, so its order must match the numbers in kinds_data's comment.
        const BindingRow rows[] = {
            Bind::Flag("Box", "k", "K", true),
            Bind::Presence("Box", "k", "k"),
            Bind::TwoValue("Box", "k", "k", 24, 16, 24),
            Bind::Index("List", "k", "k", 1, 1),
            Bind::ValueList("List", "k", "k", {10, 20, 30, 40}, 5),
            Bind::Keyword("List", "k", "k", {"Low", "Medium", "High", "Top"}, "Medium"),
            Bind::ItemText("List", "k", "k", ""),
            Bind::Position("Bar", "k", "k", 40),
            Bind::Text("Edit", "k", "k", "eventlog.lst"),
        };
        const QString got = roundTrip(rows[which], file);
        QVERIFY2(state.contains(shown), qPrintable(state));
        QCOMPARE(got, written);
    }

    void presenceUncheckedRemovesTheLine()
    {
        // The file holds k=0, so Presence checks the box; unchecking it deletes the line while a
        // and b keep their order.
        SectionTable table{"S", {Bind::Presence("Box", "k", "k")}, {}};
        const auto model = bindTable(table, "[S]\r\na=1\r\nk=0\r\nb=2\r\n");
        QVERIFY(check->isChecked());
        check->setChecked(false);
        saveTable(*model, table);
        QCOMPARE(TestSupport::readFile(confPath()), QByteArray("[S]\r\na=1\r\nb=2\r\n"));
    }

    // A row is changed when its control shows something else than the
    // binding left there; going back to it is no change.
    void onlyChangedRowsAreWritten()
    {
        SectionTable table{"S",
                           {Bind::Flag("Box", "f", "F", false), Bind::Position("Bar", "p", "p", 0),
                            Bind::Keyword("List", "l", "l", {"Low", "Medium", "High", "Top"}, "Medium"),
                            Bind::Text("Edit", "t", "t", "")},
                           {}};
        // After the load f=true gives the default, unchecked, and p=50 sets the bar. l=high
        // matches no keyword in case, so it shows as text. t is absent, so the edit keeps "form".
        const QByteArray file = "[S]\r\nf=true\r\np=50\r\nl=high\r\n";
        const auto model = bindTable(table, file);
        QVERIFY(!model->anyChanged());
        check->setChecked(true);  // "true" reads as the default, unchecked
        bar->setValue(60);
        bar->setValue(50);        // back where the file has it
        edit->setText("new");     // a key the file lacks
        model->takeEdits(&window);
        // Two rows changed: the flag, now checked, and the text. The bar went back to 50, and the
        // list was not touched.
        QCOMPARE(int(model->changedRows().size()), 2);
        saveTable(*model, table);
        // f=true becomes f=1 in place, p and l keep their file text, and the new key t is added at
        // the end of the section.
        QCOMPARE(TestSupport::readFile(confPath()), QByteArray("[S]\r\nf=1\r\np=50\r\nl=high\r\nt=new\r\n"));
    }

    // Handlers hang on signals that code-side setting raises only on a real
    // change (check box, bar), or never (a list's activated).
    void handlersRunOnlyOnRealChange()
    {
        QSignalSpy toggled(check, &QCheckBox::toggled);
        QSignalSpy moved(bar, &QSlider::valueChanged);
        QSignalSpy picked(list, &QComboBox::activated);
        SectionTable table{"S",
                           {Bind::Flag("Box", "f", "f", false), Bind::Position("Bar", "p", "p", 0),
                            Bind::Index("List", "l", "l", 0, 0)},
                           {}};
        const auto model = bindTable(table, "[S]\r\nf=0\r\np=5\r\nl=3\r\n");
        QCOMPARE(toggled.count(), 0);  // unchecked stays unchecked
        QCOMPARE(moved.count(), 0);    // 5 clamps to 10, where the bar already is
        QCOMPARE(picked.count(), 0);
        // l=3 selects index 3 from code; a list's activated signal comes only from a user's pick,
        // so the count above stays 0.
        QCOMPARE(list->currentIndex(), 3);
    }

    void saveOrderDecidesWhereNewKeysGo()
    {
        // The table's third part lists control names in save order, so the new keys go Third,
        // First, Second rather than in row order.
        SectionTable table{"S",
                           {Bind::Flag("Box", "first", "First", false), Bind::Position("Bar", "second", "Second", 0),
                            Bind::Text("Edit", "third", "Third", "")},
                           {"Edit", "Box", "Bar"}};
        const auto model = bindTable(table, "[il2]\r\n");
        check->setChecked(true);
        bar->setValue(20);
        edit->setText("x");
        saveTable(*model, table);
        const QByteArray text = TestSupport::readFile(confPath());
        QVERIFY2(text.indexOf("Third=") < text.indexOf("First=") && text.indexOf("First=") < text.indexOf("Second="),
                 text.constData());
    }
};

QTEST_MAIN(BindingTest)
#include "binding_test.moc"
