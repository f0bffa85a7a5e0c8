#pragma once
#include "pages/DropDownList.h"
#include "settings/KeyBinding.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <initializer_list>

class QCheckBox;
class SettingCatalogue;
class QLabel;
class QLineEdit;
class QSlider;
class QWidget;

// Places the controls of a settings page at fixed positions, each with its
// objectName, caption or items, hint and form default, so that a page's build
// function reads as one line per control.
class PageBuilder {
public:
    struct CheckBoxDef {
        const char *name;
        const char *caption;  // UTF-8
        int y;
        const char *hint;     // UTF-8
        KeyBinding binding{};  // its key, where the page's section table is made from its tables
    };

    // A list with the caption above or beside it.
    struct ListDef {
        const char *name;
        const char *caption;   // UTF-8
        QPoint captionAt;
        QStringList items;     // UTF-8, each shown in the window's language
        int formDefault;
        QRect place;
        const char *hint;      // UTF-8
        int visibleRows = 0;
        KeyBinding binding{};  // its key, where the page's section table is made from its tables
    };

    // `context` names the page's texts in the translation file: the tables'
    // captions and hints, marked with QT_TRANSLATE_NOOP(context, ...), are
    // shown in the window's language.
    explicit PageBuilder(QWidget *sheet, const char *context = nullptr) : sheet_(sheet), context_(context) { }

    // A table's text (UTF-8) in the window's language; unmarked texts, such
    // as key names, come back as they are.
    QString text(const char *source) const;

    // Check boxes one under the other at x, 17 high, at the rows they give.
    void checkColumn(const CheckBoxDef *first, const CheckBoxDef *last, int x, int width);

    // The caption, then the list (its items' texts only, no data).
    DropDownList *captionedList(const ListDef &l);

    // What the catalogue knows of the controls a table places: the same
    // captions, hints and items as the page shows, where it shows them.
    void describe(SettingCatalogue &catalogue, const CheckBoxDef *first, const CheckBoxDef *last, int x) const;
    void describe(SettingCatalogue &catalogue, const ListDef &l) const;
    // Sources in the window's language.
    QStringList texts(const QStringList &sources) const;

    // A caption too long for the box is narrowed to fit.
    QCheckBox *check(const char *name, const QString &caption, const QRect &place, const QString &hint);
    // A list limited to its items that shows them all when dropped down
    // unless `visibleRows` says otherwise.
    DropDownList *list(const char *name, const QStringList &items, int formDefault, const QRect &place,
                    const QString &hint, int visibleRows = 0);
    // A list of a table's items shown in the window's language; each item's
    // data keeps its source text, the text a list that saves its item's
    // text writes, so the file does not depend on the language.
    DropDownList *tableList(const char *name, const QStringList &sources, int formDefault, const QRect &place,
                            const QString &hint, int visibleRows = 0);
    // Horizontal, one tick per step below the slider; callers change that.
    QSlider *bar(const char *name, int min, int max, int position, const QRect &place, const QString &hint);
    QLineEdit *edit(const char *name, const QString &text, const QRect &place, const QString &hint);
    // Labels stay unnamed unless another part of the program looks them up.
    // A label takes its text's size when it is first shown (measuring text
    // is slow, and most pages start hidden); with maxWidth, the caption is
    // narrowed to fit first (see CaptionFitter).
    QLabel *label(const QString &text, int x, int y, const char *name = nullptr, int maxWidth = 0);
    // A label sized at once, for placing other controls after it.
    QLabel *measuredLabel(const QString &text, int x, int y);
    // A label centred over `width` pixels starting at x.
    QLabel *centredLabel(const QString &text, int x, int y, int width);

    // Focus moves through the named controls in this order.
    void tabOrder(std::initializer_list<const char *> names) const;
    void tabOrder(const char *const *first, const char *const *last) const;

    // Bold caption, optionally in a colour of its own.
    static void makeBold(QWidget *control, const QColor &colour = QColor());

private:
    QWidget *sheet_;
    const char *context_;
};
