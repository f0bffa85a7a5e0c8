#include "settings/SettingsModel.h"

#include "core/IniFile.h"

#include <QWidget>
#include <algorithm>

namespace {

// Reads of the binding that need no file: checks whether controls exist.
IniFile &noFile()
{
    static IniFile none{std::string(), std::string()};
    return none;
}

// A row's entry alone, as a store: the binding's load functions read it as
// they would read the whole file.
std::string entryText(const std::string &section, const std::string &key, const std::string &value)
{
    return "[" + section + "]\r\n" + key + "=" + value + "\r\n";
}

// Rows without a key (labels that follow a bar) hold no entry.
std::optional<std::string> entryOf(IniFile &ini, const std::string &section, const std::string &key)
{
    return key.empty() ? std::nullopt : ini.readEntry(section, key);
}

} // namespace

SettingsModel::SettingsModel(const std::vector<const SectionTable *> &tables)
{
    for (const SectionTable *table : tables) {
        for (const BindingRow &row : table->rows) {
            Row r;
            r.table = table;
            r.row = &row;
            byControl_.insert(QString::fromStdString(row.control), rows_.size());
            rows_.push_back(std::move(r));
        }
    }
}

QString SettingsModel::unsetHint()
{
    return tr("В \"Conf.ini\" этот параметр не задан: игра берёт своё значение по умолчанию. "
              "Он будет записан, только если его изменить.");
}

void SettingsModel::startLoad()
{
    for (Row &r : rows_) {
        r.reached = false;
        r.bound = false;
        r.fileText.reset();
    }
}

void SettingsModel::loadSection(const SectionTable &table, IniFile &ini)
{
    for (Row &r : rows_) {
        if (r.table != &table)
            continue;
        r.fileText = entryOf(ini, table.section, r.row->keyRead);
        r.reached = true;
    }
}

BindingContext SettingsModel::context(QWidget *window, IniFile &ini, const Row &row,
                                      const QHash<QString, QWidget *> &controls) const
{
    return BindingContext{window, ini, row.table->section, &controls};
}

void SettingsModel::apply(Row &row, const BindingContext &c)
{
    if (!row.reached)
        return;  // the load stopped before it: the controls stay as they are
    const BindingRow &r = *row.row;
    const bool keyed = !r.keyRead.empty();
    // A key the file lacks shows the form default (the game uses its own);
    // a missing key is what an unticked presence box means.
    if (keyed && !row.fileText && r.kind != BindingKind::Presence) {
        if (controlStates(r, c) != row.formDefault)
            setControlStates(r, c, row.formDefault);
        return;
    }
    IniFile entry(std::string(), row.fileText ? entryText(c.section, r.keyRead, *row.fileText) : std::string());
    const BindingContext own{c.window, entry, c.section, c.byName};
    applyRowValue(r, own, readRowValue(r, entry, c.section));
}

void SettingsModel::showHint(Row &row, const BindingContext &c)
{
    const BindingRow &r = *row.row;
    if (r.keyRead.empty() || r.kind == BindingKind::Presence)
        return;
    QWidget *control = c.control<QWidget>(r.control);
    const bool unset = row.reached && !row.fileText;
    const QString note = unsetHint();
    QString hint = control->toolTip();
    if (hint.endsWith(note))
        hint.chop(note.size() + (hint.size() > note.size() ? 1 : 0));
    if (unset)
        hint = hint.isEmpty() ? note : hint + QLatin1Char('\n') + note;
    if (hint != control->toolTip())
        control->setToolTip(hint);
}

int SettingsModel::bind(QWidget *window)
{
    const QHash<QString, QWidget *> controls = controlsByName(window);
    int count = 0;
    for (Row &row : rows_) {
        if (row.bound)
            continue;
        const BindingContext c = context(window, noFile(), row, controls);
        if (!rowIsBuilt(*row.row, c))
            continue;
        if (row.formDefault.isEmpty())
            row.formDefault = controlStates(*row.row, c);
        apply(row, c);
        row.boundState = controlStates(*row.row, c);
        row.bound = true;
        showHint(row, c);
        ++count;
    }
    return count;
}

bool SettingsModel::isChanged(const Row &row, QWidget *window, const QHash<QString, QWidget *> *controls) const
{
    if (!row.bound)
        return false;
    const BindingContext c{window, noFile(), row.table->section, controls};
    return controlStates(*row.row, c) != row.boundState;
}

bool SettingsModel::isChanged(const Row &row, QWidget *window) const
{
    return isChanged(row, window, nullptr);
}

bool SettingsModel::anyChanged(QWidget *window) const
{
    return !changedRows(window).empty();
}

std::vector<const SettingsModel::Row *> SettingsModel::changedRows(QWidget *window) const
{
    const QHash<QString, QWidget *> controls = controlsByName(window);
    std::vector<const Row *> changed;
    for (const Row &r : rows_)
        if (isChanged(r, window, &controls))
            changed.push_back(&r);
    return changed;
}

void SettingsModel::save(const SectionTable &table, QWidget *window, IniFile &ini,
                         std::vector<const Row *> &written, const RowFilter &skip) const
{
    std::vector<const Row *> order;
    const QHash<QString, QWidget *> controls = controlsByName(window);
    const auto rowNamed = [&](const std::string &name) -> const Row * {
        for (const Row &r : rows_)
            if (r.table == &table && r.row->control == name)
                return &r;
        qFatal("save order names %s, which has no row", name.c_str());
    };
    if (table.saveOrder.empty()) {
        for (const Row &r : rows_)
            if (r.table == &table)
                order.push_back(&r);
    } else {
        // A row the save order leaves out would never be written: it must
        // list every row once.
        const std::set<std::string> listed(table.saveOrder.begin(), table.saveOrder.end());
        if (listed.size() != table.rows.size() || table.saveOrder.size() != table.rows.size())
            qFatal("the save order of [%s] does not list every row once", table.section.c_str());
        for (const std::string &name : table.saveOrder)
            order.push_back(rowNamed(name));
    }
    for (const Row *r : order) {
        if (!isChanged(*r, window, &controls) || (skip && skip(*r)))
            continue;
        writeRow(*r->row, context(window, ini, *r, controls));
        written.push_back(r);
    }
}

void SettingsModel::saved(IniFile &now, QWidget *window, const std::set<const Row *> &written,
                          const std::set<const Row *> &takenFromFile)
{
    const QHash<QString, QWidget *> controls = controlsByName(window);
    std::vector<bool> changed;
    for (const Row &r : rows_)
        changed.push_back(isChanged(r, window, &controls));
    for (size_t i = 0; i < rows_.size(); ++i) {
        Row &row = rows_[i];
        const std::optional<std::string> before = row.fileText;
        if (row.reached || written.count(&row))
            row.fileText = entryOf(now, row.table->section, row.row->keyRead);
        if (!row.bound)
            continue;
        const BindingContext c = context(window, noFile(), row, controls);
        if (takenFromFile.count(&row) || (!changed[i] && row.fileText != before)) {
            row.reached = true;
            apply(row, c);
        } else if (!written.count(&row)) {
            continue;  // still the player's, or as it was
        }
        row.reached = true;
        row.boundState = controlStates(*row.row, c);
        showHint(row, c);
    }
}

const SettingsModel::Row *SettingsModel::rowOf(const QString &control) const
{
    auto it = byControl_.constFind(control);
    return it == byControl_.constEnd() ? nullptr : &rows_[*it];
}
