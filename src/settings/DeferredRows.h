#pragma once
#include "settings/BindingRow.h"

#include <memory>
#include <vector>

// The rows a load read while their controls were not built yet (a page is
// built when it is first shown). Their values were read with the rest of the
// load, in its order; they go into the controls when the page is built, as if
// the load had put them there. The store of that load is kept for the rows
// whose load functions read it themselves.
class DeferredRows {
public:
    // A new load: the rows of the last one go.
    void start(std::shared_ptr<IniFile> ini);
    // `failed`: the row stopped the load; building its page runs its load
    // function up to where it fails again, and the row stays unreached.
    void add(const SectionTable &table, const BindingRow &row, RowValue value, bool failed = false);
    // The load ended (finished or stopped): the store is kept only while rows wait.
    void loadEnded();
    // Puts in the rows whose controls now all exist, in the load's order.
    void applyBuilt(QWidget *window);
    bool empty() const { return rows_.empty(); }

private:
    struct Row {
        const SectionTable *table;
        const BindingRow *row;
        RowValue value;
        bool failed;
    };
    std::shared_ptr<IniFile> ini_;
    std::vector<Row> rows_;
};
