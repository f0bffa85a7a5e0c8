/*
 * Turns key tables into settings controls and back. The Bind constructors fill one BindingRow per
 * key. readRowValue takes a row's entry from an IniFile section into a RowValue, applyRowValue
 * puts it into the row's controls found through a BindingContext, and writeRow reads the controls
 * back into keyWritten. A list with no item for the file's value gets one extra item marked with
 * kUnmatchedRole; each apply drops it first, and the Index and ItemText writes skip it, so the
 * file keeps its value. controlStates and setControlStates take and restore what the controls
 * show, both walking the same control order.
 */
#include "settings/BindingRow.h"

#include "core/IniFile.h"
#include "controls/FileText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMetaProperty>
#include <QSlider>
#include <algorithm>
#include <set>

namespace Bind {

namespace {
BindingRow row(const char *control, const char *keyRead, const char *keyWritten, BindingKind kind)
{
    BindingRow r;
    r.control = control;
    r.keyRead = keyRead;
    r.keyWritten = keyWritten;
    r.kind = kind;
    return r;
}
} // namespace

BindingRow Flag(const char *control, const char *keyRead, const char *keyWritten, bool readDefault)
{
    BindingRow r = row(control, keyRead, keyWritten, BindingKind::Flag);
    // Stored as 1 or 0 because readRowValue hands readDefault != 0 to readBool.
    r.readDefault = readDefault ? 1 : 0;
    return r;
}

BindingRow Presence(const char *control, const char *keyRead, const char *keyWritten)
{
    return row(control, keyRead, keyWritten, BindingKind::Presence);
}

BindingRow TwoValue(const char *control, const char *keyRead, const char *keyWritten, int checked, int unchecked,
                    int readDefault)
{
    BindingRow r = row(control, keyRead, keyWritten, BindingKind::TwoValue);
    r.checkedValue = checked;
    r.uncheckedValue = unchecked;
    r.readDefault = readDefault;
    return r;
}

BindingRow Index(const char *control, const char *keyRead, const char *keyWritten, int offset, int readDefault)
{
    BindingRow r = row(control, keyRead, keyWritten, BindingKind::Index);
    r.offset = offset;
    r.readDefault = readDefault;
    return r;
}

BindingRow ValueList(const char *control, const char *keyRead, const char *keyWritten, std::vector<int> values,
                     int readDefault)
{
    BindingRow r = row(control, keyRead, keyWritten, BindingKind::ValueList);
    r.values = std::move(values);
    r.readDefault = readDefault;
    return r;
}

BindingRow Keyword(const char *control, const char *keyRead, const char *keyWritten, std::vector<std::string> words,
                   const char *readDefault)
{
    BindingRow r = row(control, keyRead, keyWritten, BindingKind::Keyword);
    r.words = std::move(words);
    r.textDefault = readDefault;
    return r;
}

BindingRow ItemText(const char *control, const char *keyRead, const char *keyWritten, const char *readDefault)
{
    BindingRow r = row(control, keyRead, keyWritten, BindingKind::ItemText);
    r.textDefault = readDefault;
    return r;
}

BindingRow Position(const char *control, const char *keyRead, const char *keyWritten, int readDefault)
{
    BindingRow r = row(control, keyRead, keyWritten, BindingKind::Position);
    r.readDefault = readDefault;
    return r;
}

BindingRow Text(const char *control, const char *keyRead, const char *keyWritten, const char *readDefault)
{
    BindingRow r = row(control, keyRead, keyWritten, BindingKind::Text);
    r.textDefault = readDefault;
    return r;
}

BindingRow Special(const char *control, std::function<void(const BindingContext &)> load,
                   std::function<void(const BindingContext &)> save, const char *key)
{
    // The same key is read and written; with the default empty key, readRowValue reads no raw text
    // for the row.
    BindingRow r = row(control, key, key, BindingKind::Special);
    r.load = std::move(load);
    r.save = std::move(save);
    return r;
}

} // namespace Bind

namespace {

// Marks the item a list gets for a value the file holds that none of its
// items stands for.
constexpr int kUnmatchedRole = Qt::UserRole + 7;

// The text a list item stands for in the file: its data where the shown text
// may be a translation, otherwise the shown text.
QString storedText(const QComboBox *box, int index)
{
    const QVariant data = box->itemData(index);
    return data.isValid() ? data.toString() : box->itemText(index);
}

} // namespace

// Drops the item an earlier load added for an unmatched value.
void dropUnmatchedItem(QComboBox *box)
{
    // Walks from the last item down so that removing one does not shift the items still to be
    // checked.
    for (int i = box->count() - 1; i >= 0; --i)
        if (box->itemData(i, kUnmatchedRole).toBool())
            box->removeItem(i);
}

bool isUnmatchedItem(const QComboBox *box, int index)
{
    // A current index of -1 (nothing selected) counts as no unmatched item.
    return index >= 0 && box->itemData(index, kUnmatchedRole).toBool();
}

// One more item with the file's own text, selected: the save writes nothing
// for it, so the file keeps its value until the player picks another.
void showUnmatched(QComboBox *box, const std::string &raw)
{
    const QString text = fromFileText(raw);
    // The text doubles as item data, so storedText of this item gives back the file's text rather
    // than a translation.
    box->addItem(text, text);
    box->setItemData(box->count() - 1, true, kUnmatchedRole);
    box->setCurrentIndex(box->count() - 1);
}

RowValue readRowValue(const BindingRow &r, IniFile &ini, const std::string &s)
{
    RowValue v;
    // raw is read only for rows with a read key; it is what showUnmatched shows for a number the
    // list cannot place.
    if (!r.keyRead.empty())
        v.raw = ini.readString(s, r.keyRead, "");
    switch (r.kind) {
    case BindingKind::Flag:
        v.number = ini.readBool(s, r.keyRead, r.readDefault != 0) ? 1 : 0;
        break;
    case BindingKind::Presence:
        v.number = ini.valueExists(s, r.keyRead) ? 1 : 0;
        break;
    case BindingKind::TwoValue:
    case BindingKind::Index:
    case BindingKind::ValueList:
    case BindingKind::Position:
        // Example: readDefault 4 makes the second read use 5; an entry holding 7 reads 7 both
        // times, while a read that falls back to its default gives 4 then 5, so isNumber turns
        // false.
        v.number = ini.readInteger(s, r.keyRead, r.readDefault);
        // Two defaults tell a number from a text that only reads as the default.
        v.isNumber = v.number == ini.readInteger(s, r.keyRead, r.readDefault ^ 1);
        break;
    case BindingKind::Keyword:
    case BindingKind::ItemText:
    case BindingKind::Text:
        // Text kinds keep the bytes as read, default included; fromFileText converts them only
        // when they reach a control.
        v.text = ini.readString(s, r.keyRead, r.textDefault);
        break;
    case BindingKind::Special:
        break;  // its load function reads what it needs when it runs
    }
    return v;
}

void applyRowValue(const BindingRow &r, const BindingContext &c, const RowValue &v)
{
    switch (r.kind) {
    case BindingKind::Flag:
    case BindingKind::Presence:
        c.control<QCheckBox>(r.control)->setChecked(v.number != 0);
        break;
    case BindingKind::TwoValue:
        c.control<QCheckBox>(r.control)->setChecked(v.number == r.checkedValue);
        break;
    case BindingKind::Index: {
        QComboBox *box = c.control<QComboBox>(r.control);
        // The previous load's extra item goes first, so loads never pile up extra items and item
        // positions match the table again.
        dropUnmatchedItem(box);
        // Worked in 64 bits so that a very negative number minus the offset cannot overflow.
        // Example: offset 1 and a file value of 3 select item 2; a value of 0 gives -1 and shows
        // the file's raw text instead.
        const int64_t pos = int64_t(v.number) - r.offset;
        if (v.isNumber && pos >= 0 && pos < box->count())
            box->setCurrentIndex(int(pos));
        else
            showUnmatched(box, v.raw);
        break;
    }
    case BindingKind::ValueList: {
        QComboBox *box = c.control<QComboBox>(r.control);
        dropUnmatchedItem(box);
        // The position in values is taken as the item's position, so the list's items must follow
        // the order of values.
        auto it = std::find(r.values.begin(), r.values.end(), v.number);
        if (it != r.values.end() && v.isNumber)
            box->setCurrentIndex(int(it - r.values.begin()));
        else
            showUnmatched(box, v.raw);
        break;
    }
    case BindingKind::Keyword: {
        QComboBox *box = c.control<QComboBox>(r.control);
        dropUnmatchedItem(box);
        // An exact, case-sensitive byte match; when there is none, the extra item shows the text
        // as read, with its default.
        auto it = std::find(r.words.begin(), r.words.end(), v.text);
        if (it != r.words.end())
            box->setCurrentIndex(int(it - r.words.begin()));
        else
            showUnmatched(box, v.text);
        break;
    }
    case BindingKind::ItemText: {
        QComboBox *box = c.control<QComboBox>(r.control);
        dropUnmatchedItem(box);
        const QString text = fromFileText(v.text);
        int found = -1;
        // The first item whose stored text equals the file's text, ignoring letter case, wins; the
        // loop stops as soon as found is set.
        for (int i = 0; i < box->count() && found < 0; ++i)
            if (storedText(box, i).compare(text, Qt::CaseInsensitive) == 0)
                found = i;
        if (found >= 0)
            box->setCurrentIndex(found);
        else
            showUnmatched(box, v.text);
        break;
    }
    case BindingKind::Position:
        // No unmatched item for a slider: a value outside its range is left to QSlider, which
        // clamps it.
        c.control<QSlider>(r.control)->setValue(v.number);
        break;
    case BindingKind::Text:
        c.control<QLineEdit>(r.control)->setText(fromFileText(v.text));
        break;
    case BindingKind::Special:
        if (r.load)
            r.load(c);
        break;
    }
}

namespace {

} // namespace

// A list that shows no item writes nothing: the file keeps the value it had,
// rather than one that no item offers.
void writeRow(const BindingRow &r, const BindingContext &c)
{
    IniFile &ini = c.ini;
    const std::string &s = c.section;
    switch (r.kind) {
    case BindingKind::Flag:
        ini.writeBool(s, r.keyWritten, c.control<QCheckBox>(r.control)->isChecked());
        break;
    case BindingKind::Presence:
        // Checked writes true; unchecked removes the key, and only when it is there, so an absent
        // key stays absent.
        if (c.control<QCheckBox>(r.control)->isChecked())
            ini.writeBool(s, r.keyWritten, true);
        else if (ini.valueExists(s, r.keyWritten))
            ini.deleteKey(s, r.keyWritten);
        break;
    case BindingKind::TwoValue:
        ini.writeInteger(s, r.keyWritten,
                         c.control<QCheckBox>(r.control)->isChecked() ? r.checkedValue : r.uncheckedValue);
        break;
    case BindingKind::Index: {
        const QComboBox *box = c.control<QComboBox>(r.control);
        const int pos = box->currentIndex();
        // No selection (-1) and the extra unmatched item write nothing; otherwise the offset is
        // added back, e.g. item 2 with offset 1 writes 3.
        if (pos >= 0 && !isUnmatchedItem(box, pos))
            ini.writeInteger(s, r.keyWritten, pos + r.offset);
        break;
    }
    case BindingKind::ValueList: {
        const int pos = c.control<QComboBox>(r.control)->currentIndex();
        // Only positions inside values write; the list's position maps straight to values, as
        // applyRowValue assumes.
        if (pos >= 0 && size_t(pos) < r.values.size())
            ini.writeInteger(s, r.keyWritten, r.values[size_t(pos)]);
        break;
    }
    case BindingKind::Keyword: {
        const int pos = c.control<QComboBox>(r.control)->currentIndex();
        if (pos >= 0 && size_t(pos) < r.words.size())
            ini.writeString(s, r.keyWritten, r.words[size_t(pos)]);
        break;
    }
    case BindingKind::ItemText: {
        QComboBox *box = c.control<QComboBox>(r.control);
        if (box->currentIndex() >= 0 && !isUnmatchedItem(box, box->currentIndex()))
            ini.writeString(s, r.keyWritten, toFileText(storedText(box, box->currentIndex())));
        break;
    }
    case BindingKind::Position:
        ini.writeInteger(s, r.keyWritten, c.control<QSlider>(r.control)->value());
        break;
    case BindingKind::Text:
        ini.writeString(s, r.keyWritten, toFileText(c.control<QLineEdit>(r.control)->text()));
        break;
    case BindingKind::Special:
        if (r.save)
            r.save(c);
        break;
    }
}

namespace {
std::vector<std::string> controlNames(const BindingRow &r)
{
    // control comes first, then moreControls in their order; controlStates and setControlStates
    // both walk this order, so a list of states fits only the row that produced it.
    std::vector<std::string> names{r.control};
    names.insert(names.end(), r.moreControls.begin(), r.moreControls.end());
    return names;
}
} // namespace

QVariantList controlStates(const BindingRow &r, const BindingContext &c)
{
    QVariantList states;
    for (const std::string &name : controlNames(r)) {
        const QWidget *w = c.control<QWidget>(name);
        const QMetaProperty user = w->metaObject()->userProperty();
        // One entry per control: its user property, or an invalid QVariant when it has none, so
        // positions stay aligned. A list adds a second entry, its current index; a check box then
        // a list give [checked, list value, index].
        states << (user.isValid() ? user.read(w) : QVariant());
        if (const auto *box = qobject_cast<const QComboBox *>(w))
            states << box->currentIndex();
    }
    return states;
}

void setControlStates(const BindingRow &r, const BindingContext &c, const QVariantList &states)
{
    int at = 0;
    for (const std::string &name : controlNames(r)) {
        QWidget *w = c.control<QWidget>(name);
        // A short state list restores the first controls and leaves the rest untouched.
        if (at >= states.size())
            return;
        const QVariant value = states[at++];
        if (auto *box = qobject_cast<QComboBox *>(w)) {
            // A list takes its two entries but is restored by position alone; a missing position
            // clears its selection with -1.
            box->setCurrentIndex(at < states.size() ? states[at++].toInt() : -1);
            continue;
        }
        const QMetaProperty user = w->metaObject()->userProperty();
        // Widgets without a user property keep what they show; their placeholder entry is consumed
        // and ignored.
        if (user.isValid())
            user.write(w, value);
    }
}

// What BindingContext::byName holds: every named widget of the window; a
// name that several widgets share maps to nullptr (those are searched for).
QHash<QString, QWidget *> controlsByName(QWidget *window)
{
    QHash<QString, QWidget *> index;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        const QString name = w->objectName();
        if (name.isEmpty())
            continue;
        auto it = index.find(name);
        if (it == index.end())
            index.insert(name, w);
        else
            *it = nullptr;
    }
    return index;
}

bool rowIsBuilt(const BindingRow &r, const BindingContext &c)
{
    // The index names every widget of the window: no search for a name it lacks.
    const auto built = [&c](const std::string &name) {
        const QString key = QString::fromStdString(name);
        // A name mapped to nullptr is still a key of the index, so a shared name counts as built.
        return c.byName ? c.byName->contains(key) : c.window->findChild<QWidget *>(key) != nullptr;
    };
    // Every name of the row must exist; a Special row with moreControls waits for all of them.
    return built(r.control) && std::all_of(r.moreControls.begin(), r.moreControls.end(), built);
}

