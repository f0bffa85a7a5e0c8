// The window on a desktop that has a say: a platform theme with a font of
// its own (qt6ct with a 10-point serif font, when installed), a dark palette,
// Qt's Russian texts. The window keeps its layout's font, stays readable,
// and its lists show every item.
#include "TestSupport.h"
#include "look/FontPin.h"
#include "controller/PageControl.h"
#include "look/QtTranslation.h"
#include "app/MainWindow.h"
#include "controls/NumberEdit.h"
#include "controls/ReadableColour.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

// The theme's font in the qt6ct configuration the test writes.
const char *const kThemeFont = "DejaVu Serif,10,-1,5,400,0,0,0,0,0,0,0,0,0,0,1";

// The font the application had right after it was made: the theme's, when
// a theme set one.
QFont g_startFont;

double luminance(const QColor &c)
{
    return 0.299 * c.redF() + 0.587 * c.greenF() + 0.114 * c.blueF();
}

QPalette darkPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x30, 0x2f, 0x2e));
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Base, QColor(0x22, 0x20, 0x20));
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::Button, QColor(0x42, 0x42, 0x45));
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(0x3f, 0x3f, 0x36));
    p.setColor(QPalette::ToolTipText, Qt::white);
    p.setColor(QPalette::Highlight, QColor(0x12, 0x60, 0x8a));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    return p;
}

} // namespace

class DesktopLookTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> form_;

    void openForm()
    {
        const QString game = TestSupport::copyExampleGame();
        form_ = TestSupport::openWindow(game, TestSupport::WindowOptions().pagesWhenShown());
        // Every page, so that pages built on first opening are there too.
        for (int i = 0; i < form_->pageControl()->count(); ++i)
            form_->pageControl()->setCurrentIndex(i);
        form_->pageControl()->setCurrentIndex(0);
        QTest::qWait(50);  // a theme applies its settings once the event loop runs
    }

    void checkLayoutFont()
    {
        QCOMPARE(QApplication::font(), FontPin::layoutFont());
        for (const char *name : {"FullScreen", "SAVEBtn", "Label53", "Water"}) {
            auto *w = form_->findChild<QWidget *>(QLatin1String(name));
            QVERIFY2(w, name);
            QCOMPARE(QFontInfo(w->font()).pixelSize(), 11);
            QCOMPARE(w->font().family(), QStringLiteral("DejaVu Sans"));
        }
    }

private slots:
    void cleanup() { form_.reset(); }

    void theThemesFontIsSetAside()
    {
        if (qgetenv("QT_QPA_PLATFORMTHEME") != "qt6ct" || g_startFont.pointSize() != 10)
            QSKIP("qt6ct is not installed: no theme to set a font");
        QCOMPARE(g_startFont.family(), QStringLiteral("DejaVu Serif"));  // the theme did set its font
        openForm();
        checkLayoutFont();
    }

    void laterFontChangesAreSetBack_data()
    {
        QTest::addColumn<QFont>("font");
        QTest::newRow("10-point serif") << QFont(QStringLiteral("DejaVu Serif"), 10);
        QFont big(QStringLiteral("DejaVu Sans"));
        big.setPixelSize(16);
        big.setBold(true);
        QTest::newRow("16-pixel bold") << big;
    }

    void laterFontChangesAreSetBack()
    {
        QFETCH(QFont, font);
        openForm();
        // What a theme does when its settings change while the program runs.
        QApplication::setFont(font);
        checkLayoutFont();
        QGuiApplication::setFont(font);
        checkLayoutFont();
    }

    void qtsOwnButtonsSpeakRussianAndOkStays()
    {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Halvane"), QStringLiteral("Вы хотите сохранить изменения?"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok);
        const auto shown = [&box](QMessageBox::StandardButton b) { return box.button(b)->text().remove('&'); };
        if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_ru.qm"))
            QSKIP("qt6-translations-l10n is not installed");
        QCOMPARE(shown(QMessageBox::Yes), QStringLiteral("Да"));
        QCOMPARE(shown(QMessageBox::No), QStringLiteral("Нет"));
        QCOMPARE(shown(QMessageBox::Ok), QStringLiteral("OK"));
        QCOMPARE(box.text(), QStringLiteral("Вы хотите сохранить изменения?"));
    }

    // Under a dark palette every text keeps a clear contrast with what is
    // behind it, the coloured number boxes too, enabled or not.
    void darkPaletteStaysReadable()
    {
        const QPalette before = QApplication::palette();
        QApplication::setPalette(darkPalette());
        openForm();

        auto *frame = form_->findChild<QCheckBox *>(QStringLiteral("DisableAPIExtensions"))->parentWidget();
        QVERIFY(qobject_cast<QGroupBox *>(frame));
        const QColor behind = frame->palette().color(frame->backgroundRole());
        auto *box = form_->findChild<QCheckBox *>(QStringLiteral("UseDither"));
        QVERIFY(box);
        QVERIFY2(std::abs(luminance(box->palette().color(QPalette::WindowText)) - luminance(behind)) > 0.4,
                 qPrintable(behind.name()));

        for (NumberEdit *number : form_->findChildren<NumberEdit *>()) {
            for (bool enabled : {true, false}) {
                const QPalette::ColorGroup group = enabled ? QPalette::Active : QPalette::Disabled;
                const QColor base = number->palette().color(group, QPalette::Base);
                const QColor text = number->palette().color(group, QPalette::Text);
                const double gap = std::abs(luminance(text) - luminance(base));
                QVERIFY2(gap > (enabled ? 0.5 : 0.2), qPrintable(QStringLiteral("%1 %2: %3 on %4")
                                                                     .arg(number->objectName())
                                                                     .arg(enabled)
                                                                     .arg(text.name(), base.name())));
            }
        }
        form_.reset();
        QApplication::setPalette(before);
    }

    // Text in a colour of the program's own ("Звук включен." in red, the
    // number boxes) keeps a contrast of 4.5:1
    // with what is behind it, on a light desktop and on a dark one.
    void colouredTextKeepsItsContrast_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light palette") << false;
        QTest::newRow("dark palette") << true;
    }

    void colouredTextKeepsItsContrast()
    {
        QFETCH(bool, dark);
        const QPalette before = QApplication::palette();
        QApplication::setPalette(dark ? darkPalette() : QPalette(Qt::white));
        openForm();
        QStringList failed;
        const auto check = [&](const QString &what, const QColor &text, const QColor &behind) {
            const double ratio = ReadableColour::contrast(text, behind);
            if (ratio < 4.5)
                failed << QStringLiteral("%1: %2 on %3 is %4:1").arg(what, text.name(), behind.name()).arg(ratio);
        };
        auto *sound = form_->findChild<QCheckBox *>(QStringLiteral("SoundUse"));
        QVERIFY(sound);
        check("SoundUse", sound->palette().color(QPalette::WindowText), sound->palette().color(QPalette::Window));
        QVERIFY(sound->palette().color(QPalette::WindowText).red() > sound->palette().color(QPalette::WindowText).green());
        for (NumberEdit *number : form_->findChildren<NumberEdit *>())
            check(number->objectName(), number->palette().color(QPalette::Text), number->palette().color(QPalette::Base));
        QVERIFY2(failed.isEmpty(), qPrintable(failed.join("; ")));
        form_.reset();
        QApplication::setPalette(before);
    }

    // A curve bar's groove fills from the bottom up to the handle: with a
    // high value the filled part is tall, with a low one short.
    void curveBarsFillFromTheBottom()
    {
        openForm();
        form_->pageControl()->setCurrentIndex(6);
        auto *bar = form_->findChild<QSlider *>(QStringLiteral("XX5"));
        QVERIFY(bar);
        QVERIFY(bar->isEnabled());
        const QColor fill = bar->palette().color(QPalette::Highlight);
        const auto filledNear = [&](int value, double at) {
            bar->setValue(bar->maximum() - value);  // positions count from the top
            const QImage image = bar->grab().toImage();
            const int x = image.width() / 2;
            const QColor c = image.pixelColor(x, int(image.height() * at));
            const auto d = [](const QColor &a, const QColor &b) {
                return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
            };
            return d(c, fill) < 120;
        };
        QVERIFY(filledNear(90, 0.85));    // high value: filled near the bottom
        QVERIFY(!filledNear(90, 0.03));   // ... not above the handle
        QVERIFY(filledNear(20, 0.95));    // low value: filled at the very bottom
        QVERIFY(!filledNear(20, 0.5));    // ... and not half-way up
    }

    // Every drop-down list opens on all its items or with a scroll bar, and
    // no item is wider than the list that shows it.
    void dropDownListsShowEveryItemWhole()
    {
        openForm();
        for (int page = 0; page < form_->pageControl()->count(); ++page) {
            form_->pageControl()->setCurrentIndex(page);
            QWidget *sheet = form_->pageControl()->widget(page);
            for (QComboBox *list : sheet->findChildren<QComboBox *>()) {
                if (!list->isVisible() || list->count() == 0)
                    continue;
                const QString name = list->objectName();
                QTest::mouseClick(list, Qt::LeftButton);  // as a player opens it
                QAbstractItemView *view = list->view();
                QTRY_VERIFY2(view->isVisible(), qPrintable(name));
                // Rows that do not fit make the view scroll: then its scroll bar shows.
                const QScrollBar *scroll = view->verticalScrollBar();
                QVERIFY2(scroll->maximum() == 0 || scroll->isVisible(),
                         qPrintable(QStringLiteral("%1 hides rows of its %2 and shows no scroll bar")
                                        .arg(name)
                                        .arg(list->count())));
                // The item views leave a few pixels either side of the text.
                for (int i = 0; i < list->count(); ++i) {
                    const int needed = view->fontMetrics().horizontalAdvance(list->itemText(i)) + 8;
                    QVERIFY2(needed <= view->viewport()->width(),
                             qPrintable(QStringLiteral("%1: \"%2\" needs %3 of %4 pixels")
                                            .arg(name, list->itemText(i))
                                            .arg(needed)
                                            .arg(view->viewport()->width())));
                }
                list->hidePopup();
            }
        }
    }
};

int main(int argc, char **argv)
{
    // A qt6ct configuration of the test's own, with a 10-point serif font.
    QTemporaryDir config;
    QDir(config.path()).mkpath(QStringLiteral("qt6ct"));
    QFile conf(config.path() + "/qt6ct/qt6ct.conf");
    if (conf.open(QIODevice::WriteOnly))
        conf.write(QByteArray("[Appearance]\nstyle=Fusion\ncustom_palette=false\n[Fonts]\ngeneral=\"") + kThemeFont
                   + "\"\nfixed=\"" + kThemeFont + "\"\n");
    conf.close();
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORMTHEME", "qt6ct");

    QApplication app(argc, argv);
    g_startFont = QApplication::font();
    FontPin::install(app);
    installQtTranslation(app);
    DesktopLookTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "desktop_look_test.moc"
