// The joystick page driven through its real widgets: the axis list, the
// bars and boxes of the curve editor, the presets and the [rts_joystick]
// load and save steps.
#include "controller/Dialogs.h"
#include "controls/NumberEdit.h"
#include "joystick/JoystickPage.h"
#include "pages/Pages.h"
#include "settings/SettingsModel.h"
#include "core/AppError.h"
#include "core/IniFile.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A full row of twelve entries. Entry 0 is the dead zone, shown on bar 0. Entry 11 is the last. A
// preset leaves both of them as they are and rewrites the ten entries in between, which are the
// curve points; here those points are the squares 1 to 100.
const QByteArray kSquares = "0 1 4 9 16 25 36 49 64 81 100 0";
// The text of a row whose key the file lacks: all twelve entries are -1.
const QByteArray kUnsetText = "-1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1";

// A page loaded from a settings.ini [HotKey move] and a conf.ini
// [rts_joystick] written for the test.
class LoadedPage {
public:
    // The order matters. The controls are built first, so the loads have bars, boxes and the axis
    // list to fill. loadAssignments lists the axes from [HotKey move], the model takes the FF
    // switch, loadCurves fills the rows, and only then is the model bound to the page.
    LoadedPage(const QByteArray &hotKeys, const QByteArray &curves, QWidget *window = nullptr)
        : page(new JoystickPage(window))
    {
        page->buildControls();
        write("settings.ini", "[HotKey move]\n" + hotKeys);
        // The [Render_OpenGL] section after [rts_joystick] lets noAxisListed compare the whole
        // saved file, so it can see that the save leaves later sections as they were.
        write("conf.ini", "[rts_joystick]\n" + curves + "[Render_OpenGL]\nTexQual=3\n");
        page->loadAssignments(path("settings.ini"));
        IniFile conf(path("conf.ini"));
        // The force feedback switch is the settings model's, as in the window.
        model.startLoad();
        model.loadSection(rtsJoystickSection(), conf);
        // An AppError from loadCurves is kept in loadError instead of ending the constructor, so
        // badCurveNumberKeepsItsLine can check that a bad number raises none.
        try {
            page->loadCurves(conf);
        } catch (const AppError &e) {
            loadError = QString::fromUtf8(e.what());
        }
        model.bind(page);
    }
    ~LoadedPage()
    {
        // A page made with a window as parent is deleted along with that window; only a page with
        // no parent is deleted here.
        if (!page->parent())
            delete page;
    }

    // Bars are found by the object name "XX<n>" and their boxes by "XX<n>Num". The tests use n
    // from 0 to CurveRow::Size - 1.
    QSlider *bar(int n) const { return page->findChild<QSlider *>(QStringLiteral("XX%1").arg(n)); }
    NumberEdit *box(int n) const { return page->findChild<NumberEdit *>(QStringLiteral("XX%1Num").arg(n)); }
    template <class T> T *control(const char *name) const { return page->findChild<T *>(QLatin1String(name)); }
    QListWidget *canal() const { return control<QListWidget>("Canal"); }
    QCheckBox *maxK() const { return control<QCheckBox>("MaxK"); }
    // Row k belongs to list item k. In loadShowsTheFirstAxis, item 1 is U, and row(1) is the 1U
    // line.
    CurveRow row(int k) const { return page->curves().row(k); }

    // The user picks an axis: the selection changes through the list itself.
    void selectAxis(int k) { canal()->setCurrentRow(k); }

    // Selects the whole text, types it and presses Enter.
    void commit(int n, const QString &text)
    {
        // Selecting everything first makes the typed text replace what the box holds. Enter is the
        // commit that the page reacts to; setText alone is only typed text, as
        // octetsRunTheDeadZoneHandler shows.
        box(n)->selectAll();
        QTest::keyClicks(box(n), text);
        QTest::keyClick(box(n), Qt::Key_Return);
    }

    // The IniFile lives in its own block, so it is gone before the file is read back. If takeEdits
    // or saveCurves throws, the exception leaves save() before the read.
    QByteArray save()
    {
        {
            IniFile conf(path("conf.ini"));
            page->takeEdits(true);
            page->saveCurves(conf);
        }
        QFile file(dir.filePath(QStringLiteral("conf.ini")));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    // Each element of the chart's "points" property is a pair. Element 0 is the x label ("10" for
    // the tenth point) and element 1 is the drawn value, which this collects.
    QVariantList chartValues() const
    {
        QVariantList values;
        for (const QVariant &point : control<QWidget>("Graph")->property("points").toList())
            values << point.toList().at(1);
        return values;
    }

    JoystickPage *page;
    QString loadError;
    // The model knows a single section, [rts_joystick]; the force feedback switch is taken from
    // it.
    SettingsModel model{{&rtsJoystickSection()}};

private:
    // The loaders take std::string paths, so the temporary directory's path is converted.
    std::string path(const char *name) const { return dir.filePath(QLatin1String(name)).toStdString(); }
    void write(const char *name, const QByteArray &bytes)
    {
        QFile file(dir.filePath(QLatin1String(name)));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
    // The directory and the files in it are removed together with the LoadedPage, so each test
    // starts from the files it wrote.
    QTemporaryDir dir;
};

// Joins every entry with single spaces, so a row loaded from kSquares gives back "0 1 4 9 16 25 36
// 49 64 81 100 0".
QString rowText(const CurveRow &row)
{
    QStringList parts;
    for (int32_t v : row.entries)
        parts << QString::number(v);
    return parts.join(' ');
}

// Takes only the entries from FirstPoint to LastPoint, the part that chartValues reads from the
// chart.
QVariantList pointsOf(const CurveRow &row)
{
    QVariantList values;
    for (int n = CurveRow::FirstPoint; n <= CurveRow::LastPoint; ++n)
        values << row[n];
    return values;
}

} // namespace

class CurveEditorTest : public QObject {
    Q_OBJECT

private slots:
    // Dialogs are switched to automation once, before any page of the run is made.
    void initTestCase() { Dialogs::setAutomation(true); }

    // The list follows an axis order rather than the file's: U comes first in settings.ini but Y
    // is item 0. The leading minus of "-power" adds the inverted mark. KL has eleven items and
    // none is chosen.
    void loadShowsTheFirstAxis()
    {
        LoadedPage p("AXE_U JoystickDevice0=-power\nAXE_Y JoystickDevice0=elevator\n",
                     "FF=1\n1Y=" + kSquares + "\n1U=5 10 20 30 40 50 60 70 80 90 100 7\n");

        QCOMPARE(p.canal()->count(), 2);
        QCOMPARE(p.canal()->item(0)->text(), QStringLiteral("elevator (Y) на устройстве 0"));
        QCOMPARE(p.canal()->item(1)->text(), QStringLiteral("-power (U) на устройстве 0 (инверсно)"));
        QCOMPARE(p.canal()->currentRow(), 0);
        QVERIFY(p.control<QCheckBox>("FF")->isChecked());
        QVERIFY(!p.maxK()->isChecked());
        QCOMPARE(p.control<QComboBox>("KL")->currentIndex(), -1);
        QCOMPARE(p.control<QComboBox>("KL")->count(), 11);
        for (int n = 0; n < CurveRow::Size; ++n) {
            QCOMPARE(p.box(n)->intValue(), p.row(0)[n]);
            // Bar positions count from the top, so value v sits at 100 - v. Entry 3 of kSquares,
            // 9, sits at position 91.
            QCOMPARE(p.bar(n)->value(), 100 - p.row(0)[n]);
            QVERIFY(p.bar(n)->isEnabled());
        }
        QCOMPARE(rowText(p.row(1)), QStringLiteral("5 10 20 30 40 50 60 70 80 90 100 7"));
        QCOMPARE(p.chartValues(), pointsOf(p.row(0)));
        QCOMPARE(p.control<QWidget>("Graph")->property("points").toList().at(9).toList().at(0).toString(),
                 QStringLiteral("10"));
    }

    // A row whose key was missing is written only once the player edited it
    // while it was shown (a box, a bar or a preset); choosing axes and the
    // range switch are no edits.
    void saveWritesListedAxes_data()
    {
        // Each row gives the axis to select, an optional button to click by object name, lines
        // that must appear in this order, and keys that must start no line.
        QTest::addColumn<QByteArray>("hotKeys");
        QTest::addColumn<QByteArray>("curves");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("click");
        QTest::addColumn<QByteArrayList>("linesInOrder");
        QTest::addColumn<QByteArrayList>("absentKeys");

        const QByteArray xy = "AXE_X JoystickDevice0=aileron\nAXE_Y JoystickDevice0=elevator\n";
        QTest::newRow("second axis selected: the keyless first one gets no line of -1")
            << xy << "1Y=" + kSquares + "\n" << 1 << QString() << QByteArrayList{"1Y=" + kSquares}
            << QByteArrayList{"1X="};
        QTest::newRow("keyless first axis shown: no line of the editor's start values")
            << xy << "1Y=" + kSquares + "\n" << 0 << QString() << QByteArrayList{"1Y=" + kSquares}
            << QByteArrayList{"1X="};
        QTest::newRow("keyless axis shown, range switch ticked: no edit")
            << xy << "1Y=" + kSquares + "\n" << 0 << QStringLiteral("MaxK") << QByteArrayList{"1Y=" + kSquares}
            << QByteArrayList{"1X="};
        QTest::newRow("keyless axis shown, a preset applied: written")
            << xy << "1Y=" + kSquares + "\n" << 0 << QStringLiteral("Btn2")
            << QByteArrayList{"1Y=" + kSquares, "1X=0 10 20 30 40 50 60 70 80 90 100 0"} << QByteArrayList{};
        // A key carries the device number when the device is not 0. AXE_RX on device 2 gives 1RX2,
        // and AXE_X on device 1 gives 1X1. 1X2 and 1X are assigned to no listed axis and keep
        // their text, even the short "1 2 3". The file had no FF line, so none is added.
        QTest::newRow("written in place, unassigned keys untouched")
            << QByteArray("AXE_RX JoystickDevice2=zoom\nAXE_X JoystickDevice1=radiator\n")
            << QByteArray("1X2=7 7 7\n1X=1 2 3\n1RX2=" + kSquares + "\n1X1=5 5 5 5 5 5 5 5 5 5 5 5\n") << 0
            << QString()
            << QByteArrayList{"1X2=7 7 7", "1X=1 2 3", "1RX2=" + kSquares, "1X1=5 5 5 5 5 5 5 5 5 5 5 5"}
            << QByteArrayList{"FF="};
    }

    void saveWritesListedAxes()
    {
        QFETCH(QByteArray, hotKeys);
        QFETCH(QByteArray, curves);
        QFETCH(int, selected);
        QFETCH(QString, click);
        QFETCH(QByteArrayList, linesInOrder);
        QFETCH(QByteArrayList, absentKeys);

        LoadedPage p(hotKeys, curves);
        p.selectAxis(selected);
        if (!click.isEmpty())
            p.page->findChild<QAbstractButton *>(click)->click();
        const QByteArray file = p.save();
        qsizetype at = 0;
        for (const QByteArray &line : linesInOrder) {
            // Each search starts where the previous line ended, which checks the order. Appending
            // "\n" makes a line match only up to its end.
            const qsizetype found = file.indexOf(line + "\n", at);
            QVERIFY2(found >= at, (line + " missing or out of order in\n" + file).constData());
            at = found + line.size();
        }
        for (const QByteArray &key : absentKeys)
            QVERIFY2(!file.startsWith(key) && !file.contains("\n" + key), (key + " written in\n" + file).constData());
    }

    // Dragging or keying a bar: the box follows, the row takes the value,
    // the colours and (for the curve points) the chart are redrawn.
    void barMovesTheChain_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("value");

        // The start row holds 9 at XX3, 0 at XX0 and 5 at XX11. Home always gives 100, because
        // position 0 is value 100. From 9, one step up gives 10 and a page step gives 11; from 0,
        // they give 1 and 2.
        QTest::newRow("XX3 to the top end") << 3 << int(Qt::Key_Home) << 100;
        QTest::newRow("XX3 to the bottom end") << 3 << int(Qt::Key_End) << 0;
        QTest::newRow("XX3 arrow up") << 3 << int(Qt::Key_Up) << 10;
        QTest::newRow("XX3 page up") << 3 << int(Qt::Key_PageUp) << 11;
        QTest::newRow("XX0 to position 0") << 0 << int(Qt::Key_Home) << 100;
        QTest::newRow("XX0 to its last position") << 0 << int(Qt::Key_End) << 0;
        QTest::newRow("XX0 arrow right") << 0 << int(Qt::Key_Right) << 1;
        QTest::newRow("XX0 page up") << 0 << int(Qt::Key_PageUp) << 2;
        QTest::newRow("XX11 to the left end") << 11 << int(Qt::Key_Home) << 100;
    }

    void barMovesTheChain()
    {
        QFETCH(int, n);
        QFETCH(int, key);
        QFETCH(int, value);

        // The last entry is 5 rather than 0, so the Home row for XX11 shows a real change.
        LoadedPage p("AXE_X JoystickDevice0=aileron\n", "1X=0 1 4 9 16 25 36 49 64 81 100 5\n");
        CurveRow expected = p.row(0);
        expected[n] = value;

        QTest::keyClick(p.bar(n), Qt::Key(key));

        QCOMPARE(p.box(n)->text(), QString::number(value));
        QCOMPARE(rowText(p.row(0)), rowText(expected));
        QCOMPARE(p.chartValues(), pointsOf(expected));
        // Up to 100 the box colour is (154 + v, 242, 2): value 11 gives (165, 242, 2), value 100
        // gives (254, 242, 2).
        QCOMPARE(p.box(n)->palette().color(QPalette::Base), QColor(154 + value, 242, 2));
    }

    // The dead zone's bar reads left to right: 0 at the left end, the
    // maximum at the right one, the groove filled from the left; its
    // positions (the automation's) and the values stay as they were.
    void deadZoneBarRunsLeftToRight_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("handleLeft");
        // The position is still 100 minus the value, yet the handle is drawn on the side of the
        // value. Typed 10 gives position 90 with the handle at the left.
        QTest::newRow("0: left end") << "0" << 100 << true;
        QTest::newRow("10: near the left end") << "10" << 90 << true;
        QTest::newRow("90: near the right end") << "90" << 10 << false;
        QTest::newRow("100: right end") << "100" << 0 << false;
    }

    void deadZoneBarRunsLeftToRight()
    {
        QFETCH(QString, typed);
        QFETCH(int, position);
        QFETCH(bool, handleLeft);
        LoadedPage p("AXE_X JoystickDevice0=aileron\n", "1X=50 1 4 9 16 25 36 49 64 81 100 0\n");
        QSlider *bar = p.bar(0);
        // A fixed width gives the halfway mark below a fixed pixel count, 98.
        bar->resize(197, 30);
        p.commit(0, typed);
        QCOMPARE(bar->value(), position);
        QCOMPARE(p.row(0)[0], typed.toInt());
        // The option copies the bar's range, value and inverted appearance, so the style reports
        // the handle rectangle where it really draws it.
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = Qt::Horizontal;
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = option.sliderValue = bar->value();
        option.upsideDown = bar->invertedAppearance();
        const QRect handle = bar->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, bar);
        QCOMPARE(handle.center().x() < bar->width() / 2, handleLeft);
        QVERIFY2(p.save().contains("1X=" + typed.toLatin1() + " 1 4 9"), "the file takes the value as typed");
    }

    void typedValueAboveTheRange_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("saved");

        // Entry 6 of kSquares holds 36 and entry 10 holds 100. Either way, typing 150 with the
        // switch unticked leaves 100 in the box, in the row and after the save.
        QTest::newRow("box held 36: clamped to 100") << 6 << "100" << 100 << 100;
        QTest::newRow("box held 100: the box shows 100 too") << 10 << "100" << 100 << 100;
    }

    void typedValueAboveTheRange()
    {
        QFETCH(int, n);

        LoadedPage p("AXE_X JoystickDevice0=aileron\n", "1X=" + kSquares + "\n");
        p.commit(n, QStringLiteral("150"));

        QTEST(p.box(n)->text(), "shown");
        QTEST(p.row(0)[n], "entry");
        // Position 0 is value 100, the top of the unticked range.
        QCOMPARE(p.bar(n)->value(), 0);
        p.save();
        QTEST(p.row(0)[n], "saved");
    }

    // Showing a row that has an entry above 100 ticks MaxK, which doubles every range to 200.
    void rowAbove100SwitchesTheRange()
    {
        LoadedPage p("AXE_X JoystickDevice0=aileron\nAXE_Y JoystickDevice0=elevator\n",
                     "1X=" + kSquares + "\n1Y=0 10 20 150 40 50 60 70 80 90 100 0\n");
        QWidget *chart = p.control<QWidget>("Graph");

        p.selectAxis(1);
        QVERIFY(p.maxK()->isChecked());
        QCOMPARE(chart->property("axisMax").toInt(), 200);
        for (int n = 0; n < CurveRow::Size; ++n) {
            QCOMPARE(p.bar(n)->maximum(), 200);
            QCOMPARE(p.box(n)->maximum(), 200.0);
        }
        QCOMPARE(p.box(3)->text(), QStringLiteral("150"));
        // Under the range of 200 the position is 200 - 150 = 50.
        QCOMPARE(p.bar(3)->value(), 50);
        QCOMPARE(rowText(p.row(1)), QStringLiteral("0 10 20 150 40 50 60 70 80 90 100 0"));

        // Unticking shows 100 but keeps 150 in the row until the save.
        p.maxK()->click();
        QCOMPARE(chart->property("axisMax").toInt(), 100);
        QCOMPARE(p.box(3)->text(), QStringLiteral("100"));
        QCOMPARE(p.bar(3)->value(), 0);
        QCOMPARE(p.row(1)[3], 150);

        // The switch follows the row that is shown: X holds nothing above 100, so MaxK is unticked
        // again, while Y keeps its 150.
        p.selectAxis(0);
        QVERIFY(!p.maxK()->isChecked());
        QCOMPARE(QByteArray(rowText(p.row(0)).toLatin1()), kSquares);
        QCOMPARE(p.row(1)[3], 150);
    }

    // Selecting an axis with no key leaves the boxes on the previous row's values while its own
    // row stays all -1. A commit then sets just the one committed entry.
    void unsetRowKeepsWhatIsShown()
    {
        LoadedPage p("AXE_X JoystickDevice0=aileron\nAXE_Y JoystickDevice0=elevator\n", "1X=" + kSquares + "\n");
        p.selectAxis(1);
        for (int n = 0; n < CurveRow::Size; ++n)
            QCOMPARE(p.box(n)->intValue(), p.row(0)[n]);
        QCOMPARE(rowText(p.row(1)), QString::fromLatin1(kUnsetText));

        p.commit(2, QStringLiteral("33"));
        QCOMPARE(rowText(p.row(1)), QStringLiteral("-1 -1 33 -1 -1 -1 -1 -1 -1 -1 -1 -1"));
        QCOMPARE(QByteArray(rowText(p.row(0)).toLatin1()), kSquares);
    }

    // With an empty [rts_joystick], the first axis shown shows boxes of 0, bars at position 0 and
    // a chart of ten zero points.
    void unsetFirstRowKeepsTheStartState()
    {
        LoadedPage p("AXE_X JoystickDevice0=aileron\n", "");
        for (int n = 0; n < CurveRow::Size; ++n) {
            QCOMPARE(p.box(n)->text(), QStringLiteral("0"));
            QCOMPARE(p.bar(n)->value(), 0);  // reads as 100
        }
        QCOMPARE(p.chartValues(), QVariantList(10, 0));
    }

    // Above 100 the colour turns to (354 - v, 12, 0): 101 gives (253, 12, 0) and 200 gives (154,
    // 12, 0).
    void colours_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QColor>("colour");

        QTest::newRow("0") << "0" << QColor(154, 242, 2);
        QTest::newRow("100") << "100" << QColor(254, 242, 2);
        QTest::newRow("101") << "101" << QColor(253, 12, 0);
        QTest::newRow("200") << "200" << QColor(154, 12, 0);
    }

    void colours()
    {
        QFETCH(QString, typed);

        LoadedPage p("AXE_X JoystickDevice0=aileron\n", "1X=" + kSquares + "\n");
        // Ticking the range switch first lets 101 and 200 be typed.
        p.maxK()->click();
        p.commit(4, typed);
        QTEST(p.box(4)->palette().color(QPalette::Base), "colour");
    }

    void presets_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("item");  // of KL; -1 for a button
        QTest::addColumn<QString>("row");

        // Each preset leaves entries 0 and 11 (5 and 7) as they are. At KL item i, point k works
        // out to 100 - (1 - i/10)(100 - 10k). Item 3 gives 37 for k = 1, rising by 7 to 100.
        QTest::newRow("Стандартная") << "Btn1" << -1 << "5 1 4 9 16 25 36 49 64 81 100 7";
        QTest::newRow("Линейная") << "Btn2" << -1 << "5 10 20 30 40 50 60 70 80 90 100 7";
        QTest::newRow("Все по 100") << "Btn3" << -1 << "5 100 100 100 100 100 100 100 100 100 100 7";
        QTest::newRow("Все по 0") << "BitBtn1" << -1 << "5 0 0 0 0 0 0 0 0 0 0 7";
        QTest::newRow("linearity 0%") << "KL" << 0 << "5 10 20 30 40 50 60 70 80 90 100 7";
        QTest::newRow("linearity 30%") << "KL" << 3 << "5 37 44 51 58 65 72 79 86 93 100 7";
        QTest::newRow("linearity 100%") << "KL" << 10 << "5 100 100 100 100 100 100 100 100 100 100 7";
    }

    void presets()
    {
        QFETCH(QString, control);
        QFETCH(int, item);

        // Every point starts at 50 and the ends are 5 and 7, so both a change and the kept ends
        // show in the result.
        LoadedPage p("AXE_X JoystickDevice0=aileron\n", "1X=5 50 50 50 50 50 50 50 50 50 50 7\n");
        if (item < 0) {
            p.page->findChild<QPushButton *>(control)->click();
        } else {
            auto *kl = p.page->findChild<QComboBox *>(control);
            // setCurrentIndex does not emit activated, so the test emits it itself, as a player's
            // choice would.
            kl->setCurrentIndex(item);
            emit kl->activated(item);
            QCOMPARE(kl->currentIndex(), item);
        }
        QTEST(rowText(p.row(0)), "row");
        for (int n = 0; n < CurveRow::Size; ++n)
            QCOMPARE(p.box(n)->intValue(), p.row(0)[n]);
        QCOMPARE(p.chartValues(), pointsOf(p.row(0)));
    }

    // With no axis listed, nothing is selected and every editing control is disabled. Calls made
    // from code change no widget and no row, and the save writes the file back byte for byte.
    void noAxisListed()
    {
        LoadedPage p("", "FF=1\n1X=" + kSquares + "\n");
        QCOMPARE(p.canal()->count(), 0);
        QCOMPARE(p.page->selectedRow(), -1);
        for (int n = 0; n < CurveRow::Size; ++n) {
            QVERIFY(!p.bar(n)->isEnabled());
            QVERIFY(!p.box(n)->isEnabled());
        }
        QVERIFY(!p.control<QGroupBox>("GroupBox2")->isEnabled());
        QVERIFY(!p.maxK()->isEnabled());

        // Handlers reached from code change nothing.
        p.page->setAll100Curve();
        p.page->setLinearity(5);
        p.box(0)->setIntValue(40);  // runs deadZoneCommitted
        // The bar stays at position 0 after the dead-zone box was set to 40.
        QCOMPARE(p.bar(0)->value(), 0);
        p.bar(5)->setValue(30);     // runs XX5Change
        QCOMPARE(p.box(5)->text(), QStringLiteral("0"));
        QCOMPARE(p.box(1)->text(), QStringLiteral("0"));

        const QByteArray file = p.save();
        QCOMPARE(file, "[rts_joystick]\nFF=1\n1X=" + kSquares + "\n[Render_OpenGL]\nTexQual=3\n");
    }

    // The address octets raise the dead-zone handler: before the axes are
    // listed it stores nothing; afterwards it re-applies XX0Num.
    void octetsRunTheDeadZoneHandler()
    {
        // The window gets its own IP0 octet box before the page is loaded into it, so the wiring
        // below can reach it.
        QWidget window;
        auto *octet = NumberEdit::createWindowBox(&window, QStringLiteral("IP0"), 255);
        LoadedPage p("AXE_X JoystickDevice0=aileron\n", "1X=" + kSquares + "\n", &window);

        // A second page, wired before any axis is listed: committing its octet leaves XX0 at 0
        // even though its box holds 30.
        QWidget early;
        auto *earlyOctet = NumberEdit::createWindowBox(&early, QStringLiteral("IP0"), 255);
        auto *earlyPage = new JoystickPage(&early);
        earlyPage->buildControls();
        wireCrossPageHandlers(&early, earlyPage, [earlyPage] { earlyPage->deadZoneCommitted(); });
        earlyPage->findChild<NumberEdit *>(QStringLiteral("XX0Num"))->setText(QStringLiteral("30"));
        earlyOctet->setIntValue(192);
        QCOMPARE(earlyPage->findChild<QSlider *>(QStringLiteral("XX0"))->value(), 0);

        wireCrossPageHandlers(&window, p.page, [&p] { p.page->deadZoneCommitted(); });
        // Once the octet is set, the handler takes the uncommitted 30 into entry 0 and moves the
        // bar to position 100 - 30 = 70, while the octet keeps its own 10.
        p.box(0)->setText(QStringLiteral("30"));  // typed, not committed
        octet->setIntValue(10);
        QCOMPARE(p.row(0)[0], 30);
        QCOMPARE(p.bar(0)->value(), 70);
        QCOMPARE(octet->intValue(), 10);
    }

    // A text that is no number can only be pasted in. The editor keeps
    // working with the box's committed value; the save reports the text.
    void pastedTextIsNoNumber()
    {
        LoadedPage p("AXE_X JoystickDevice0=aileron\n", "1X=" + kSquares + "\n");
        const QColor before = p.box(2)->palette().color(QPalette::Base);
        // setText bypasses typing, so the box holds text that is no number while its committed
        // value stays 4.
        p.box(2)->setText(QStringLiteral("4x"));

        QTest::keyClick(p.bar(3), Qt::Key_Home);
        QCOMPARE(p.row(0)[3], 100);
        QCOMPARE(p.box(2)->palette().color(QPalette::Base), before);
        // Chart point 1 is still the 4 of box 2, although the box now shows "4x".
        QCOMPARE(p.chartValues().at(1).toInt(), 4);

        try {
            p.save();
            QFAIL("no error raised");
        } catch (const AppError &e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("'4x' is not a valid floating point value"));
        }
    }

    // A number that is no integer stops nothing but its entry: the axes are
    // listed and the first is shown, its item's hint holds the line as the
    // file has it, and the line is written only once the player edits it.
    void badCurveNumberKeepsItsLine()
    {
        // "1,4" is no integer. Entries 0 and 2 of that line keep 0 and 9, and every other entry is
        // -1. The axes are listed all the same.
        LoadedPage p("AXE_X JoystickDevice0=aileron\nAXE_Y JoystickDevice0=elevator\n",
                     "1X=0 1,4 9\n1Y=" + kSquares + "\n");
        QCOMPARE(p.loadError, QString());
        QCOMPARE(p.canal()->count(), 2);
        QCOMPARE(p.page->selectedRow(), 0);
        QCOMPARE(rowText(p.row(0)), QStringLiteral("0 -1 9 -1 -1 -1 -1 -1 -1 -1 -1 -1"));
        QCOMPARE(rowText(p.row(1)), QString::fromLatin1(kSquares));
        QVERIFY(p.canal()->item(0)->toolTip().contains(QStringLiteral("1X=0 1,4 9")));
        QVERIFY(p.canal()->item(1)->toolTip().isEmpty());
        QVERIFY(p.page->changedCurveKeys().empty());
        // No key has changed, so the save writes the line as the file had it.
        QVERIFY(p.save().contains("1X=0 1,4 9\n"));

        p.commit(2, QStringLiteral("20"));
        QCOMPARE(p.page->changedCurveKeys(), std::vector<std::string>{"1X"});
        // Only entry 2 takes the typed 20; the entries still -1 are written as 0.
        QVERIFY(p.save().contains("1X=0 0 20 0 0 0 0 0 0 0 0 0\n"));
    }
};

QTEST_MAIN(CurveEditorTest)
#include "curve_editor_test.moc"
