/*
 * Creates each control as a child of the sheet, gives it its objectName, place and hint, and
 * returns it for any further set-up. text() and texts() turn the tables' UTF-8 source strings into
 * the window's language through the builder's context. The describe overloads hand the catalogue
 * the same captions, hints, items and places without making widgets, so they also work on a
 * builder with no sheet. tabOrder finds controls by the objectNames given here, so it must run
 * after they are made.
 */
#include "pages/PageBuilder.h"

#include "controls/FileTextValidator.h"
#include "controls/ReadableColour.h"

#include "pages/CaptionFitter.h"
#include "settings/SettingCatalogue.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

namespace {
// Used when a place's height is 0 or less.
constexpr int kListHeight = 21;
constexpr int kEditHeight = 21;
} // namespace

QString PageBuilder::text(const char *source) const
{
    // Without a context the text is only decoded from UTF-8. QCoreApplication::translate returns
    // the source itself when no translation is found, which is how key names used as hints come
    // back unchanged.
    return context_ ? QCoreApplication::translate(context_, source) : QString::fromUtf8(source);
}

QCheckBox *PageBuilder::check(const char *name, const QString &caption, const QRect &place, const QString &hint)
{
    // The sheet is the parent, so the box is deleted with the sheet.
    auto *box = new QCheckBox(caption, sheet_);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(place);
    box->setToolTip(hint);
    CaptionFitter::fitWhenShown(box, caption, place.width());
    return box;
}

void PageBuilder::checkColumn(const CheckBoxDef *first, const CheckBoxDef *last, int x, int width)
{
    // Example: an entry with y 32, at x 8 and width 569, gets the rectangle (8, 32, 569, 17).
    for (const CheckBoxDef *c = first; c != last; ++c)
        check(c->name, text(c->caption), QRect(x, c->y, width, 17), text(c->hint));
}

QStringList PageBuilder::texts(const QStringList &sources) const
{
    QStringList shown;
    shown.reserve(sources.size());
    for (const QString &source : sources)
        shown << text(source.toUtf8().constData());
    return shown;
}

DropDownList *PageBuilder::captionedList(const ListDef &l)
{
    label(text(l.caption), l.captionAt.x(), l.captionAt.y());
    // The items go through texts() but get no item data; tableList is the variant that keeps each
    // source text.
    return list(l.name, texts(l.items), l.formDefault, l.place, text(l.hint), l.visibleRows);
}

void PageBuilder::describe(SettingCatalogue &catalogue, const CheckBoxDef *first, const CheckBoxDef *last,
                           int x) const
{
    // x comes apart from the entries and must be the x checkColumn was given, or the catalogue's
    // places differ from the page's.
    for (const CheckBoxDef *c = first; c != last; ++c)
        catalogue.add(c->name, text(c->caption), text(c->hint), QPoint(x, c->y));
}

void PageBuilder::describe(SettingCatalogue &catalogue, const ListDef &l) const
{
    catalogue.add(l.name, text(l.caption), text(l.hint), l.place.topLeft(), texts(l.items));
}

DropDownList *PageBuilder::list(const char *name, const QStringList &items, int formDefault, const QRect &place,
                             const QString &hint, int visibleRows)
{
    auto *box = new DropDownList(sheet_);
    box->setObjectName(QLatin1String(name));
    box->addItems(items);
    // Example: 10 items with visibleRows 4 drop down 4 rows and scroll; with visibleRows 0 all 10
    // rows drop down and the popup does not scroll.
    box->setMaxVisibleItems(visibleRows > 0 ? visibleRows : int(items.size()));
    // A list that shows fewer rows than it has items scrolls in its popup.
    box->setScrollingPopup(visibleRows > 0 && visibleRows < items.size());
    // Set after addItems, so the index is among the items.
    box->setCurrentIndex(formDefault);
    // A height of 0 takes kListHeight, 21 pixels.
    box->setGeometry(place.x(), place.y(), place.width(), place.height() > 0 ? place.height() : kListHeight);
    box->setToolTip(hint);
    return box;
}

DropDownList *PageBuilder::tableList(const char *name, const QStringList &sources, int formDefault,
                                     const QRect &place, const QString &hint, int visibleRows)
{
    DropDownList *box = list(name, texts(sources), formDefault, place, hint, visibleRows);
    // setItemData with no role stores under Qt::UserRole, so item i keeps sources[i] untranslated
    // beside its shown text.
    for (int i = 0; i < sources.size(); ++i)
        box->setItemData(i, sources[i]);
    return box;
}

QSlider *PageBuilder::bar(const char *name, int min, int max, int position, const QRect &place, const QString &hint)
{
    auto *bar = new QSlider(Qt::Horizontal, sheet_);
    bar->setObjectName(QLatin1String(name));
    bar->setRange(min, max);
    bar->setTickPosition(QSlider::TicksBelow);
    bar->setTickInterval(1);
    // The range is set first, so the position is not clamped to QSlider's default range of 0 to
    // 99.
    bar->setValue(position);
    bar->setGeometry(place);
    bar->setToolTip(hint);
    return bar;
}

QLineEdit *PageBuilder::edit(const char *name, const QString &text, const QRect &place, const QString &hint)
{
    auto *box = new QLineEdit(text, sheet_);
    box->setObjectName(QLatin1String(name));
    // Its text goes into a line of conf.ini as it is.
    box->setValidator(new FileTextValidator(box));
    box->setGeometry(place.x(), place.y(), place.width(), place.height() > 0 ? place.height() : kEditHeight);
    box->setToolTip(hint);
    return box;
}

QLabel *PageBuilder::label(const QString &text, int x, int y, const char *name, int maxWidth)
{
    auto *label = new QLabel(text, sheet_);
    if (name)
        label->setObjectName(QLatin1String(name));
    label->move(x, y);
    CaptionFitter::fitWhenShown(label, text, maxWidth, true);
    return label;
}

QLabel *PageBuilder::measuredLabel(const QString &text, int x, int y)
{
    auto *label = new QLabel(text, sheet_);
    label->move(x, y);
    // Sized now, not when first shown, so the caller can read its geometry right after.
    label->adjustSize();
    return label;
}

QLabel *PageBuilder::centredLabel(const QString &text, int x, int y, int width)
{
    QLabel *label = measuredLabel(text, x, y);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Keeps the measured height but widens the label to `width`, so the centred text spans that
    // width.
    label->setGeometry(x, y, width, label->height());
    return label;
}

void PageBuilder::tabOrder(std::initializer_list<const char *> names) const
{
    tabOrder(names.begin(), names.end());
}

void PageBuilder::tabOrder(const char *const *first, const char *const *last) const
{
    QWidget *previous = nullptr;
    // Each control is chained to the one before: names A, B, C give setTabOrder(A, B) and then
    // setTabOrder(B, C).
    for (const char *const *n = first; n != last; ++n) {
        const char *name = *n;
        QWidget *next = sheet_->findChild<QWidget *>(QLatin1String(name));
        if (!next)
            qFatal("tab order names %s, which is not on the page", name);
        if (previous)
            QWidget::setTabOrder(previous, next);
        previous = next;
    }
}

void PageBuilder::makeBold(QWidget *control, const QColor &colour)
{
    QFont font = control->font();
    font.setBold(true);
    control->setFont(font);
    // The default QColor is invalid, so a call without a colour only makes the font bold.
    if (colour.isValid()) {
        QPalette palette = control->palette();
        // Red on a dark desktop's grey is barely readable: the shade keeps its contrast.
        const QColor readable = ReadableColour::on(colour, palette.color(QPalette::Window));
        palette.setColor(QPalette::WindowText, readable);
        // Both roles take the colour, so the text shows it whichever of the two the control's
        // style draws with.
        palette.setColor(QPalette::ButtonText, readable);
        control->setPalette(palette);
    }
}
