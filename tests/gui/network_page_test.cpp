// The page "Сеть": its [Net] rows through the real passes, the local address
// split into the octet boxes and joined again, and the octet keys.
#include "controller/Dialogs.h"
#include "controls/NumberEdit.h"
#include "pages/Pages.h"
#include "core/LocalAddress.h"
#include "core/AppError.h"
#include "core/IniFile.h"
#include "settings/SettingsModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Each test gets a fresh page from init, while conf.ini stays in one temporary folder for the
// whole run and writeConf rewrites it, so a test sees only the lines it wrote itself.
class NetworkPageTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Rebuilt by init before every test; the tests reach every control through findChild on it,
    // that is, only by object name.
    std::unique_ptr<QWidget> sheet;
    // Replaced by each load, so save works on whatever the last load bound; save therefore needs a
    // load earlier in the same test.
    std::unique_ptr<SettingsModel> model;

    QString confPath() const { return dir.path() + "/conf.ini"; }
    // n runs from 0 to 3 and names the boxes IP0 to IP3; callers use the pointer unchecked, so
    // every caller needs the page to have all four boxes.
    NumberEdit *octet(int n) const { return sheet->findChild<NumberEdit *>(QStringLiteral("IP%1").arg(n)); }
    // Gives the four texts left to right, in the same order as the octets column of the data rows.
    QStringList octetTexts() const
    {
        QStringList texts;
        for (int n = 0; n < 4; ++n)
            texts << octet(n)->text();
        return texts;
    }

    // The lines given must carry their own CRLF endings; a failed open ends only this helper,
    // because QVERIFY returns from the function it is in, so the test goes on and fails later on
    // the file.
    void writeConf(const QByteArray &net)
    {
        QFile f(confPath());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[il2]\r\n[Net]\r\n" + net);
    }
    // The load pass over [Net], its controls bound.
    void load()
    {
        // The model knows only the [Net] table, so its passes touch no other section of the file.
        model = std::make_unique<SettingsModel>(std::vector<const SectionTable *>{&netSection()});
        // startLoad comes first and bind comes last, after loadSection has read the file, so the
        // octet boxes and the other controls show what the load found; formDefaults, which never
        // loads, sees the page's own defaults instead.
        model->startLoad();
        IniFile ini(confPath().toStdString());
        model->loadSection(netSection(), ini);
        model->bind(sheet.get());
    }
    // A save: the rows the player changed.
    void save()
    {
        IniFile ini(confPath().toStdString());
        std::vector<const SettingsModel::Row *> written;
        // Taking the edits before the save also carries text that was typed but not committed,
        // such as the 999 in joinOnSave, into the file.
        model->takeEdits(sheet.get(), true);  // a box's bad text stops the save, as in the window
        model->save(netSection(), ini, written);
        // The file is flushed before fileText or saved read it back.
        ini.flush();
    }
    // What the address row writes for the octets shown.
    QString joined()
    {
        // The scratch file is removed first, so a key left by an earlier call cannot pass for this
        // call's result; "<missing>" then means the row wrote nothing at all.
        const QString scratch = dir.path() + "/scratch.ini";
        QFile::remove(scratch);
        {
            // The inner scope closes this IniFile before the second one opens the same file to
            // read it.
            IniFile ini(scratch.toStdString());
            // Entry 1 of the [Net] table is used as the address row; it writes from the octets now
            // on the sheet, not from the model, so joined needs no save pass.
            writeRow(netSection().rows[1], BindingContext{sheet.get(), ini, "Net"});
            ini.flush();
        }
        IniFile ini(scratch.toStdString());
        return ini.valueExists("Net", "localHost") ? QString::fromStdString(ini.readString("Net", "localHost", ""))
                                                   : "<missing>";
    }
    QByteArray fileText() const
    {
        QFile f(confPath());
        // The open is not checked; a missing file reads as an empty array.
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    QString saved(const char *key) const
    {
        IniFile ini(confPath().toStdString());
        // A key that is present with an empty value gives an empty string, which stays distinct
        // from "<missing>".
        return ini.valueExists("Net", key) ? QString::fromStdString(ini.readString("Net", key, "")) : "<missing>";
    }

private slots:
    // With automation on, Dialogs reports errors on standard error instead of opening a box, as
    // the numeric edit tests capture, so no test here waits on a modal window.
    void initTestCase() { Dialogs::setAutomation(true); }

    void init()
    {
        sheet = std::make_unique<QWidget>();
        buildNetworkPage(sheet.get());
    }

    // Nothing is loaded here, so every value checked is what the page sets up for itself.
    void formDefaults()
    {
        auto *speed = sheet->findChild<QComboBox *>(QStringLiteral("speed"));
        QVERIFY(speed);
        QCOMPARE(speed->count(), 7);
        QCOMPARE(speed->currentText(), QStringLiteral("3000 = 28800"));
        QCOMPARE(speed->itemText(6), QStringLiteral("100000 = LAN"));
        QCOMPARE(speed->toolTip(), QStringLiteral("speed"));
        for (const char *name : {"SkinDownload", "checkServerTimeSpeed", "checkClientTimeSpeed"}) {
            auto *box = sheet->findChild<QCheckBox *>(QLatin1String(name));
            QVERIFY2(box && !box->isChecked(), name);
            QCOMPARE(box->toolTip(), QLatin1String(name));
        }
        QCOMPARE(octetTexts(), (QStringList{"0", "0", "0", "0"}));
        for (int n = 0; n < 4; ++n) {
            QCOMPARE(octet(n)->maximum(), 255.0);
            QCOMPARE(octet(n)->maxLength(), 3);
            // The boxes share an edge: box 0 covers x 8 to 48 and box 1 starts at 48, so each box
            // is 40 to the right of the one before and one pixel wider than that step.
            QCOMPARE(octet(n)->geometry(), QRect(8 + 40 * n, 112, 41, 19));
            // The hint stays empty until a load meets an address that the boxes cannot show.
            QVERIFY(octet(n)->toolTip().isEmpty());
        }
        auto *button = sheet->findChild<QPushButton *>(QStringLiteral("GetIpBtn"));
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("Подставить текущий"));
    }

    void localHost_data()
    {
        QTest::addColumn<QByteArray>("line");       // the [Net] lines after SkinDownload=1
        QTest::addColumn<QStringList>("octets");    // after the load pass
        QTest::addColumn<bool>("hinted");           // the boxes' hint shows the file's text
        QTest::addColumn<QString>("joined");        // what the boxes write when the player changes them

        const QStringList zeros{"0", "0", "0", "0"};
        // Each row traces the text through the split: "short" pads the missing octets with 0,
        // "empty part" stops at the first empty part so 1..2.3 keeps only 1, "above 255" clamps
        // 300 to 255, and "five parts" drops everything after the fourth.
        QTest::newRow("missing") << QByteArray() << zeros << false << "<missing>";
        QTest::newRow("complete") << QByteArray("localHost=192.168.0.10\r\n") << QStringList{"192", "168", "0", "10"}
                                  << false << "192.168.0.10";
        QTest::newRow("short") << QByteArray("localHost=10.0.0\r\n") << QStringList{"10", "0", "0", "0"} << false
                               << "10.0.0.0";
        QTest::newRow("trailing dot") << QByteArray("localHost=10.1.2.\r\n") << QStringList{"10", "1", "2", "0"}
                                      << false << "10.1.2.0";
        QTest::newRow("empty part") << QByteArray("localHost=1..2.3\r\n") << QStringList{"1", "0", "0", "0"}
                                    << false << "1.0.0.0";
        // A leading dot makes the first part empty, so nothing is taken and no hint is shown,
        // while "host name" also shows zeros but with the hint; four zero boxes then write no key,
        // which is why "all zeros" also joins to "<missing>".
        QTest::newRow("leading dot") << QByteArray("localHost=.1.2.3\r\n") << zeros << false << "<missing>";
        QTest::newRow("above 255") << QByteArray("localHost=300.1.1.1\r\n") << QStringList{"255", "1", "1", "1"}
                                   << false << "255.1.1.1";
        QTest::newRow("five parts") << QByteArray("localHost=1.2.3.4.x\r\n") << QStringList{"1", "2", "3", "4"}
                                    << false << "1.2.3.4";
        QTest::newRow("all zeros") << QByteArray("localHost=0.0.0.0\r\n") << zeros << false << "<missing>";
        QTest::newRow("host name") << QByteArray("localHost=game.host.net\r\n") << zeros << true << "<missing>";
        // 10.20.x.1 keeps the two octets read before the x, pads the rest with 0 and still hints,
        // because the file's text differs from what the boxes show.
        QTest::newRow("no integer further on") << QByteArray("localHost=10.20.x.1\r\n")
                                               << QStringList{"10", "20", "0", "0"} << true << "10.20.0.0";
    }

    // An address the boxes cannot show no longer stops the load: the rows
    // after it are read, the boxes' hint shows the file's text, and the file
    // keeps it until the player types another.
    void localHost()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, hinted);
        // SkinDownload comes after localHost.
        writeConf(line + "SkinDownload=1\r\n");
        const QByteArray before = fileText();

        load();
        QTEST(octetTexts(), "octets");
        // The ticked box shows that the load went on past the address row, whatever the address
        // held.
        QVERIFY(sheet->findChild<QCheckBox *>(QStringLiteral("SkinDownload"))->isChecked());
        QCOMPARE(octet(0)->toolTip().contains(QStringLiteral("localHost=")), hinted);
        save();
        // A save with no edit leaves the file byte for byte as it was written, even when the boxes
        // show the address differently.
        QCOMPARE(fileText(), before);
        // joined runs after the save and writes from the boxes as the load left them.
        QTEST(joined(), "joined");
    }

    void noAddressRaisesNoChange()
    {
        writeConf("");
        QList<QSignalSpy *> spies;
        // The spies exist before load, so any valueCommitted raised while the load fills or binds
        // the boxes is counted.
        for (int n = 0; n < 4; ++n)
            spies << new QSignalSpy(octet(n), &NumberEdit::valueCommitted);
        load();
        for (QSignalSpy *spy : spies) {
            QCOMPARE(spy->count(), 0);
            delete spy;
        }
    }

    // Each step saves again over the same file, so each expectation builds on the one before it.
    void joinOnSave()
    {
        writeConf("localHost=192.168.0.10\r\n");
        load();
        for (int n = 0; n < 4; ++n)
            octet(n)->setIntValue(0);
        save();
        QCOMPARE(saved("localHost"), QStringLiteral("192.168.0.10"));  // zeros write nothing

        octet(0)->setIntValue(255);
        octet(3)->setText(QStringLiteral("999"));  // typed, not committed
        // Octet 0 is committed at 255, and octet 3 holds only typed text, which the edits taken at
        // save read and clamp from 999 to 255; with the two middle boxes still 0 this gives
        // 255.0.0.255.
        save();
        QCOMPARE(saved("localHost"), QStringLiteral("255.0.0.255"));

        octet(1)->setText(QStringLiteral("abc"));  // pasted
        // Pasted letters get past the box's key filter, and taking the edits before the save
        // raises AppError for them.
        QVERIFY_THROWS_EXCEPTION(AppError, save());
    }

    void speed_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("shown");
        // "not in the list" shows the bare number, and "written in its own case" finds the key
        // Speed even though the page's key is speed, then shows 900 with its item's text.
        QTest::newRow("missing") << QByteArray() << "3000 = 28800";
        QTest::newRow("in the list") << QByteArray("speed=25000\r\n") << "25000 = xDSL";
        QTest::newRow("not in the list") << QByteArray("speed=2400\r\n") << "2400";
        QTest::newRow("written in its own case") << QByteArray("Speed=900\r\n") << "900 = 9600";
    }

    // A save with no edit keeps the line; a pick writes it (a missing key is
    // added under the name it is written as).
    void speed()
    {
        QFETCH(QByteArray, line);
        writeConf(line);
        const QByteArray before = fileText();
        load();
        auto *speed = sheet->findChild<QComboBox *>(QStringLiteral("speed"));
        QTEST(speed->currentText(), "shown");
        save();
        QCOMPARE(fileText(), before);
        // A row that is not on item 0 moves to it, and the row already on item 0 moves to item 1,
        // so every row makes a real pick; the expected values tie item 0 to 900 and item 1 to
        // 1500.
        speed->setCurrentIndex(speed->currentIndex() == 0 ? 1 : 0);
        save();
        // saved asks for "speed" in lower case and still finds a key written as Speed.
        QCOMPARE(saved("speed"), speed->currentIndex() == 0 ? QStringLiteral("900") : QStringLiteral("1500"));
        // With no line at first, the pick goes to item 0 and the added key is written as Speed.
        if (line.isEmpty())
            QVERIFY(fileText().contains("\nSpeed=900"));
    }

    void getIpButtonFillsTheOctets()
    {
        // The boxes are set to 1 to 4 first, so a click that changes nothing can be told apart
        // from one that fills in zeros.
        for (int n = 0; n < 4; ++n)
            octet(n)->setIntValue(n + 1);
        const QString address = QString::fromStdString(localAddress());
        QTest::mouseClick(sheet->findChild<QPushButton *>(QStringLiteral("GetIpBtn")), Qt::LeftButton);
        // With no local address the boxes must keep 1 to 4; otherwise they must hold the address's
        // dot-separated parts, which assumes four parts.
        const QStringList expected = address.isEmpty() ? QStringList{"1", "2", "3", "4"} : address.split('.');
        QCOMPARE(octetTexts(), expected);
    }

    void enterAndSpaceMoveTheFocusOn()
    {
        // The window must be shown and active before setFocus takes effect, hence the waits.
        sheet->show();
        QVERIFY(QTest::qWaitForWindowActive(sheet.get()));
        octet(0)->setFocus();
        QTRY_VERIFY(octet(0)->hasFocus());

        QTest::keyClicks(octet(0), "12");
        QTest::keyClick(octet(0), Qt::Key_Return);
        QTRY_VERIFY(octet(1)->hasFocus());
        QCOMPARE(octet(0)->storedValueAsDouble(), 12.0);
        QCOMPARE(octet(0)->selectedText(), QStringLiteral("12"));  // Enter still reached the box

        QTest::keyClick(octet(1), Qt::Key_Space);
        QTRY_VERIFY(octet(2)->hasFocus());
        QCOMPARE(octet(1)->text(), QStringLiteral("0"));  // a blank is no digit
        QTest::keyClick(octet(2), Qt::Key_Enter);
        QTRY_VERIFY(octet(3)->hasFocus());
        QTest::keyClick(octet(3), Qt::Key_Return);
        // Return in the last box wraps round to the first.
        QTRY_VERIFY(octet(0)->hasFocus());

        // A letter is neither a digit nor a key that moves the focus, so the focus stays.
        QTest::keyClick(octet(0), Qt::Key_A);
        QVERIFY(octet(0)->hasFocus());
        octet(3)->setFocus();
        QTRY_VERIFY(octet(3)->hasFocus());
        // Tab leaves the boxes through the normal focus chain, and the button comes after box 3.
        QTest::keyClick(octet(3), Qt::Key_Tab);
        QTRY_VERIFY(sheet->findChild<QPushButton *>(QStringLiteral("GetIpBtn"))->hasFocus());
    }
};

QTEST_MAIN(NetworkPageTest)
#include "network_page_test.moc"
