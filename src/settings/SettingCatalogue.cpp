/*
 * Records settings as catalogue entries stamped with the current page and frame, keeps each page's
 * Tab order, and finds entries by control name; setPage and setFrame take effect only for later
 * add calls.
 */
#include "settings/SettingCatalogue.h"

void SettingCatalogue::add(const char *name, const QString &caption, const QString &hint, const QPoint &place,
                           const QStringList &items)
{
    QStringList parts;
    // A blank frame adds no line: frame "Sound" with items "Off","On" gives context
    // "Sound\nOff\nOn".
    if (!frame_.trimmed().isEmpty())
        parts << frame_.trimmed();
    parts << items;
    entries_.push_back(CatalogueEntry{QString::fromLatin1(name), page_, caption, hint,
                                      parts.join(QLatin1Char('\n')), items, QString(), place});
}

void SettingCatalogue::setTitle(const char *name, const QString &title)
{
    for (CatalogueEntry &e : entries_)
        if (e.name == QLatin1String(name))
            e.title = title;
}

void SettingCatalogue::setTabOrder(const char *const *first, const char *const *last)
{
    // A second call on one page appends to its order rather than replacing it.
    QStringList &order = tabOrders_[page_];
    for (const char *const *name = first; name != last; ++name)
        order << QString::fromLatin1(*name);
}

QStringList SettingCatalogue::tabOrder(int page) const
{
    const auto it = tabOrders_.find(page);
    return it == tabOrders_.end() ? QStringList() : it->second;
}

const CatalogueEntry *SettingCatalogue::find(const QString &name) const
{
    for (const CatalogueEntry &e : entries_)
        if (e.name == name)
            return &e;
    return nullptr;
}
