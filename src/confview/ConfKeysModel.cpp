/*
 * Shows conf.ini's entries as a four-column table, with pending edits from the shared KeyEdits
 * layered on top. setFile parses the file's bytes into entries and keeps the old ones in
 * previous_, so a later markChanges can mark what a save changed. rebuild lays out the rows: the
 * file's entries in order, then the keys that pending edits add. data reads each row's pending
 * edit on every call, so bold, strike-out and shown values follow KeyEdits. setKey, setData and
 * toggleRemoval check names and values through problemOf before they record an edit.
 */
#include "confview/ConfKeysModel.h"

#include "controller/ConfKeyOwners.h"
#include "core/IniNames.h"
#include "core/KeyEdits.h"
#include "controls/FileText.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>

#include <unordered_map>

namespace {

// Turns a KeyEdits check result into a message. "section" and "key" pick those wordings, and any
// other `what` (such as "value") gets the value wording for a line break.
QString problemText(KeyEdits::Problem problem, const char *what)
{
    // `what` picks the wording: a section's name, a key's name or a value.
    const bool section = what[0] == 's';
    // Only the LineBreak case tells a key apart from a value.
    const bool key = what[0] == 'k';
    switch (problem) {
    case KeyEdits::Problem::None:
        return {};
    case KeyEdits::Problem::Empty:
        return section ? ConfKeysModel::tr("Укажите имя раздела.") : ConfKeysModel::tr("Укажите имя ключа.");
    case KeyEdits::Problem::LineBreak:
        return section ? ConfKeysModel::tr("Имя раздела не может содержать перевод строки.")
            : key      ? ConfKeysModel::tr("Имя ключа не может содержать перевод строки.")
                       : ConfKeysModel::tr("Значение не может содержать перевод строки.");
    case KeyEdits::Problem::Equals:
        return ConfKeysModel::tr("Имя ключа не может содержать «=».");
    case KeyEdits::Problem::BadStart:
        return ConfKeysModel::tr("Имя ключа не может начинаться с «[», «]» или «;».");
    case KeyEdits::Problem::ClosingBracket:
        return ConfKeysModel::tr("Имя раздела не может содержать «]».");
    case KeyEdits::Problem::Control:
        return ConfKeysModel::tr("Управляющие символы в \"Conf.ini\" не записываются.");
    }
    // Reached only for a value outside the enumerators; it counts as no problem.
    return {};
}

// The file holds Windows-1251: a character outside it would come back as another.
QString encodingProblem(const QString &text)
{
    // A round trip through the file's encoding gives back the same text only when every character
    // fits. Any character that doesn't fit comes back changed, and this message is returned.
    if (fromFileText(toFileText(text)) == text)
        return {};
    return ConfKeysModel::tr("В кодировке файла (Windows-1251) нет некоторых символов текста «%1».").arg(text);
}

// The syntax check runs on the encoded bytes first. The encoding is checked only when that check
// passes, so at most one message comes back.
QString problemOf(const QString &text, KeyEdits::Problem (*check)(std::string_view), const char *what)
{
    const QString problem = problemText(check(toFileText(text)), what);
    return problem.isEmpty() ? encodingProblem(text) : problem;
}

// Section and key as one name that compares as the game compares names.
std::string foldedName(const std::string &section, const std::string &key)
{
    // The '\n' keeps "ab"+"c" apart from "a"+"bc". Only ASCII A–Z are lowered, so "Video\nWidth"
    // and "video\nwidth" match, while other bytes stay as they are.
    std::string name = section + '\n' + key;
    for (char &c : name)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return name;
}

} // namespace

ConfKeysModel::ConfKeysModel(KeyEdits &edits, std::function<QString(const QString &)> pageOf, QObject *parent)
    : QAbstractTableModel(parent), edits_(edits), pageOf_(std::move(pageOf))
{
}

QString ConfKeysModel::sectionProblem(const QString &section)
{
    return problemOf(section, KeyEdits::checkSection, "section");
}

QString ConfKeysModel::keyProblem(const QString &key)
{
    return problemOf(key, KeyEdits::checkKey, "key");
}

QString ConfKeysModel::valueProblem(const QString &value)
{
    return problemOf(value, KeyEdits::checkValue, "value");
}

// previous_ takes the old entries for markChanges, so call markChanges after this. The marks start
// cleared, one per new entry.
void ConfKeysModel::setFile(const std::string &bytes)
{
    previous_ = std::move(entries_);
    entries_ = IniEntries::list(bytes);
    marked_.assign(entries_.size(), false);
    rebuild();
}

void ConfKeysModel::markChanges()
{
    // By name, so that a file of many thousand keys is compared at once.
    std::unordered_map<std::string, const std::string *> before;
    // If a name appears twice in previous_, emplace keeps the first value.
    before.reserve(previous_.size());
    for (const IniEntry &e : previous_)
        before.emplace(foldedName(e.section, e.key), &e.value);
    for (size_t i = 0; i < entries_.size(); ++i) {
        const auto it = before.find(foldedName(entries_[i].section, entries_[i].key));
        // An entry is marked when its name is new or its value changed. For example, Width from
        // 800 to 1024 is marked, and an unchanged key is not.
        marked_[i] = it == before.end() || *it->second != entries_[i].value;
    }
    // When there are no rows, index(rowCount() - 1, …) would be invalid, so no signal is sent.
    if (!rows_.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

// Only sets marks and never clears them. Every entry is compared with every key.
void ConfKeysModel::markKeys(const std::vector<std::pair<std::string, std::string>> &keys)
{
    for (size_t i = 0; i < entries_.size(); ++i)
        for (const auto &key : keys)
            if (IniNames::same(entries_[i].section, key.first) && IniNames::same(entries_[i].key, key.second))
                marked_[i] = true;
    if (!rows_.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

void ConfKeysModel::editsChanged()
{
    rebuild();
}

// A reset is needed because the number of rows can change.
void ConfKeysModel::rebuild()
{
    beginResetModel();
    rows_.clear();
    rows_.reserve(entries_.size());
    const ConfKeyOwners &owners = ConfKeyOwners::instance();
    for (size_t i = 0; i < entries_.size(); ++i) {
        const IniEntry &e = entries_[i];
        rows_.push_back({e.section, e.key, e.value, int(i), owners.ownerOf(e.section, e.key)});
    }
    // Keys a pending edit adds follow the file's entries, in the order added.
    for (const KeyEdits::Edit &edit : edits_.edits()) {
        // A removal adds no row: it only strikes out an existing one through FontRole.
        if (edit.remove)
            continue;
        bool inFile = false;
        // A linear search for each edit.
        for (const IniEntry &e : entries_)
            if (IniNames::same(e.section, edit.section) && IniNames::same(e.key, edit.key)) {
                inFile = true;
                break;
            }
        if (!inFile)
            rows_.push_back({edit.section, edit.key, std::string(), -1, QString()});
    }
    endResetModel();
}

QString ConfKeysModel::ownerOf(int r) const
{
    return row(r).owner;
}

bool ConfKeysModel::isPendingRemoval(int r) const
{
    const KeyEdits::Edit *edit = edits_.find(row(r).section, row(r).key);
    return edit && edit->remove;
}

bool ConfKeysModel::isMarked(int r) const
{
    // Added rows have no entry, so they are never marked.
    return row(r).entry >= 0 && marked_[size_t(row(r).entry)];
}

// Checks section, key and value in that order and returns the first problem. Keys a page owns are
// refused with that page's caption.
QString ConfKeysModel::setKey(const QString &section, const QString &key, const QString &value)
{
    for (const QString &problem : {sectionProblem(section), keyProblem(key), valueProblem(value)})
        if (!problem.isEmpty())
            return problem;
    const std::string s = toFileText(section);
    const std::string k = toFileText(key);
    const QString owner = ConfKeyOwners::instance().ownerOf(s, k);
    if (!owner.isEmpty())
        return tr("Ключ [%1] %2 задается на странице «%3»: измените его там.")
            .arg(section.trimmed(), key.trimmed(), pageOf_(owner));
    const std::string v = std::string(IniNames::trim(toFileText(value)));
    const int existing = rowOf(section, key);
    // Example: the file holds Width=800 and the text is " 800 ". It trims to "800", so the pending
    // edit is dropped instead of being set.
    if (existing >= 0 && row(existing).entry >= 0 && row(existing).value == v)
        edits_.drop(s, k);  // back to what the file holds
    else
        edits_.set(s, k, v);
    rebuild();
    return {};
}

void ConfKeysModel::toggleRemoval(int r)
{
    const Row &target = row(r);
    if (!target.owner.isEmpty())
        return;
    const KeyEdits::Edit *edit = edits_.find(target.section, target.key);
    // A key that only an edit adds loses its edit, and the row goes away on rebuild. A pending
    // removal is taken back. Anything else gets a removal.
    if (target.entry < 0 || (edit && edit->remove))
        edits_.drop(target.section, target.key);
    else
        edits_.remove(target.section, target.key);
    rebuild();
}

QStringList ConfKeysModel::sections() const
{
    QStringList names;
    // Collapses only runs of the same section that stand next to each other.
    for (size_t i = 0; i < entries_.size(); ++i)
        if (i == 0 || entries_[i].section != entries_[i - 1].section)
            names << fromFileText(entries_[i].section);  // a section's entries stand together
    return names;
}

int ConfKeysModel::rowOf(const QString &section, const QString &key) const
{
    const std::string s = toFileText(section);
    const std::string k = toFileText(key);
    // Returns the first row matching by IniNames::same, including added rows.
    for (size_t i = 0; i < rows_.size(); ++i)
        if (IniNames::same(rows_[i].section, s) && IniNames::same(rows_[i].key, k))
            return int(i);
    return -1;
}

int ConfKeysModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int ConfKeysModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ConfKeysModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Row &r = row(index.row());
    const KeyEdits::Edit *edit = edits_.find(r.section, r.key);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        switch (index.column()) {
        case SectionColumn:
            return fromFileText(r.section);
        case KeyColumn:
            return fromFileText(r.key);
        case ValueColumn:
            // A pending removal still shows the file's value, struck out by FontRole.
            return fromFileText(edit && !edit->remove ? edit->value : r.value);
        case PageColumn:
            return r.owner.isEmpty() ? QString() : pageOf_(r.owner);
        }
        return {};
    case Qt::FontRole:
        // Any pending edit is bold; a removal is also struck out.
        if (edit) {
            QFont font;
            font.setBold(true);
            font.setStrikeOut(edit->remove);
            return font;
        }
        return {};
    case Qt::ForegroundRole:
        // A mark takes precedence over the greyed colour of an owned key.
        if (isMarked(index.row()))
            return QBrush(QColor(0xB0, 0x10, 0x10));
        // A key a page owns reads as read-only, in whatever colours the desktop uses.
        return r.owner.isEmpty() ? QVariant()
                                 : QVariant(QGuiApplication::palette().brush(QPalette::Disabled, QPalette::Text));
    case Qt::BackgroundRole:
        return isMarked(index.row()) ? QVariant(QBrush(QColor(0xFF, 0xF4, 0xC0))) : QVariant();
    case Qt::ToolTipRole:
        if (!r.owner.isEmpty())
            return tr("Задается на странице «%1»: двойной щелчок переходит к параметру.").arg(pageOf_(r.owner));
        if (edit)
            return edit->remove ? tr("Ключ будет удален кнопкой «Записать».")
                               : tr("Значение будет записано кнопкой «Записать».");
        return {};
    default:
        return {};
    }
}

QVariant ConfKeysModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and other roles are left to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case SectionColumn:
        return tr("Раздел");
    case KeyColumn:
        return tr("Ключ");
    case ValueColumn:
        return tr("Значение");
    case PageColumn:
        return tr("Страница");
    }
    return {};
}

Qt::ItemFlags ConfKeysModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Only the value column is editable, and only on rows that no page owns and that are not
    // pending removal.
    if (index.isValid() && index.column() == ValueColumn && row(index.row()).owner.isEmpty()
        && !isPendingRemoval(index.row()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool ConfKeysModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Relies on flags(), so owned or removed rows are refused without a message.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const Row &r = row(index.row());
    const QString text = value.toString();
    // An invalid value is reported through refused and leaves the edit as it was.
    if (const QString problem = valueProblem(text); !problem.isEmpty()) {
        emit refused(problem);
        return false;
    }
    const std::string v(IniNames::trim(toFileText(text)));
    // Setting a file row back to its file value drops the edit, as setKey does.
    if (r.entry >= 0 && r.value == v)
        edits_.drop(r.section, r.key);
    else
        edits_.set(r.section, r.key, v);
    // The row count cannot change here, so only this row is refreshed and there is no rebuild.
    emit dataChanged(index.siblingAtColumn(0), index.siblingAtColumn(ColumnCount - 1));
    return true;
}
