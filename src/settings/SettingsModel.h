#pragma once
#include "settings/BindingRow.h"
#include "core/SetupFile.h"

#include <QCoreApplication>
#include <QHash>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

class IniFile;

// The values of the window's settings, apart from the widgets that show
// them. For every row of the key tables it holds what conf.ini holds (or
// that the key is absent), the form default, and the value the player chose
// (or none): the entry a save writes for it. The load fills it without
// widgets; a page's controls are bound to their rows when the page is built
// and show the row's value; the player's edits come back as choices.
//
// A row is changed when the player chose a value other than the one the file
// holds, or chose any value for a key the file lacks. Showing a row (its
// page built, a clamp of what the file holds) is no choice. A save writes the
// changed rows from what the model holds and nothing else.
class SettingsModel {
    Q_DECLARE_TR_FUNCTIONS(SettingsModel)
public:
    using Entry = std::optional<std::string>;  // a key's value; none: no such key

    struct Row {
        const SectionTable *table = nullptr;
        const BindingRow *row = nullptr;
        Entry fileText;           // the entry's value in conf.ini
        bool reached = false;     // the load read it (a load that stopped may not have)
        bool bound = false;       // its controls show it
        QVariantList formDefault; // its controls as their page built them
        QVariantList shown;       // its controls as the model or the player last left them
        Entry shownWrites;        // what a save would write for the file's value as shown
        bool chosen = false;      // the player chose a value
        Entry chosenEntry;        // ... and this is what a save writes for it
    };

    // The window's key tables in the order the load reads them.
    explicit SettingsModel(const std::vector<const SectionTable *> &tables);

    // A new load: no row reached, bound or chosen.
    void startLoad();
    // The load of one section: what the file holds for each of its rows.
    void loadSection(const SectionTable &table, IniFile &ini);
    // Binds the rows whose controls all exist in `window` and are not bound
    // yet, in the load's order: a row the load reached shows the file's value
    // (a key the file lacks shows the game's own default where it is known,
    // else the form default, in the unset style); one it did not reach keeps
    // what its controls show. Returns how many rows were bound.
    int bind(QWidget *window);

    // The player chose what the controls named so show (also the value they
    // already showed): every bound row holding that control takes it.
    void choose(const QString &control, QWidget *window);
    // Every bound row whose controls show something other than the model
    // left there takes what they show: the player's edit, or what a handler
    // did because of it. Returns whether any row took a value. A control
    // whose text is no value yet (a number box holding pasted letters) keeps
    // its row's last value, or, with `reportBadText` (before a save), raises
    // the box's error.
    bool takeEdits(QWidget *window, bool reportBadText = false);
    // The same for the rows holding the control named so.
    void takeEditsOf(const QString &control, QWidget *window);
    // The row goes back to the file's value (a key the file lacks: unset again).
    void revert(const QString &control, QWidget *window);

    bool isChanged(const Row &row) const;
    bool anyChanged() const;
    // The rows the player changed, in the load's order.
    std::vector<const Row *> changedRows() const;
    // Whether a control of the named one's rows is changed or unset.
    bool isControlChanged(const QString &control) const;
    bool isControlUnset(const QString &control) const;
    // The control belongs to a row (as its main control or a further one).
    bool isControlOfRow(const QString &control) const { return byAnyControl_.contains(control); }
    // Every row holding the control is bound to its controls.
    bool isControlBound(const QString &control) const;

    // Writes the changed rows of `table` in its save order, except those
    // `skip` names, adding each to `written` (an error of the store stops it
    // at that row, as it stops a save).
    using RowFilter = std::function<bool(const Row &)>;
    void save(const SectionTable &table, IniFile &ini, std::vector<const Row *> &written,
              const RowFilter &skip = nullptr) const;
    // After a save that left conf.ini as `now`: every row takes the file's
    // value; the rows written and the ones the file was preferred for
    // (`takenFromFile`) are no longer the player's, the latter showing the
    // file's value, as do unchanged rows another program changed meanwhile.
    void saved(IniFile &now, QWidget *window, const std::set<const Row *> &written,
               const std::set<const Row *> &takenFromFile);
    // Another program changed conf.ini (now `now`): rows the player did not
    // change show its new value.
    void followFile(IniFile &now, QWidget *window);
    // The rows whose entry in `now` differs from what the model holds as the file's.
    std::vector<const Row *> rowsChangedIn(IniFile &now) const;

    // Named setups: every keyed row's value as a save would leave it (the
    // player's choice, else the file's; a key neither sets is left out) ...
    std::vector<SetupEntry> currentEntries() const;
    // ... and a setup's values taken as the player's choices, all in one
    // call: the rows of those keys show them (a row bound later too); a
    // value the file holds is no change.
    void chooseEntries(const std::vector<SetupEntry> &entries, QWidget *window);

    // What the player chose in one row, kept by the undo steps: the entry a
    // save writes and what the controls showed for it. Two choices are the
    // same when they write the same.
    struct Choice {
        size_t row = 0;  // index into rows()
        Entry entry;
        QVariantList shown;
        bool operator==(const Choice &other) const { return row == other.row && entry == other.entry; }
        bool operator!=(const Choice &other) const { return !(*this == other); }
    };
    // The rows the player chose a value for, in the load's order.
    std::vector<Choice> choices() const;
    // The player's choices become these: the other rows go back to the
    // file's value, these show what they showed (a row bound since, the
    // value it writes).
    void restoreChoices(const std::vector<Choice> &choices, QWidget *window);

    // The row of the control named so (its main control), or nullptr.
    const Row *rowOf(const QString &control) const;
    const std::vector<Row> &rows() const { return rows_; }

    // The hint of a control whose key conf.ini does not set.
    static QString unsetHint();

private:
    void apply(Row &row, const BindingContext &c);
    void takeChoice(Row &row, const BindingContext &c, bool reportBadText = false);
    void showUnset(Row &row, const BindingContext &c);
    void showChosen(Row &row, const BindingContext &c);
    bool restoreChoice(Row &row, const Choice *choice, const BindingContext &c);
    // The file lacks the row's key and the player has not set it.
    bool isUnset(const Row &row) const;
    std::vector<Row *> rowsHolding(const QString &control);

    std::vector<Row> rows_;
    int applying_ = 0;  // > 0 while the model itself sets controls: no edit of the player's
    QHash<QString, size_t> byControl_;
    QMultiHash<QString, size_t> byAnyControl_;  // main and further controls
};
