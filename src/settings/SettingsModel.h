#pragma once
#include "settings/BindingRow.h"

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
// them: for every row of the key tables what conf.ini held (or that the key
// was absent), whether the load got to it, and, once its page is built, what
// its controls showed when they were bound. The load fills it without
// widgets; a page's controls are bound to their rows when the page is built.
//
// A row is changed when its controls show something else than when they were
// bound: the player set it (in the window, by --set, a preset or a revert).
// A row whose page was never built is unchanged. A save writes the changed
// rows and nothing else, so a key the file lacks is added only when the
// player sets its control, and a value the window cannot show stays as the
// file has it.
class SettingsModel {
    Q_DECLARE_TR_FUNCTIONS(SettingsModel)
public:
    struct Row {
        const SectionTable *table = nullptr;
        const BindingRow *row = nullptr;
        std::optional<std::string> fileText;  // the entry's value in conf.ini; none: no such key
        bool reached = false;     // the load read it (a load that stopped may not have)
        bool bound = false;       // its controls were set from it
        QVariantList formDefault; // its controls as their page built them
        QVariantList boundState;  // its controls as the binding left them
        QString baseHint;         // the control's own hint
    };

    // The window's key tables in the order the load reads them.
    explicit SettingsModel(const std::vector<const SectionTable *> &tables);

    // A new load: no row reached or bound.
    void startLoad();
    // The load of one section: what the file holds for each of its rows.
    void loadSection(const SectionTable &table, IniFile &ini);
    // Binds the rows whose controls all exist in `window` and are not bound
    // yet, in the load's order: a row the load reached shows the file's value
    // (a key the file lacks leaves the form default, with a hint that says
    // so); one it did not reach keeps what its controls show. Returns how
    // many rows were bound.
    int bind(QWidget *window);

    bool isChanged(const Row &row, QWidget *window) const;
    bool anyChanged(QWidget *window) const;
    // The rows the player changed, in the load's order.
    std::vector<const Row *> changedRows(QWidget *window) const;

    // Writes the changed rows of `table` in its save order, except those
    // `skip` names, adding each to `written` (an error of the store stops it
    // at that row, as it stops a save).
    using RowFilter = std::function<bool(const Row &)>;
    void save(const SectionTable &table, QWidget *window, IniFile &ini, std::vector<const Row *> &written,
              const RowFilter &skip = nullptr) const;
    // After a save that left conf.ini as `now`: every row takes the file's
    // value; the rows written and the ones the file was preferred for
    // (`takenFromFile`) count as unchanged again, the latter showing the
    // file's value, as do unchanged rows another program changed meanwhile.
    void saved(IniFile &now, QWidget *window, const std::set<const Row *> &written,
               const std::set<const Row *> &takenFromFile);

    // The row of the control named so (its main control), or nullptr.
    const Row *rowOf(const QString &control) const;
    const std::vector<Row> &rows() const { return rows_; }

    // The hint of a control whose key conf.ini does not set.
    static QString unsetHint();

private:
    bool isChanged(const Row &row, QWidget *window, const QHash<QString, QWidget *> *controls) const;
    void apply(Row &row, const BindingContext &c);
    void showHint(Row &row, const BindingContext &c);
    BindingContext context(QWidget *window, IniFile &ini, const Row &row,
                           const QHash<QString, QWidget *> &controls) const;

    std::vector<Row> rows_;
    QHash<QString, size_t> byControl_;
};
