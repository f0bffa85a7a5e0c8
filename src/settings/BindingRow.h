#pragma once
#include <QHash>
#include <QString>
#include <QVariantList>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class IniFile;
class QComboBox;

// How one control is tied to one key of conf.ini.
enum class BindingKind {
    Flag,       // check box: readBool / writeBool
    Presence,   // check box: checked when the key exists; unchecked removes it
    TwoValue,   // check box: checked when the integer equals C; writes C or U
    Index,      // drop-down: item (value - k); writes position + k
    ValueList,  // drop-down: one integer per item
    Keyword,    // drop-down: one word per item, exact match
    ItemText,   // drop-down: item text (its data when set), letter case ignored on reading
    Position,   // track bar: position clamped into range
    Text,       // edit box: the text
    Special     // a row of its own: load/save functions beside the page's table
};

// What a row's functions get: the window (controls are found by objectName),
// the pass's open store and the section being handled.
struct BindingContext {
    QWidget *window;
    IniFile &ini;
    std::string section;
    // The window's controls by objectName, taken once for the pass (a search
    // of the whole window for every row costs more than the rest of the
    // load); a name several widgets share (held as nullptr) is searched for.
    const QHash<QString, QWidget *> *byName = nullptr;

    template <class T> T *control(const std::string &name) const
    {
        const QString key = QString::fromStdString(name);
        T *w = byName ? qobject_cast<T *>(byName->value(key)) : nullptr;
        if (!w)
            w = window->findChild<T *>(key);
        if (!w)
            qFatal("no control named %s", name.c_str());
        return w;
    }
};

struct BindingRow {
    std::string control;       // objectName of the control
    std::string keyRead;       // key name the load pass reads
    std::string keyWritten;    // key name the save pass writes
    BindingKind kind = BindingKind::Flag;
    int readDefault = 0;       // integer and boolean reads (false 0, true 1)
    std::string textDefault;   // text reads (Windows-1251 bytes)
    int offset = 0;            // Index: k
    int checkedValue = 0;      // TwoValue: C
    int uncheckedValue = 0;    // TwoValue: U
    std::vector<int> values;   // ValueList: one per item
    std::vector<std::string> words;  // Keyword: one per item
    std::function<void(const BindingContext &)> load;  // Special
    std::function<void(const BindingContext &)> save;  // Special
    std::vector<std::string> moreControls;  // Special: further controls the row writes from
};

// One section's rows in the order the load pass reads them, and the order in
// which the save pass writes them (control names; empty: the same order).
struct SectionTable {
    std::string section;
    std::vector<BindingRow> rows;
    std::vector<std::string> saveOrder;
};

// Short constructors so that a key table reads as one row per line.
namespace Bind {
BindingRow Flag(const char *control, const char *keyRead, const char *keyWritten, bool readDefault);
BindingRow Presence(const char *control, const char *keyRead, const char *keyWritten);
BindingRow TwoValue(const char *control, const char *keyRead, const char *keyWritten, int checked, int unchecked, int readDefault);
BindingRow Index(const char *control, const char *keyRead, const char *keyWritten, int offset, int readDefault);
BindingRow ValueList(const char *control, const char *keyRead, const char *keyWritten, std::vector<int> values, int readDefault);
BindingRow Keyword(const char *control, const char *keyRead, const char *keyWritten, std::vector<std::string> words, const char *readDefault);
BindingRow ItemText(const char *control, const char *keyRead, const char *keyWritten, const char *readDefault);
BindingRow Position(const char *control, const char *keyRead, const char *keyWritten, int readDefault);
BindingRow Text(const char *control, const char *keyRead, const char *keyWritten, const char *readDefault);
// `key`: the key the functions read and write, when they handle one (it
// tells the key table and the search which control owns it).
BindingRow Special(const char *control, std::function<void(const BindingContext &)> load,
                   std::function<void(const BindingContext &)> save, const char *key = "");

// The short forms. One name: the control is named as its key, which is read
// and written under that name. Two names: the control, then the key (read and
// written; lookups ignore letter case, so only the spelling of a new line
// matters). The long forms above remain for keys read under another name.
inline BindingRow Flag(const char *key, bool d) { return Flag(key, key, key, d); }
inline BindingRow Flag(const char *c, const char *key, bool d) { return Flag(c, key, key, d); }
inline BindingRow Presence(const char *key) { return Presence(key, key, key); }
inline BindingRow Presence(const char *c, const char *key) { return Presence(c, key, key); }
inline BindingRow TwoValue(const char *key, int on, int off, int d) { return TwoValue(key, key, key, on, off, d); }
inline BindingRow TwoValue(const char *c, const char *key, int on, int off, int d) { return TwoValue(c, key, key, on, off, d); }
inline BindingRow Index(const char *key, int k, int d) { return Index(key, key, key, k, d); }
inline BindingRow Index(const char *c, const char *key, int k, int d) { return Index(c, key, key, k, d); }
inline BindingRow ValueList(const char *key, std::vector<int> v, int d) { return ValueList(key, key, key, std::move(v), d); }
inline BindingRow ValueList(const char *c, const char *key, std::vector<int> v, int d) { return ValueList(c, key, key, std::move(v), d); }
inline BindingRow Keyword(const char *key, std::vector<std::string> w, const char *d) { return Keyword(key, key, key, std::move(w), d); }
inline BindingRow Keyword(const char *c, const char *key, std::vector<std::string> w, const char *d) { return Keyword(c, key, key, std::move(w), d); }
inline BindingRow ItemText(const char *key, const char *d) { return ItemText(key, key, key, d); }
inline BindingRow ItemText(const char *c, const char *key, const char *d) { return ItemText(c, key, key, d); }
inline BindingRow Position(const char *key, int d) { return Position(key, key, key, d); }
inline BindingRow Position(const char *c, const char *key, int d) { return Position(c, key, key, d); }
inline BindingRow Text(const char *key, const char *d) { return Text(key, key, key, d); }
inline BindingRow Text(const char *c, const char *key, const char *d) { return Text(c, key, key, d); }
} // namespace Bind

// What the load reads for one row, to put into its controls.
struct RowValue {
    int number = 0;      // booleans as 0/1
    std::string text;    // Windows-1251 bytes
    std::string raw;     // the entry's text as the file holds it
    bool isNumber = true;  // integer kinds: the text is an integer, not a word read as the default
};
RowValue readRowValue(const BindingRow &r, IniFile &ini, const std::string &section);
// Puts the value into the row's controls, as the load does: a Special row
// runs its load function with c.ini. A list whose items hold no match for a
// keyword or a number the file holds gets one more item with the file's own
// text, selected, so that the window shows what the file says.
void applyRowValue(const BindingRow &r, const BindingContext &c, const RowValue &value);
// A list's item for a value the file holds that none of its own items
// stands for: added with the file's text and selected, it writes nothing, so
// the file keeps its value until the player picks another item.
void showUnmatched(QComboBox *box, const std::string &raw);
void dropUnmatchedItem(QComboBox *box);
bool isUnmatchedItem(const QComboBox *box, int index);
// Writes the row from its controls into c.ini, as a save does.
void writeRow(const BindingRow &r, const BindingContext &c);
// Every control of the row exists in c.window.
bool rowIsBuilt(const BindingRow &r, const BindingContext &c);
// What the row's controls show: each one's value property (and a list's
// selected position), in the order control, moreControls.
QVariantList controlStates(const BindingRow &r, const BindingContext &c);
// Puts states taken by controlStates back into the controls (signals run as
// for a load).
void setControlStates(const BindingRow &r, const BindingContext &c, const QVariantList &states);
// What BindingContext::byName holds for a window.
QHash<QString, QWidget *> controlsByName(QWidget *window);
