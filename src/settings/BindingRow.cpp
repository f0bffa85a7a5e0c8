#include "settings/BindingRow.h"

#include "settings/DeferredRows.h"

#include "core/IniFile.h"
#include "platform/FileText.h"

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
    BindingRow r = row(control, key, key, BindingKind::Special);
    r.load = std::move(load);
    r.save = std::move(save);
    return r;
}

} // namespace Bind

namespace {

QByteArray loadMarkName(const std::string &section);
void markLoaded(const BindingRow &r, const BindingContext &c);

// The text a list item stands for in the file: its data where the shown text
// may be a translation, otherwise the shown text.
QString storedText(const QComboBox *box, int index)
{
    const QVariant data = box->itemData(index);
    return data.isValid() ? data.toString() : box->itemText(index);
}

} // namespace

RowValue readRowValue(const BindingRow &r, IniFile &ini, const std::string &s)
{
    RowValue v;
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
        v.number = ini.readInteger(s, r.keyRead, r.readDefault);
        break;
    case BindingKind::Keyword:
    case BindingKind::ItemText:
    case BindingKind::Text:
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
        const int64_t pos = int64_t(v.number) - r.offset;
        box->setCurrentIndex(pos >= 0 && pos < box->count() ? int(pos) : -1);
        break;
    }
    case BindingKind::ValueList: {
        auto it = std::find(r.values.begin(), r.values.end(), v.number);
        if (it != r.values.end())
            c.control<QComboBox>(r.control)->setCurrentIndex(int(it - r.values.begin()));
        break;
    }
    case BindingKind::Keyword: {
        auto it = std::find(r.words.begin(), r.words.end(), v.text);
        if (it != r.words.end())
            c.control<QComboBox>(r.control)->setCurrentIndex(int(it - r.words.begin()));
        break;
    }
    case BindingKind::ItemText: {
        QComboBox *box = c.control<QComboBox>(r.control);
        const QString text = fromFileText(v.text);
        int found = -1;
        for (int i = 0; i < box->count() && found < 0; ++i)
            if (storedText(box, i).compare(text, Qt::CaseInsensitive) == 0)
                found = i;
        box->setCurrentIndex(found);
        break;
    }
    case BindingKind::Position:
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
    markLoaded(r, c);
}

namespace {

// A list that shows no item writes nothing: the file keeps the value it had,
// rather than one that no item offers.
void saveRow(const BindingRow &r, const BindingContext &c)
{
    IniFile &ini = c.ini;
    const std::string &s = c.section;
    switch (r.kind) {
    case BindingKind::Flag:
        ini.writeBool(s, r.keyWritten, c.control<QCheckBox>(r.control)->isChecked());
        break;
    case BindingKind::Presence:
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
        const int pos = c.control<QComboBox>(r.control)->currentIndex();
        if (pos >= 0)
            ini.writeInteger(s, r.keyWritten, pos + r.offset);
        break;
    }
    case BindingKind::ValueList: {
        const int pos = c.control<QComboBox>(r.control)->currentIndex();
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
        if (box->currentIndex() >= 0)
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

// Each row's load mark is a property of its control, so each window keeps its
// own: true when the load reached the row, otherwise what the row's controls
// showed when the load ended.
QByteArray loadMarkName(const std::string &section)
{
    return QByteArray("halvaneLoad.") + section.c_str();
}

QVariantList controlStates(const BindingRow &r, QWidget *window)
{
    QVariantList states;
    std::vector<std::string> names{r.control};
    names.insert(names.end(), r.moreControls.begin(), r.moreControls.end());
    for (const std::string &name : names) {
        const QWidget *w = window->findChild<QWidget *>(QString::fromStdString(name));
        if (!w)
            qFatal("no control named %s", name.c_str());
        const QMetaProperty user = w->metaObject()->userProperty();
        states << (user.isValid() ? user.read(w) : QVariant());
        if (const auto *box = qobject_cast<const QComboBox *>(w))
            states << box->currentIndex();
    }
    return states;
}

bool shouldSave(const BindingRow &r, const BindingContext &c)
{
    const QVariant mark = c.control<QWidget>(r.control)->property(loadMarkName(c.section));
    if (!mark.isValid() || mark.typeId() == QMetaType::Bool)
        return true;  // reached, or no load ran
    return mark.toList() != controlStates(r, c.window);
}

void markLoaded(const BindingRow &r, const BindingContext &c)
{
    c.control<QWidget>(r.control)->setProperty(loadMarkName(c.section), true);
}

} // namespace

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
        return c.byName ? c.byName->contains(key) : c.window->findChild<QWidget *>(key) != nullptr;
    };
    return built(r.control) && std::all_of(r.moreControls.begin(), r.moreControls.end(), built);
}

void loadSection(const SectionTable &table, QWidget *window, IniFile &ini, DeferredRows *deferred)
{
    const QHash<QString, QWidget *> controls = controlsByName(window);
    const BindingContext c{window, ini, table.section, &controls};
    for (const BindingRow &r : table.rows) {
        if (!deferred || rowIsBuilt(r, c)) {
            applyRowValue(r, c, readRowValue(r, ini, table.section));
            continue;
        }
        // Every value is read now, so a value the load refuses stops it
        // here, whichever page shows it.
        RowValue value = readRowValue(r, ini, table.section);
        if (r.kind == BindingKind::Special && r.check) {
            try {
                r.check(ini, table.section);
            } catch (...) {
                // What its load function did before it failed shows on the page.
                deferred->add(table, r, std::move(value), true);
                throw;
            }
        }
        deferred->add(table, r, std::move(value));
    }
}

void rememberUnreachedRows(const SectionTable &table, QWidget *window)
{
    const QByteArray name = loadMarkName(table.section);
    for (const BindingRow &r : table.rows) {
        QWidget *w = window->findChild<QWidget *>(QString::fromStdString(r.control));
        if (w && !w->property(name).isValid())
            w->setProperty(name, controlStates(r, window));
    }
}

void saveSection(const SectionTable &table, QWidget *window, IniFile &ini)
{
    const QHash<QString, QWidget *> controls = controlsByName(window);
    const BindingContext c{window, ini, table.section, &controls};
    if (table.saveOrder.empty()) {
        for (const BindingRow &r : table.rows)
            if (shouldSave(r, c))
                saveRow(r, c);
        return;
    }
    // A row the save order leaves out would never be written: it must list
    // every row once (each name it lists is looked up below).
    const std::set<std::string> listed(table.saveOrder.begin(), table.saveOrder.end());
    if (listed.size() != table.rows.size() || table.saveOrder.size() != table.rows.size())
        qFatal("the save order of [%s] does not list every row once", table.section.c_str());
    for (const std::string &name : table.saveOrder) {
        auto it = std::find_if(table.rows.begin(), table.rows.end(),
                               [&](const BindingRow &r) { return r.control == name; });
        if (it == table.rows.end())
            qFatal("save order names %s, which has no row", name.c_str());
        if (shouldSave(*it, c))
            saveRow(*it, c);
    }
}
