/*
 * Collects a section's BindingRows in insertion order and reorders them by control names on
 * request, stopping the program unless the names cover every row once.
 */
#include "settings/SectionRows.h"

#include <QtGlobal>

#include <algorithm>

SectionRows &SectionRows::addRow(BindingRow row)
{
    rows_.push_back(std::move(row));
    return *this;
}

std::vector<BindingRow> SectionRows::inOrder(const char *const *first, const char *const *last) const
{
    std::vector<BindingRow> ordered;
    // Marks rows already placed, so a name given twice stops the program.
    std::vector<bool> taken(rows_.size());
    for (const char *const *name = first; name != last; ++name) {
        const auto row = std::find_if(rows_.begin(), rows_.end(),
                                      [name](const BindingRow &r) { return r.control == *name; });
        if (row == rows_.end() || taken[size_t(row - rows_.begin())])
            qFatal("the load order names %s, which has no row or was named before", *name);
        taken[size_t(row - rows_.begin())] = true;
        ordered.push_back(*row);
    }
    // A shorter result means some rows went unnamed: 5 rows and 3 names report 2 left out.
    if (ordered.size() != rows_.size())
        qFatal("the load order leaves out %d of the %d rows", int(rows_.size() - ordered.size()),
               int(rows_.size()));
    return ordered;
}
