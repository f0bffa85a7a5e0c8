// The nine binding kinds, each through a real widget: file value -> control
// state -> value written back.
#include "TestSupport.h"
#include "settings/BindingRow.h"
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

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

class BindingTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QWidget window;
    QCheckBox *check = nullptr;
    QComboBox *list = nullptr;
    QSlider *bar = nullptr;
    QLineEdit *edit = nullptr;

    QString confPath() const { return dir.path() + "/conf.ini"; }

    // One row over a file holding `line` in [S]; returns what the save wrote
    // for the row ("<missing>" when the key is gone).
    QString roundTrip(const BindingRow &row, const QByteArray &fileText)
    {
        writeAll(confPath(), fileText);
        SectionTable table{"S", {row}, {}};
        {
            IniFile ini(confPath().toStdString());
            loadSection(table, &window, ini);
        }
        state = describe();
        {
            IniFile ini(confPath().toStdString());
            saveSection(table, &window, ini);
            ini.flush();
        }
        IniFile ini(confPath().toStdString());
        const std::string key = row.keyWritten;
        if (!ini.valueExists("S", key))
            return "<missing>";
        return QString::fromStdString(ini.readString("S", key, ""));
    }

    QString describe() const
    {
        return QStringLiteral("check=%1 list=%2 bar=%3 edit=%4")
            .arg(check->isChecked())
            .arg(list->currentIndex())
            .arg(bar->value())
            .arg(edit->text());
    }

    QString state;

private slots:
    void init()
    {
        delete check;
        delete list;
        delete bar;
        delete edit;
        check = new QCheckBox(&window);
        check->setObjectName("Box");
        list = new QComboBox(&window);
        list->setObjectName("List");
        list->addItems({"0 = low", "1 = mid", "2 = High", "3 = top"});
        list->setCurrentIndex(2);  // form default
        bar = new QSlider(&window);
        bar->setObjectName("Bar");
        bar->setRange(10, 300);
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
        QTest::newRow("flag word true gives default") << 0 << head + "k=true\r\n" << "check=1" << "1";
        QTest::newRow("flag missing gives default") << 0 << QByteArray("[S]\r\n") << "check=1" << "1";
        QTest::newRow("presence with 0") << 1 << head + "k=0\r\n" << "check=1" << "1";
        QTest::newRow("presence empty value") << 1 << head + "k=\r\n" << "check=1" << "1";
        QTest::newRow("presence absent") << 1 << QByteArray("[S]\r\n") << "check=0" << "<missing>";
        QTest::newRow("two-value match") << 2 << head + "k=24\r\n" << "check=1" << "24";
        QTest::newRow("two-value other") << 2 << head + "k=32\r\n" << "check=0" << "16";
        QTest::newRow("two-value not a number") << 2 << head + "k=abc\r\n" << "check=1" << "24";
        QTest::newRow("index in range") << 3 << head + "k=4\r\n" << "list=3" << "4";
        QTest::newRow("index below") << 3 << head + "k=0\r\n" << "list=-1" << "0";
        QTest::newRow("index past end keeps file") << 3 << head + "k=9\r\n" << "list=-1" << "9";
        QTest::newRow("index missing uses read default") << 3 << QByteArray("[S]\r\n") << "list=0" << "1";
        QTest::newRow("value list match") << 4 << head + "k=40\r\n" << "list=3" << "40";
        QTest::newRow("value list miss keeps form default") << 4 << head + "k=25\r\n" << "list=2" << "30";
        QTest::newRow("keyword exact") << 5 << head + "k=High\r\n" << "list=2" << "High";
        QTest::newRow("keyword wrong case keeps default") << 5 << head + "k=high\r\n" << "list=2" << "High";
        QTest::newRow("keyword missing uses read default") << 5 << QByteArray("[S]\r\n") << "list=1" << "Medium";
        QTest::newRow("item text case-blind") << 6 << head + "k=1 = MID\r\n" << "list=1" << "1 = mid";
        QTest::newRow("item text no match keeps file") << 6 << head + "k=zzz\r\n" << "list=-1" << "zzz";
        QTest::newRow("position clamped up") << 7 << head + "k=5\r\n" << "bar=10" << "10";
        QTest::newRow("position clamped down") << 7 << head + "k=999\r\n" << "bar=300" << "300";
        QTest::newRow("position missing") << 7 << QByteArray("[S]\r\n") << "bar=40" << "40";
        QTest::newRow("text") << 8 << head + "k= log.lst \r\n" << "edit=log.lst" << "log.lst";
        QTest::newRow("text missing") << 8 << QByteArray("[S]\r\n") << "edit=eventlog.lst" << "eventlog.lst";
    }

    void kinds()
    {
        QFETCH(int, which);
        QFETCH(QByteArray, file);
        QFETCH(QString, shown);
        QFETCH(QString, written);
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
        writeAll(confPath(), "[S]\r\na=1\r\nk=0\r\nb=2\r\n");
        SectionTable table{"S", {Bind::Presence("Box", "k", "k")}, {}};
        {
            IniFile ini(confPath().toStdString());
            loadSection(table, &window, ini);
        }
        QVERIFY(check->isChecked());
        check->setChecked(false);
        {
            IniFile ini(confPath().toStdString());
            saveSection(table, &window, ini);
        }
        QCOMPARE(TestSupport::readFile(confPath()), QByteArray("[S]\r\na=1\r\nb=2\r\n"));
    }

    // Handlers hang on signals that code-side setting raises only on a real
    // change (check box, bar), or never (a list's activated).
    void handlersRunOnlyOnRealChange()
    {
        QSignalSpy toggled(check, &QCheckBox::toggled);
        QSignalSpy moved(bar, &QSlider::valueChanged);
        QSignalSpy picked(list, &QComboBox::activated);
        writeAll(confPath(), "[S]\r\nf=0\r\np=5\r\nl=3\r\n");
        SectionTable table{"S",
                           {Bind::Flag("Box", "f", "f", false), Bind::Position("Bar", "p", "p", 0),
                            Bind::Index("List", "l", "l", 0, 0)},
                           {}};
        IniFile ini(confPath().toStdString());
        loadSection(table, &window, ini);
        QCOMPARE(toggled.count(), 0);  // unchecked stays unchecked
        QCOMPARE(moved.count(), 0);    // 5 clamps to 10, where the bar already is
        QCOMPARE(picked.count(), 0);
        QCOMPARE(list->currentIndex(), 3);
    }

    void saveOrderDecidesWhereNewKeysGo()
    {
        writeAll(confPath(), "[il2]\r\n");
        SectionTable table{"S",
                           {Bind::Flag("Box", "first", "First", false), Bind::Position("Bar", "second", "Second", 0),
                            Bind::Text("Edit", "third", "Third", "")},
                           {"Edit", "Box", "Bar"}};
        {
            IniFile ini(confPath().toStdString());
            saveSection(table, &window, ini);
        }
        const QByteArray text = TestSupport::readFile(confPath());
        QVERIFY2(text.indexOf("Third=") < text.indexOf("First=") && text.indexOf("First=") < text.indexOf("Second="),
                 text.constData());
    }
};

QTEST_MAIN(BindingTest)
#include "binding_test.moc"
