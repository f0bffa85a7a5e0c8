#pragma once
#include "settings/BindingRow.h"

#include <string>
#include <vector>

// A section's rows gathered from the tables a page declares its controls in
// (entries with a `name` and a KeyBinding `binding`) and from rows of its
// own (Special ones), in the order they are added: the load's order, unless
// the page states another.
class SectionRows {
public:
    template <class Table> SectionRows &addTable(const Table &table)
    {
        for (const auto &entry : table)
            addRow(entry.binding.rowFor(entry.name));
        return *this;
    }
    SectionRows &addRow(BindingRow row);

    // The rows in the order they were added.
    std::vector<BindingRow> rows() const { return rows_; }
    // The rows in the order of the control names given, which name every
    // row once (a page whose widgets are made in another order than the
    // load reads their keys).
    std::vector<BindingRow> inOrder(const char *const *first, const char *const *last) const;

private:
    std::vector<BindingRow> rows_;
};
