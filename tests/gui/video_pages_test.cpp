// The three video pages through the real window: what a conf.ini loads as
// (a missing key shows the form default), that a save with no edit writes
// nothing, what each row writes for what it shows, the extension interlock,
// where keys the player sets go, and a save that is answered No.
#include "TestSupport.h"
#include "controller/Dialogs.h"
#include "confview/ConfListing.h"
#include "app/MainWindow.h"
#include "controller/ConfController.h"
#include "controller/PageControl.h"
#include "core/IniFile.h"
#include "look/FontPin.h"
#include "settings/SettingsModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>

namespace {
// The list's item texts in order; an empty list has no items, so the result is empty.
QStringList itemsOf(const QComboBox *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}
} // namespace

namespace {

// The sixteen boxes that DisableAPIExtensions greys; extensionBoxes() sorts them so they can be
// compared with greyedBoxes().
const char *const kExtensionBoxes[] = {
    "ARBMultitextureExt", "TexEnvCombineExt",  "SecondaryColorExt", "VertexArrayExt",
    "ClipHintExt",        "UsePaletteExt",     "TexAnisotropicExt", "TexCompressARBExt",
    "TexEnvCombine4NV",   "TexEnvCombineDot3", "DepthClampNV",      "SeparateSpecular",
    "TextureShaderNV",    "HardwareShaders",   "DynamicalLights",   "ForceShaders1x",
};

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The lines of one section, without the header and without trailing blanks.
QList<QByteArray> sectionLines(const QByteArray &text, const QByteArray &section)
{
    // Lines before the first header are never collected. Headers match in any letter case, and a
    // section that appears twice is joined, because inside turns true again. For example,
    // "[il2]\r\n[window]\r\nwidth=640\r\n\r\n" with "window" gives {"width=640"}, since trimming
    // drops each "\r" and the trailing blank line is removed.
    QList<QByteArray> lines;
    bool inside = false;
    for (QByteArray line : text.split('\n')) {
        line = line.trimmed();
        if (line.startsWith('[')) {
            inside = line.toLower() == "[" + section.toLower() + "]";
            continue;
        }
        if (inside)
            lines << line;
    }
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Every value the section holds under `key` (any letter case), joined by "|":
// a second entry for the same key would show.
QString valuesOf(const QByteArray &text, const QByteArray &section, const QByteArray &key)
{
    QStringList values;
    for (const QByteArray &line : sectionLines(text, section)) {
        // eq > 0 skips lines with no '=' and lines that start with it.
        const int eq = line.indexOf('=');
        if (eq > 0 && line.left(eq).trimmed().toLower() == key.toLower())
            values << QString::fromLatin1(line.mid(eq + 1));
    }
    // "<missing>" when the key is absent and "a|b" for two entries, so a duplicated key fails a
    // single-value comparison.
    return values.isEmpty() ? QStringLiteral("<missing>") : values.join('|');
}

} // namespace

class VideoPagesTest : public QObject {
    Q_OBJECT

    QString folder;
    std::unique_ptr<MainWindow> form;

    QString confPath() const { return folder + "/conf.ini"; }

    // A scratch game whose conf.ini is "[il2]" followed by `sections`, loaded
    // into a fresh window as at start.
    void open(const QByteArray &sections)
    {
        // Each open() copies a fresh example game into a new folder, so earlier tests' saves never
        // leak in.
        folder = TestSupport::copyExampleGame();
        QFile f(confPath());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[il2]\r\n" + sections);
        // The file is closed before the window loads it, so the window reads every byte written.
        f.close();
        openFolder();
    }
    void openFolder()
    {
        // The old window is destroyed before the new one is built.
        form.reset();
        form = TestSupport::openWindow(folder, TestSupport::WindowOptions().hidden());
    }
    // What the control's row writes for what it shows (into a file of its
    // own), "<none>" when it writes nothing.
    QString writtenFor(const QString &name) const
    {
        // qFatal stops the whole run, not just the current data row, when the control has no model
        // row.
        const SettingsModel::Row *row = form->controller().model().rowOf(name);
        if (!row)
            qFatal("no row for %s", qPrintable(name));
        const QString scratch = folder + "/scratch.ini";
        // The scratch file is removed first, so it holds only what this writeRow call writes.
        QFile::remove(scratch);
        {
            IniFile ini(scratch.toStdString());
            writeRow(*row->row, BindingContext{form.get(), ini, row->table->section});
            ini.flush();
        }
        IniFile ini(scratch.toStdString());
        // keyWritten is the spelling the row writes, which can differ from the file's (for
        // example, TexFlags.ARBMultiTextureExt).
        const std::string &key = row->row->keyWritten;
        return ini.valueExists(row->table->section, key)
            ? QString::fromStdString(ini.readString(row->table->section, key, ""))
            : QStringLiteral("<none>");
    }
    template <class T = QWidget> T *control(const QString &name) const
    {
        T *w = form->findChild<T *>(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }
    QString shown(const QString &name) const
    {
        QWidget *w = control(name);
        if (auto *box = qobject_cast<QCheckBox *>(w))
            return QString(box->isChecked() ? "[x]" : "[ ]") + (box->isEnabled() ? "" : " greyed");
        auto *list = qobject_cast<QComboBox *>(w);
        return list->currentIndex() < 0 ? QStringLiteral("<none>") : list->currentText();
    }
    // Scans every check box in the window, not just one page, so a box greyed anywhere shows up.
    QStringList greyedBoxes() const
    {
        QStringList names;
        for (QCheckBox *box : form->findChildren<QCheckBox *>())
            if (!box->isEnabled())
                names << box->objectName();
        names.sort();
        return names;
    }
    QMap<QString, bool> checkMarks() const
    {
        QMap<QString, bool> marks;
        for (QCheckBox *box : form->findChildren<QCheckBox *>())
            marks[box->objectName()] = box->isChecked();
        return marks;
    }
    static QStringList extensionBoxes()
    {
        QStringList names;
        for (const char *name : kExtensionBoxes)
            names << QLatin1String(name);
        names.sort();
        return names;
    }

private slots:
    // Automation stays on for every test; answeringNoWritesNothing turns it off for one click
    // only.
    void initTestCase() { Dialogs::setAutomation(true); }
    void cleanup() { form.reset(); }

    // File value -> control state -> value written back, through the real passes.
    void bindings_data()
    {
        QTest::addColumn<QByteArray>("sections");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QString>("written");

        const QByteArray w = "[window]\r\n";
        const QByteArray r = "[Render_OpenGL]\r\n";
        // Each row gives: the conf sections, the control, what it shows, and the section, key and
        // value it writes for that state.
        auto row = [](const char *name, const QByteArray &sections, const char *control, const QString &shown,
                      const char *section, const char *key, const char *written) {
            QTest::newRow(name) << sections << QString::fromLatin1(control) << shown << QByteArray(section)
                                << QByteArray(key) << QString::fromLatin1(written);
        };

        // [window]
        row("no [window]: width", "", "width", "1280", "window", "width", "1280");
        row("no [window]: height", "", "height", "1024", "window", "height", "1024");
        // ColourBits writes 32 by default, but shows 24 and x as they stand and writes nothing for
        // either (rows below). A non-integer width, by contrast, is written back as "wide".
        row("no [window]: colour bits", "", "ColourBits", "32", "window", "colourbits", "32");
        // The depth box is ticked only for 24: 32 leaves it unticked and writes 16.
        row("no [window]: depth", "", "DepthBits", "[ ]", "window", "DepthBits", "16");
        row("no [window]: stencil", "", "StencilBits", "[ ]", "window", "StencilBits", "0");
        row("no [window]: full screen", "", "FullScreen", "[ ]", "window", "FullScreen", "0");
        row("no [window]: three screens", "", "Use3Renders", "[ ]", "window", "Use3Renders", "0");
        // A screen size the list does not offer is the player's own: kept.
        row("width 1920 not offered", w + "width=1920\r\n", "width", "1920", "window", "width", "1920");
        row("height 1080 not offered", w + "height=1080\r\n", "height", "1080", "window", "height", "1080");
        // 0xA00 is 2560, read as hexadecimal and written in decimal.
        row("width 2560 in hexadecimal", w + "width=0xA00\r\n", "width", "2560", "window", "width", "2560");
        row("width 640", w + "width=640\r\nheight=1200\r\n", "width", "640", "window", "width", "640");
        row("height 1200", w + "width=640\r\nheight=1200\r\n", "height", "1200", "window", "height", "1200");
        // The key is found in any letter case and written as "width".
        row("WIDTH in capitals", w + "WIDTH=800\r\n", "width", "800", "window", "width", "800");
        row("width no integer", w + "width=wide\r\n", "width", "wide", "window", "width", "wide");
        row("colour bits 24", w + "ColourBits=24\r\n", "ColourBits", "24", "window", "colourbits", "<none>");
        row("colour bits no integer", w + "colourbits=x\r\n", "ColourBits", "x", "window", "colourbits", "<none>");
        row("depth 32", w + "DepthBits=32\r\n", "DepthBits", "[ ]", "window", "DepthBits", "16");
        row("depth 24", w + "depthbits=24\r\n", "DepthBits", "[x]", "window", "DepthBits", "24");
        row("stencil 4", w + "StencilBits=4\r\n", "StencilBits", "[ ]", "window", "StencilBits", "0");
        row("fullscreen 0 lower case", w + "fullscreen=0\r\n", "FullScreen", "[ ]", "window", "FullScreen", "0");
        // The word true and the number 2 tick FullScreen and EnableClose and write 1. Yet
        // UseDither=true below stays unticked and writes 0, while UseAlpha=2 ticks.
        row("fullscreen word true", w + "FullScreen=true\r\n", "FullScreen", "[x]", "window", "FullScreen", "1");
        row("enable close 2", w + "EnableClose=2\r\n", "EnableClose", "[x]", "window", "EnableClose", "1");

        // [Render_OpenGL]
        row("no section: TexQual", "", "TexQual", "3 = Превосходное", "Render_OpenGL", "TexQual", "3");
        row("no section: TexCompress", "", "TexCompress", "2 = S3TC (TexCompressARBExt д.б. включено!)",
            "Render_OpenGL", "TexCompress", "2");
        row("no section: Specular", "", "Specular", "1 = Низкое качество", "Render_OpenGL", "Specular", "1");
        row("no section: Sky", "", "Sky", "1 = Низкое качество", "Render_OpenGL", "Sky", "1");
        row("no section: VideoSetupId", "", "VideoSetupId", "17 = Настройки пользователя", "Render_OpenGL",
            "VideoSetupId", "17");
        row("no section: UseDither", "", "UseDither", "[ ]", "Render_OpenGL", "TexFlags.UseDither", "0");
        row("no section: UseIndex", "", "UseIndex", "[ ]", "Render_OpenGL", "TexFlags.UseIndex", "0");
        row("no section: DepthClampNV", "", "DepthClampNV", "[ ]", "Render_OpenGL", "TexFlags.DepthClampNV", "0");
        row("Specular 3", r + "Specular=3\r\n", "Specular", "3 = Высокое качество", "Render_OpenGL", "Specular", "3");
        row("Sky 2", r + "Sky=2\r\n", "Sky", "2 = Высокое качество", "Render_OpenGL", "Sky", "2");
        row("Water 4", r + "Water=4\r\n", "Water", "4 = Максимальное качество.", "Render_OpenGL", "Water", "4");
        row("VideoSetupId 17", r + "VideoSetupId=17\r\n", "VideoSetupId", "17 = Настройки пользователя",
            "Render_OpenGL", "VideoSetupId", "17");
        // 0x2 is read as 2 and picks item 2.
        row("TexQual in hexadecimal", r + "TexQual=0x2\r\n", "TexQual", "2 = Высокое", "Render_OpenGL", "TexQual",
            "2");
        // A list that offers no item for the file's value shows it as it
        // stands, as one more item, and writes nothing for it.
        row("TexQual no integer", r + "TexQual=2.5\r\n", "TexQual", "2.5", "Render_OpenGL", "TexQual", "<none>");
        // Water accepts 4 but not 7 or -1, and Sky accepts 2 but not 3; each unoffered value is
        // shown and writes nothing.
        row("Water 7 past the end", r + "Water=7\r\n", "Water", "7", "Render_OpenGL", "Water", "<none>");
        row("Water -1", r + "Water=-1\r\n", "Water", "-1", "Render_OpenGL", "Water", "<none>");
        row("Sky 3 past the end", r + "Sky=3\r\n", "Sky", "3", "Render_OpenGL", "Sky", "<none>");
        row("Specular 0 below the start", r + "Specular=0\r\n", "Specular", "0", "Render_OpenGL", "Specular",
            "<none>");
        // The file's key is matched regardless of case, but is written in the control's own
        // spelling.
        row("TexENVCombineExt read and written in another case", r + "TexFlags.TexENVCombineExt=0\r\n",
            "TexEnvCombineExt", "[ ]", "Render_OpenGL", "TexFlags.TexEnvCombineExt", "0");
        row("ARBMultiTextureExt 0", r + "TexFlags.ARBMultitextureExt=0\r\n", "ARBMultitextureExt", "[ ]",
            "Render_OpenGL", "TexFlags.ARBMultiTextureExt", "0");
        row("UseAlpha 2 is true", r + "TexFlags.UseAlpha=2\r\n", "UseAlpha", "[x]", "Render_OpenGL",
            "TexFlags.UseAlpha", "1");
        row("UseDither word true", r + "TexFlags.UseDither=true\r\n", "UseDither", "[ ]", "Render_OpenGL",
            "TexFlags.UseDither", "0");
        // A box greyed by the forbid switch still writes the value it was loaded with.
        row("extensions forbidden, DepthClampNV 0",
            r + "TexFlags.DisableAPIExtensions=1\r\nTexFlags.DepthClampNV=0\r\n", "DepthClampNV", "[ ] greyed",
            "Render_OpenGL", "TexFlags.DepthClampNV", "0");
        row("extensions forbidden, the switch itself", r + "TexFlags.DisableAPIExtensions=1\r\n",
            "DisableAPIExtensions", "[x]", "Render_OpenGL", "TexFlags.DisableAPIExtensions", "1");
    }

    void bindings()
    {
        QFETCH(QByteArray, sections);
        QFETCH(QString, name);
        QFETCH(QString, state);
        QFETCH(QByteArray, section);
        QFETCH(QByteArray, key);
        QFETCH(QString, written);

        open(sections);
        QCOMPARE(shown(name), state);
        // The save happens before writtenFor, so an unedited save must leave conf.ini byte for
        // byte as loaded; writtenFor then writes into a separate scratch file.
        const QByteArray before = readFile(confPath());
        control<QPushButton>("SAVEBtn")->click();
        QVERIFY(!Dialogs::errorShown());
        QCOMPARE(readFile(confPath()), before);  // nothing changed, nothing written
        QCOMPARE(writtenFor(name), written);
    }

    // The player's own size is one more item, in its place by size; picking
    // another item writes that one, and the own size stays on offer.
    void ownScreenSizeIsOneMoreItem()
    {
        open("[window]\r\nwidth=1680\r\nheight=1050\r\n");
        auto *width = control<QComboBox>("width");
        const int own = width->findText(QStringLiteral("1680"));
        // own > 0 keeps own - 1 a valid index.
        QVERIFY(own > 0);
        QCOMPARE(width->currentIndex(), own);
        QCOMPARE(width->itemText(own - 1), QStringLiteral("1600"));
        QCOMPARE(width->itemText(own + 1), QStringLiteral("1920"));
        QCOMPARE(control<QComboBox>("height")->currentText(), QStringLiteral("1050"));
        // The count is taken before the pick, so the own size must still be offered after the
        // save.
        const int count = width->count();
        // Index 0 is the smallest width, 640; the height stays the file's 1050.
        width->setCurrentIndex(0);
        control<QPushButton>("SAVEBtn")->click();
        QVERIFY(!Dialogs::errorShown());
        const QByteArray text = readFile(confPath());
        QCOMPARE(valuesOf(text, "window", "width"), QStringLiteral("640"));
        QCOMPARE(valuesOf(text, "window", "height"), QStringLiteral("1050"));
        QCOMPARE(width->count(), count);
    }

    // The game's sizes, today's screens and this computer's own, each once,
    // in ascending order; a widescreen size in the file is picked from the
    // list, and with no key the lists show 1280 by 1024.
    void screenSizesInAscendingOrder_data()
    {
        QTest::addColumn<QByteArray>("conf");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::newRow("2560x1440") << QByteArray("[window]\r\nwidth=2560\r\nheight=1440\r\n") << "2560" << "1440";
        QTest::newRow("no keys") << QByteArray("[window]\r\n") << "1280" << "1024";
    }

    void screenSizesInAscendingOrder()
    {
        QFETCH(QByteArray, conf);
        open(conf);
        const QScreen *screen = QGuiApplication::primaryScreen();
        // Device pixels: a 1280x720 screen at ratio 1.5 gives 1920x1080, which is already listed,
        // so nothing is added.
        const QSize own = screen->size() * screen->devicePixelRatio();
        // The expected list gains the screen's own size if it is absent, then is sorted by number;
        // a string sort would put "1024" before "640".
        const auto expected = [](QStringList items, int ownSize) {
            if (!items.contains(QString::number(ownSize)))
                items << QString::number(ownSize);
            std::sort(items.begin(), items.end(), [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
            return items;
        };
        QCOMPARE(itemsOf(control<QComboBox>("width")),
                 expected({"640", "800", "1024", "1152", "1280", "1366", "1600", "1920", "2560", "3440", "3840"},
                          own.width()));
        QCOMPARE(itemsOf(control<QComboBox>("height")),
                 expected({"480", "600", "720", "768", "800", "864", "900", "960", "1024", "1080", "1200", "1440",
                           "2160"},
                          own.height()));
        // QTEST compares against the data column of the same name.
        QTEST(control<QComboBox>("width")->currentText(), "width");
        QTEST(control<QComboBox>("height")->currentText(), "height");
        // The hints name what the lists offer.
        for (const char *name : {"width", "height"}) {
            const QComboBox *list = control<QComboBox>(name);
            for (int i = 0; i < list->count(); ++i)
                QVERIFY2(list->toolTip().contains(list->itemText(i)), name);
            // The hints for these sizes never carry that warning phrase.
            QVERIFY(!list->toolTip().contains(QStringLiteral("не запустится")));
        }
    }

    // A width and a height that form no common screen size get a note
    // beside the lists; nothing is refused, the save writes them.
    void unusualScreenSizeNote_data()
    {
        QTest::addColumn<QByteArray>("conf");
        QTest::addColumn<int>("widthIndexDelta");  // then the player picks the next width
        QTest::addColumn<bool>("noted");
        QTest::newRow("1920x1080") << QByteArray("width=1920\r\nheight=1080\r\n") << 0 << false;
        QTest::newRow("2560x1440") << QByteArray("width=2560\r\nheight=1440\r\n") << 0 << false;
        QTest::newRow("1680x1050 from the file") << QByteArray("width=1680\r\nheight=1050\r\n") << 0 << false;
        QTest::newRow("640x1200") << QByteArray("width=640\r\nheight=1200\r\n") << 0 << true;
        QTest::newRow("1920x1024") << QByteArray("width=1920\r\nheight=1024\r\n") << 0 << true;
        // Moving one item back from 1920 makes the pair 1600x1080, which is noted.
        QTest::newRow("1920x1080, then 1600 picked") << QByteArray("width=1920\r\nheight=1080\r\n") << -1 << true;
    }

    void unusualScreenSizeNote()
    {
        QFETCH(QByteArray, conf);
        QFETCH(int, widthIndexDelta);
        open("[window]\r\n" + conf);
        auto *width = control<QComboBox>("width");
        if (widthIndexDelta)
            width->setCurrentIndex(width->currentIndex() + widthIndexDelta);
        const QLabel *note = control<QLabel>("ScreenSizeNote");
        // isVisibleTo the window is used because the window is hidden, and a plain isVisible()
        // would be false for every row.
        QTEST(note->isVisibleTo(note->window()), "noted");
        if (note->isVisibleTo(note->window())) {
            // The hint names the pair as shown, for example "1600x1080".
            QVERIFY(note->toolTip().contains(QStringLiteral("%1x%2").arg(width->currentText(),
                                                                         control<QComboBox>("height")->currentText())));
            QVERIFY(note->geometry().right() < note->parentWidget()->width());
            // Whole in the window's own font.
            QVERIFY(QFontMetrics(FontPin::layoutFont()).horizontalAdvance(note->text()) <= note->width());
        }
        control<QPushButton>("SAVEBtn")->click();
        QVERIFY(!Dialogs::errorShown());
        // The note refuses nothing: the width as shown is written either way.
        QCOMPARE(valuesOf(readFile(confPath()), "window", "width"), width->currentText());
    }

    void interlockFollowsTheLoad()
    {
        open("[Render_OpenGL]\r\nTexFlags.DisableAPIExtensions=1\r\nTexFlags.DepthClampNV=0\r\nHardwareShaders=1\r\n");
        // The forbid switch greys exactly the sixteen extension boxes and no others.
        QCOMPARE(greyedBoxes(), extensionBoxes());
        // Greyed boxes were still set from the file.
        QVERIFY(!control<QCheckBox>("DepthClampNV")->isChecked());
        QVERIFY(control<QCheckBox>("HardwareShaders")->isChecked());

        // A fresh open with the switch at 0 greys none of them.
        open("[Render_OpenGL]\r\nTexFlags.DisableAPIExtensions=0\r\n");
        QCOMPARE(greyedBoxes(), QStringList());
    }

    void interlockFollowsTheUser()
    {
        open("[Render_OpenGL]\r\nTexFlags.UsePaletteExt=0\r\n");
        form->show();
        auto *forbid = control<QCheckBox>("DisableAPIExtensions");
        // The tick marks are kept, so the end can show that setting and clearing the forbid switch
        // changed no tick.
        const QMap<QString, bool> before = checkMarks();

        // The space bar toggles a box as a click does.
        QTest::keyClick(forbid, Qt::Key_Space);
        QCOMPARE(greyedBoxes(), extensionBoxes());
        // A greyed box cannot be toggled.
        const bool clamp = control<QCheckBox>("DepthClampNV")->isChecked();
        QTest::keyClick(control("DepthClampNV"), Qt::Key_Space);
        QCOMPARE(control<QCheckBox>("DepthClampNV")->isChecked(), clamp);

        QTest::keyClick(forbid, Qt::Key_Space);
        QCOMPARE(greyedBoxes(), QStringList());
        QCOMPARE(checkMarks(), before);
    }

    // Keys the file lacks are added only when the player sets them, in the
    // one order of each section whatever the order of setting, right under
    // its header (a missing section at the end).
    void missingKeysGoInTheOneOrder()
    {
        open("[Render_OpenGL]\r\n");
        // The [window] settings are made in the order Use3Renders, FullScreen, width, and the
        // [Render_OpenGL] ones in the order Sky, UseDither, TexQual. The save still writes them in
        // each section's own order: width, FullScreen, Use3Renders and TexQual, UseDither, Sky.
        control<QCheckBox>("Use3Renders")->click();
        control<QCheckBox>("FullScreen")->click();
        control<QComboBox>("width")->setCurrentIndex(0);
        // Item 1 of Sky is saved as Sky=2.
        control<QComboBox>("Sky")->setCurrentIndex(1);
        control<QCheckBox>("UseDither")->click();
        control<QComboBox>("TexQual")->setCurrentIndex(0);
        control<QPushButton>("SAVEBtn")->click();
        const QByteArray text = readFile(confPath());

        QCOMPARE(sectionLines(text, "window"), (QList<QByteArray>{"width=640", "FullScreen=1", "Use3Renders=1"}));
        QCOMPARE(sectionLines(text, "Render_OpenGL"),
                 (QList<QByteArray>{"TexQual=0", "TexFlags.UseDither=1", "Sky=2"}));
        // The missing [window] section is appended after the existing [Render_OpenGL].
        QVERIFY(text.indexOf("[window]") > text.indexOf("[Render_OpenGL]"));
    }

    void answeringNoWritesNothing()
    {
        // A lower-case key and an unoffered Water value, so the file differs from what a save
        // would write.
        open("[window]\r\nfullscreen=1\r\n[Render_OpenGL]\r\nWater=7\r\n");
        const QByteArray before = readFile(confPath());
        const int listed = form->listing()->count();
        control<QCheckBox>("FullScreen")->setChecked(false);

        QString asked;
        // The timer fires inside the question's modal loop and records its title, text, buttons
        // and icon before answering No. With no modal box, asked stays empty and the comparison
        // fails.
        QTimer::singleShot(0, [&asked] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            asked = box->windowTitle() + " | " + box->text() + " | "
                + QString::number(int(box->standardButtons())) + " | " + QString::number(int(box->icon()));
            box->button(QMessageBox::No)->click();
        });
        // Automation is off so the real question is shown, and it is restored at once for the
        // tests that follow.
        Dialogs::setAutomation(false);
        control<QPushButton>("SAVEBtn")->click();
        Dialogs::setAutomation(true);

        QCOMPARE(asked, QStringLiteral("Halvane | Вы хотите сохранить изменения? | %1 | %2")
                            .arg(int(QMessageBox::Yes | QMessageBox::No))
                            .arg(int(QMessageBox::NoIcon)));
        // Answering No leaves both the file and the listing's entry count as they were.
        QCOMPARE(readFile(confPath()), before);
        QCOMPARE(form->listing()->count(), listed);
    }
};

QTEST_MAIN(VideoPagesTest)
#include "video_pages_test.moc"
