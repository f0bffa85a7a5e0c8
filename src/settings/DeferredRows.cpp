/*
 * Queues rows a load read before their pages were built, together with the load's IniFile. start
 * begins a load, add queues rows, loadEnded drops the store if none wait, and applyBuilt applies
 * the rows whose controls now exist. Rows point into their tables, which must outlive them.
 */
#include "settings/DeferredRows.h"

#include "core/IniFile.h"

void DeferredRows::start(std::shared_ptr<IniFile> ini)
{
    ini_ = std::move(ini);
    rows_.clear();
}

void DeferredRows::add(const SectionTable &table, const BindingRow &row, RowValue value, bool failed)
{
    rows_.push_back(Row{&table, &row, std::move(value), failed});
}

void DeferredRows::loadEnded()
{
    if (rows_.empty())
        ini_.reset();
}

void DeferredRows::applyBuilt(QWidget *window)
{
    if (rows_.empty())
        return;
    const QHash<QString, QWidget *> controls = controlsByName(window);
    std::vector<Row> ready, waiting;
    for (Row &r : rows_) {
        const BindingContext c{window, *ini_, r.table->section, &controls};
        (rowIsBuilt(*r.row, c) ? ready : waiting).push_back(std::move(r));
    }
    rows_ = std::move(waiting);
    // The local copy keeps the store alive for the ready rows after ini_ lets go.
    const std::shared_ptr<IniFile> ini = ini_;
    if (rows_.empty())
        ini_.reset();  // the file's bytes are held once less
    for (const Row &r : ready) {
        try {
            applyRowValue(*r.row, BindingContext{window, *ini, r.table->section, &controls}, r.value);
        } catch (const std::exception &) {
            if (!r.failed)
                throw;
            // A row that stopped the load fails again here: shown then.
        }
    }
}
