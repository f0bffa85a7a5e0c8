// The window in English: every text a player sees is translated, and each
// fits its place in the fixed layout without a narrowed font.
#include "TestSupport.h"
#include "controller/PageControl.h"
#include "app/MainWindow.h"
#include "look/Translation.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTranslator>

namespace {

// Every text of a widget that a player can read.
QStringList shownTexts(const QWidget *w)
{
    // The tool tip and accessible name are read for every widget; an empty one never matches the
    // Cyrillic search.
    QStringList texts{w->toolTip(), w->accessibleName()};
    // Only a top-level window shows its title, so the titles of child widgets are not read.
    if (w->isWindow())
        texts << w->windowTitle();
    if (auto *button = qobject_cast<const QAbstractButton *>(w))
        texts << button->text();
    if (auto *label = qobject_cast<const QLabel *>(w))
        texts << label->text();
    if (auto *group = qobject_cast<const QGroupBox *>(w))
        texts << group->title();
    // Every item is read, not just the current one, because the player sees them all once the list
    // opens.
    if (auto *list = qobject_cast<const QComboBox *>(w))
        for (int i = 0; i < list->count(); ++i)
            texts << list->itemText(i);
    if (auto *list = qobject_cast<const QListWidget *>(w))
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
    return texts;
}

// Gives text like "name (QLabel on parentName)", with an empty parent name for a top-level widget,
// so a failure points to the control.
QString describe(const QWidget *w)
{
    return QStringLiteral("%1 (%2 on %3)")
        .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()),
             w->parentWidget() ? w->parentWidget()->objectName() : QString());
}

// What does not fit: empty when the widget's texts fit its place.
QString misfit(const QWidget *w)
{
    // The width each widget asks for (sizeHint) is compared with the width it was given; the first
    // check that fails is returned as text.
    if (auto *button = qobject_cast<const QAbstractButton *>(w)) {
        // A button without text gives nothing to measure and is skipped.
        if (!button->text().isEmpty() && button->sizeHint().width() > button->width())
            return QStringLiteral("'%1' needs %2 px of %3").arg(button->text()).arg(button->sizeHint().width()).arg(button->width());
    }
    if (auto *label = qobject_cast<const QLabel *>(w)) {
        if (!label->text().isEmpty() && label->sizeHint().width() > label->width())
            return QStringLiteral("'%1' needs %2 px of %3").arg(label->text()).arg(label->sizeHint().width()).arg(label->width());
        // geometry() is in the parent's coordinates. A right edge at or past the parent's width
        // means the label is cut off even when its own width is enough.
        if (!label->text().isEmpty() && label->geometry().right() >= label->parentWidget()->width())
            return QStringLiteral("'%1' runs past its page").arg(label->text());
    }
    if (auto *group = qobject_cast<const QGroupBox *>(w)) {
        // Example: a 190 px title in a 200 px box fails, because 190 + 16 = 206, which is more
        // than 200.
        if (group->fontMetrics().horizontalAdvance(group->title()) + 16 > group->width())
            return QStringLiteral("the title '%1'").arg(group->title());
    }
    if (auto *list = qobject_cast<const QComboBox *>(w)) {
        // initFrom takes the combo's own rect, font and state. The style then gives the edit field
        // without the arrow, which is the room each item's text has.
        QStyleOptionComboBox option;
        option.initFrom(list);
        const int room = list->style()
                             ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list)
                             .width();
        for (int i = 0; i < list->count(); ++i)
            if (list->fontMetrics().horizontalAdvance(list->itemText(i)) > room)
                return QStringLiteral("the item '%1' in %2 px").arg(list->itemText(i)).arg(room);
    }
    return QString();
}

} // namespace

class EnglishWindowTest : public QObject {
    Q_OBJECT

private slots:
    // initTestCase runs once, before the test slots.
    void initTestCase()
    {
        // The program's own font: the layout is measured in it.
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(11);
        // The font is set before any window is built, so every widget inherits it, and both
        // windows below are measured alike.
        QApplication::setFont(font);
    }

    // Before the English texts are installed for good: the fonts of the
    // Russian window are the measure.
    void everyTextFitsItsPlace()
    {
        // No translator is installed yet, so this window is the Russian one. A null pointer means
        // its misfits are not gathered.
        const QList<Font> russianFonts = fontsOnEveryPage(nullptr);
        QTranslator english;
        QVERIFY(english.load(QStringLiteral(":/i18n/halvane_en.qm")));
        // The application keeps only a pointer to the stack object, so the translator is removed
        // before it goes out of scope.
        QCoreApplication::installTranslator(&english);
        QStringList misfits;
        const QList<Font> englishFonts = fontsOnEveryPage(&misfits);
        QCoreApplication::removeTranslator(&english);
        // Fonts are paired by index, which relies on both windows creating the same widgets in the
        // same order; equal sizes are checked first.
        QCOMPARE(englishFonts.size(), russianFonts.size());
        // A caption too long for its box gets a narrowed font: in English
        // that calls for a shorter wording instead.
        for (int i = 0; i < englishFonts.size(); ++i) {
            const QFont &en = englishFonts[i].font, &ru = russianFonts[i].font;
            // An unset stretch reads as AnyStretch, which is 0, and counts as 100. For example,
            // English 0 against Russian 100 is not narrower, but 87 against 100 is flagged.
            const auto stretch = [](const QFont &f) { return f.stretch() == QFont::AnyStretch ? 100 : f.stretch(); };
            if (stretch(en) < stretch(ru) || en.pixelSize() < ru.pixelSize())
                misfits << englishFonts[i].widget + QStringLiteral(": a narrower font than in Russian");
        }
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join('\n')));
    }

    void everyShownTextIsTranslated()
    {
        // Test slots run in declaration order, so this lasting install comes after the fit test
        // has measured the Russian window.
        installTranslation(Language::English);
        const QString game = TestSupport::copyExampleGame();
        auto window = TestSupport::openWindow(game, TestSupport::WindowOptions().hidden());
        MainWindow &form = *window;
        // Any character in the Cyrillic block means the text was left in Russian.
        const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
        QStringList untranslated;
        // Tab captions belong to the page control, not to the pages, so they are read separately.
        for (int i = 0; i < form.pageControl()->count(); ++i)
            if (form.pageControl()->tabText(i).contains(cyrillic))
                untranslated << form.pageControl()->tabText(i);
        QList<QWidget *> widgets = form.findChildren<QWidget *>();
        // findChildren returns descendants only, so the window itself is added for its title.
        widgets << &form;
        for (const QWidget *w : widgets)
            for (const QString &text : shownTexts(w))
                if (text.contains(cyrillic))
                    untranslated << describe(w) + ": " + text;
        // Actions are not widgets, so menu entries are searched separately.
        for (const QAction *action : form.findChildren<QAction *>())
            if (action->text().contains(cyrillic))
                untranslated << QStringLiteral("action: ") + action->text();
        for (const QString &text : form.statusTexts())
            if (text.contains(cyrillic))
                untranslated << text;
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join('\n')));
        // The axis list follows the language too.
        QVERIFY(form.findChild<QListWidget *>("Canal")->item(0)->text().endsWith(" on device 0"));
    }

private:
    struct Font {
        QString widget;
        QFont font;
    };

    // Shows every page of a fresh window and returns the fonts of all its
    // widgets in creation order; with `misfits`, adds what does not fit.
    static QList<Font> fontsOnEveryPage(QStringList *misfits)
    {
        const QString game = TestSupport::copyExampleGame();
        // The window is opened without hidden(), so widgets become visible and laid out, and
        // isVisible and the measured widths are real.
        auto window = TestSupport::openWindow(game);
        MainWindow &form = *window;
        PageControl *pages = form.pageControl();
        for (int i = 0; i < pages->count(); ++i) {
            // The events are processed so that the newly current page is shown and laid out before
            // its widgets are measured.
            pages->setCurrentIndex(i);
            QApplication::processEvents();
            for (const QWidget *w : pages->currentWidget()->findChildren<QWidget *>()) {
                // Hidden widgets are not measured, only the visible ones on the current page.
                const QString what = w->isVisible() ? misfit(w) : QString();
                if (misfits && !what.isEmpty())
                    *misfits << pages->tabText(i) + ": " + describe(w) + ": " + what;
            }
        }
        QList<Font> fonts;
        // After every page has been shown, a second pass collects the fonts of all the window's
        // widgets for the pairing by index.
        for (const QWidget *w : form.findChildren<QWidget *>()) {
            fonts << Font{describe(w), w->font()};
            // Widgets placed directly on the window lie outside every page, so only this pass
            // checks them. misfit is called once to test and once more for its text.
            if (misfits && w->parentWidget() == &form && w->isVisible() && !misfit(w).isEmpty())
                *misfits << describe(w) + ": " + misfit(w);
        }
        return fonts;
    }
};

QTEST_MAIN(EnglishWindowTest)
#include "english_window_test.moc"
