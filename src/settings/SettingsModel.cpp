#include "settings/SettingsModel.h"

#include "core/GameDefaults.h"
#include "core/IniNames.h"
#include "core/IniFile.h"
#include "controls/NumberEdit.h"

#include <QWidget>
#include <algorithm>

namespace {

// Reads of the binding that need no file: checks whether controls exist.
IniFile &noFile()
{
    static IniFile none{IniFile::InMemory{}, std::string()};
    return none;
}

// A row's entry alone, as a store: the binding's load functions read it as
// they would read the whole file.
std::string entryText(const std::string &section, const std::string &key, const std::string &value)
{
    return "[" + section + "]\r\n" + key + "=" + value + "\r\n";
}

// Rows without a key (labels that follow a bar) hold no entry.
SettingsModel::Entry entryOf(IniFile &ini, const std::string &section, const std::string &key)
{
    return key.empty() ? std::nullopt : ini.readEntry(section, key);
}

bool keyed(const BindingRow &r)
{
    return !r.keyRead.empty() && !r.keyWritten.empty();
}

// What a save of the row's controls as they stand writes for its key, over
// the file's entry (a list that shows no item writes nothing: the file's
// entry stays).
SettingsModel::Entry entryWritten(const SettingsModel::Row &row, const BindingContext &c)
{
    const BindingRow &r = *row.row;
    IniFile entry(IniFile::InMemory{}, row.fileText ? entryText(c.section, r.keyRead, *row.fileText) : std::string());
    writeRow(r, BindingContext{c.window, entry, c.section, c.byName});
    return entry.readEntry(c.section, r.keyWritten);
}

BindingContext contextOf(QWidget *window, const SettingsModel::Row &row, const QHash<QString, QWidget *> &controls)
{
    return BindingContext{window, noFile(), row.table->section, &controls};
}

// A number box shows what was typed until it is committed; a value set
// from code that equals the committed one would leave that text in place.
void dropTyping(const BindingRow &r, const BindingContext &c)
{
    QStringList names{QString::fromStdString(r.control)};
    for (const std::string &more : r.moreControls)
        names << QString::fromStdString(more);
    for (const QString &name : names)
        if (auto *box = qobject_cast<NumberEdit *>(c.byName ? c.byName->value(name) : nullptr))
            box->redisplay();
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
            byAnyControl_.insert(QString::fromStdString(row.control), rows_.size());
            for (const std::string &more : row.moreControls)
                byAnyControl_.insert(QString::fromStdString(more), rows_.size());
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
        r.chosen = false;
        r.chosenEntry.reset();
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

void SettingsModel::apply(Row &row, const BindingContext &c)
{
    ++applying_;
    const BindingRow &r = *row.row;
    if (row.reached) {
        const bool unset = keyed(r) && !row.fileText && r.kind != BindingKind::Presence;
        const char *gameDefault = unset ? gameDefaultOf(c.section, r.keyRead) : nullptr;
        if (unset && !gameDefault) {
            // The game uses its own value, not known here: the form's stands in.
            if (controlStates(r, c) != row.formDefault)
                setControlStates(r, c, row.formDefault);
        } else {
            // A missing key is what an unticked presence box means.
            const std::string text = gameDefault ? gameDefault : row.fileText.value_or(std::string());
            IniFile entry(IniFile::InMemory{}, row.fileText || gameDefault ? entryText(c.section, r.keyRead, text)
                                                                           : std::string());
            const BindingContext own{c.window, entry, c.section, c.byName};
            applyRowValue(r, own, readRowValue(r, entry, c.section));
        }
    }
    // A load that stopped before the row leaves its controls as they are.
    row.shown = controlStates(r, c);
    row.shownWrites = keyed(r) ? entryWritten(row, c) : std::nullopt;
    showUnset(row, c);
    --applying_;
}

void SettingsModel::takeChoice(Row &row, const BindingContext &c, bool reportBadText)
{
    if (!keyed(*row.row)) {
        row.shown = controlStates(*row.row, c);
        return;  // a label that follows a bar: nothing to write
    }
    Entry entry;
    try {
        entry = entryWritten(row, c);
    } catch (const std::exception &) {
        // A box whose text is no number yet holds no value: the row keeps
        // the last one (the box reports the text when it is committed).
        if (reportBadText)
            throw;
        return;
    }
    row.shown = controlStates(*row.row, c);
    row.chosen = true;
    row.chosenEntry = entry;
    showUnset(row, c);
}

// A key the file lacks wears a style of its own until the player sets it:
// the caption in italics, a hint that says so (and, from the window's
// markers, a small mark).
void SettingsModel::showUnset(Row &row, const BindingContext &c)
{
    const BindingRow &r = *row.row;
    if (!keyed(r))
        return;
    QWidget *control = c.control<QWidget>(r.control);
    const bool unset = isUnset(row);
    if (control->font().italic() == unset && control->toolTip().endsWith(unsetHint()) == unset)
        return;
    QFont font = control->font();
    font.setItalic(unset);
    control->setFont(font);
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
        const BindingContext c = contextOf(window, row, controls);
        if (!rowIsBuilt(*row.row, c))
            continue;
        if (row.formDefault.isEmpty())
            row.formDefault = controlStates(*row.row, c);
        apply(row, c);
        if (row.chosen && row.chosenEntry)
            showChosen(row, c);  // a setup's value, taken before its page was built
        row.bound = true;
        ++count;
    }
    return count;
}

std::vector<SettingsModel::Row *> SettingsModel::rowsHolding(const QString &control)
{
    std::vector<Row *> found;
    for (auto it = byAnyControl_.constFind(control); it != byAnyControl_.constEnd() && it.key() == control; ++it)
        if (rows_[*it].bound)
            found.push_back(&rows_[*it]);
    return found;
}

void SettingsModel::choose(const QString &control, QWidget *window)
{
    const std::vector<Row *> rows = rowsHolding(control);
    if (rows.empty())
        return;
    const QHash<QString, QWidget *> controls = controlsByName(window);
    for (Row *row : rows)
        takeChoice(*row, contextOf(window, *row, controls));
}

void SettingsModel::takeEditsOf(const QString &control, QWidget *window)
{
    if (applying_ > 0)
        return;
    for (Row *row : rowsHolding(control)) {
        const BindingContext c{window, noFile(), row->table->section, nullptr};
        if (controlStates(*row->row, c) != row->shown)
            takeChoice(*row, c);
    }
}

bool SettingsModel::takeEdits(QWidget *window, bool reportBadText)
{
    if (applying_ > 0)
        return false;
    const QHash<QString, QWidget *> controls = controlsByName(window);
    bool any = false;
    for (Row &row : rows_) {
        if (!row.bound)
            continue;
        const BindingContext c = contextOf(window, row, controls);
        if (controlStates(*row.row, c) == row.shown)
            continue;
        takeChoice(row, c, reportBadText);
        any = true;
    }
    return any;
}

void SettingsModel::revert(const QString &control, QWidget *window)
{
    const std::vector<Row *> rows = rowsHolding(control);
    const QHash<QString, QWidget *> controls = controlsByName(window);
    for (Row *row : rows) {
        row->chosen = false;
        row->chosenEntry.reset();
        const BindingContext c = contextOf(window, *row, controls);
        dropTyping(*row->row, c);  // a number typed, not committed, goes too
        apply(*row, c);
    }
}

bool SettingsModel::isChanged(const Row &row) const
{
    if (!row.chosen || !keyed(*row.row))
        return false;
    // Any value chosen for a key the file lacks is written; over a value the
    // file holds, only another one.
    return row.fileText ? row.chosenEntry != row.shownWrites : row.chosenEntry.has_value();
}

bool SettingsModel::anyChanged() const
{
    return std::any_of(rows_.begin(), rows_.end(), [this](const Row &r) { return isChanged(r); });
}

std::vector<const SettingsModel::Row *> SettingsModel::changedRows() const
{
    std::vector<const Row *> changed;
    for (const Row &r : rows_)
        if (isChanged(r))
            changed.push_back(&r);
    return changed;
}

bool SettingsModel::isControlChanged(const QString &control) const
{
    for (auto it = byAnyControl_.constFind(control); it != byAnyControl_.constEnd() && it.key() == control; ++it)
        if (isChanged(rows_[*it]))
            return true;
    return false;
}

bool SettingsModel::isControlBound(const QString &control) const
{
    for (auto it = byAnyControl_.constFind(control); it != byAnyControl_.constEnd() && it.key() == control; ++it)
        if (!rows_[*it].bound)
            return false;
    return true;
}

bool SettingsModel::isUnset(const Row &row) const
{
    return keyed(*row.row) && row.reached && !row.fileText && !isChanged(row);
}

bool SettingsModel::isControlUnset(const QString &control) const
{
    const Row *row = rowOf(control);
    return row && row->bound && isUnset(*row);
}

void SettingsModel::save(const SectionTable &table, IniFile &ini, std::vector<const Row *> &written,
                         const RowFilter &skip) const
{
    std::vector<const Row *> order;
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
        if (!isChanged(*r) || (skip && skip(*r)))
            continue;
        if (r->chosenEntry)
            ini.writeString(table.section, r->row->keyWritten, *r->chosenEntry);
        else if (ini.valueExists(table.section, r->row->keyWritten))
            ini.deleteKey(table.section, r->row->keyWritten);
        written.push_back(r);
    }
}

void SettingsModel::saved(IniFile &now, QWidget *window, const std::set<const Row *> &written,
                          const std::set<const Row *> &takenFromFile)
{
    const QHash<QString, QWidget *> controls = controlsByName(window);
    for (Row &row : rows_) {
        const bool changed = isChanged(row);
        const Entry before = row.fileText;
        if (row.reached || written.count(&row))
            row.fileText = entryOf(now, row.table->section, row.row->keyRead);
        const bool fileWins = takenFromFile.count(&row) || (!changed && row.fileText != before);
        if (!written.count(&row) && !fileWins)
            continue;  // still the player's, or as it was
        row.reached = true;
        const Entry wrote = row.chosenEntry;
        row.chosen = false;
        row.chosenEntry.reset();
        if (!row.bound)
            continue;
        const BindingContext c = contextOf(window, row, controls);
        if (fileWins) {
            apply(row, c);  // the file's value
            continue;
        }
        // A row written shows what the file now holds, as it did (a list
        // keeps the player's own item on offer).
        row.shown = controlStates(*row.row, c);
        row.shownWrites = wrote;
        showUnset(row, c);
    }
}

void SettingsModel::followFile(IniFile &now, QWidget *window)
{
    const QHash<QString, QWidget *> controls = controlsByName(window);
    for (const Row *moved : rowsChangedIn(now)) {
        if (isChanged(*moved))
            continue;  // the player's value stays; the save asks
        Row &row = rows_[size_t(moved - rows_.data())];
        row.fileText = entryOf(now, row.table->section, row.row->keyRead);
        row.chosen = false;
        row.chosenEntry.reset();
        if (row.bound)
            apply(row, contextOf(window, row, controls));
    }
}

std::vector<const SettingsModel::Row *> SettingsModel::rowsChangedIn(IniFile &now) const
{
    std::vector<const Row *> moved;
    for (const Row &row : rows_)
        if (row.reached && keyed(*row.row) && entryOf(now, row.table->section, row.row->keyRead) != row.fileText)
            moved.push_back(&row);
    return moved;
}

std::vector<SetupEntry> SettingsModel::currentEntries() const
{
    std::vector<SetupEntry> entries;
    for (const Row &r : rows_) {
        const Entry value = r.chosen ? r.chosenEntry : r.fileText;
        if (keyed(*r.row) && value)
            entries.push_back({r.table->section, r.row->keyWritten, *value});
    }
    return entries;
}

void SettingsModel::chooseEntries(const std::vector<SetupEntry> &entries, QWidget *window)
{
    const QHash<QString, QWidget *> controls = controlsByName(window);
    for (Row &row : rows_) {
        const auto it = std::find_if(entries.begin(), entries.end(), [&row](const SetupEntry &e) {
            return IniNames::same(e.section, row.table->section) && IniNames::same(e.key, row.row->keyWritten);
        });
        if (it == entries.end() || !keyed(*row.row))
            continue;
        const BindingContext c = contextOf(window, row, controls);
        if (row.fileText == it->value) {
            // The file's own value: no choice, whatever the player had made.
            if (row.chosen) {
                row.chosen = false;
                row.chosenEntry.reset();
                if (row.bound)
                    apply(row, c);
            }
            continue;
        }
        row.chosen = true;
        row.chosenEntry = it->value;
        if (row.bound)
            showChosen(row, c);
    }
}

// The controls show the row's chosen entry, as a load shows the file's.
void SettingsModel::showChosen(Row &row, const BindingContext &c)
{
    ++applying_;
    const BindingRow &r = *row.row;
    IniFile entry(IniFile::InMemory{}, entryText(c.section, r.keyRead, *row.chosenEntry));
    applyRowValue(r, BindingContext{c.window, entry, c.section, c.byName}, readRowValue(r, entry, c.section));
    row.shown = controlStates(r, c);
    showUnset(row, c);
    --applying_;
}

const SettingsModel::Row *SettingsModel::rowOf(const QString &control) const
{
    auto it = byControl_.constFind(control);
    return it == byControl_.constEnd() ? nullptr : &rows_[*it];
}

std::vector<SettingsModel::Choice> SettingsModel::choices() const
{
    std::vector<Choice> chosen;
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].chosen)
            chosen.push_back({i, rows_[i].chosenEntry, rows_[i].shown});
    return chosen;
}

void SettingsModel::restoreChoices(const std::vector<Choice> &choices, QWidget *window)
{
    const QHash<QString, QWidget *> controls = controlsByName(window);
    std::vector<const Choice *> byRow(rows_.size(), nullptr);
    for (const Choice &choice : choices)
        if (choice.row < rows_.size())
            byRow[choice.row] = &choice;
    // A control's handler may move another row's controls (one switch
    // enables or fills another): a second pass puts those back.
    for (int pass = 0; pass < 2; ++pass) {
        bool moved = false;
        for (size_t i = 0; i < rows_.size(); ++i)
            moved = restoreChoice(rows_[i], byRow[i], contextOf(window, rows_[i], controls)) || moved;
        if (!moved)
            break;
    }
}

// Returns whether the row's controls were set.
bool SettingsModel::restoreChoice(Row &row, const Choice *choice, const BindingContext &c)
{
    const bool bound = row.bound && keyed(*row.row);
    if (bound && (row.chosen || choice))
        dropTyping(*row.row, c);
    if (!choice) {
        const bool wasChosen = row.chosen;
        row.chosen = false;
        row.chosenEntry.reset();
        // A row that was not chosen stays as it is: its controls may be
        // another row's too, just restored.
        if (!bound || !wasChosen)
            return false;
        apply(row, c);  // the file's value
        return true;
    }
    const bool same = row.chosen && row.chosenEntry == choice->entry;
    row.chosen = true;
    row.chosenEntry = choice->entry;
    if (!bound)
        return false;  // the page, once built, shows the entry
    if (same && controlStates(*row.row, c) == row.shown && (choice->shown.isEmpty() || row.shown == choice->shown))
        return false;
    if (!choice->shown.isEmpty()) {
        ++applying_;
        setControlStates(*row.row, c, choice->shown);
        row.shown = controlStates(*row.row, c);
        showUnset(row, c);
        --applying_;
    } else if (row.chosenEntry) {
        showChosen(row, c);
    } else {
        apply(row, c);
        row.chosen = true;
    }
    return true;
}
