/*
 * Keeps the player's changes as an undo stack of steps, each holding a before and an after
 * ChoiceSnapshot plus the restore callback. record asks describe what differs between the two
 * snapshots, names the step from that and pushes a ChangeStep. Undo, redo, the names and clear
 * pass straight through to the owned QUndoStack.
 */
#include "controller/ChangeSteps.h"

#include "controller/ChangeStep.h"
#include "controls/FileText.h"
#include "settings/SettingCatalogue.h"

#include <QUndoStack>
#include <map>
#include <set>

ChangeSteps::ChangeSteps(const SettingsModel &model, const JoystickCurves &curves, const SettingCatalogue &catalogue,
                         Restore restore)
    : model_(model), curves_(curves), catalogue_(catalogue), restore_(std::move(restore)),
      stack_(std::make_unique<QUndoStack>())
{
}

ChangeSteps::~ChangeSteps() = default;

// Prefers the entry's title over its caption, drops '&' marks, spaces and trailing colons, so
// "&Громкость:" gives "Громкость". An unknown control or an empty result gives the control's own
// name.
QString ChangeSteps::captionOf(const SettingCatalogue &catalogue, const QString &control)
{
    const CatalogueEntry *entry = catalogue.find(control);
    QString caption = entry ? (entry->title.isEmpty() ? entry->caption : entry->title) : QString();
    caption.remove(QLatin1Char('&'));
    caption = caption.trimmed();
    while (caption.endsWith(QLatin1Char(':')))
        caption.chop(1);
    return caption.isEmpty() ? control : caption;
}

void ChangeSteps::describe(const ChoiceSnapshot &before, const ChoiceSnapshot &after, QStringList &names,
                           QStringList &ids) const
{
    // Ids are kept once each. A name is added only with a new id and only if not listed yet, so
    // two rows sharing one caption give two ids but one name.
    const auto add = [&](const QString &name, const QString &id) {
        if (!ids.contains(id)) {
            ids << id;
            if (!names.contains(name))
                names << name;
        }
    };
    // The rows whose choice differs (both lists in the rows' order).
    std::map<size_t, const SettingsModel::Choice *> was, is;
    // Rows are matched by index, so a row chosen in only one snapshot counts as changed.
    for (const SettingsModel::Choice &c : before.rows)
        was[c.row] = &c;
    for (const SettingsModel::Choice &c : after.rows)
        is[c.row] = &c;
    std::set<size_t> rows;
    for (const auto &[row, choice] : was)
        if (!is.count(row) || *is[row] != *choice)
            rows.insert(row);
    for (const auto &[row, choice] : is)
        if (!was.count(row))
            rows.insert(row);
    for (size_t row : rows) {
        // Row indices from the snapshots index model_.rows() directly.
        const QString control = QString::fromStdString(model_.rows()[row].row->control);
        add(captionOf(catalogue_, control), QStringLiteral("row:") + control);
    }
    for (int k = 0; k < curves_.listedCount(); ++k) {
        // An axis counts when its edited flag flips, or when either side edited it and the tables
        // differ. Tables of axes neither side edited are ignored, as in sameChoices.
        const bool differs = before.curves.edited[size_t(k)] != after.curves.edited[size_t(k)]
            || ((before.curves.edited[size_t(k)] || after.curves.edited[size_t(k)])
                && before.curves.table[size_t(k)] != after.curves.table[size_t(k)]);
        if (differs)
            add(tr("Кривая оси %1").arg(QString::fromStdString(curves_.keyOf(k))),
                QStringLiteral("curve:%1").arg(k));
    }
    using Key = std::pair<std::string, std::string>;
    std::map<Key, const KeyEdits::Edit *> editsWas, editsIs;
    for (const KeyEdits::Edit &e : before.keyEdits)
        editsWas[{e.section, e.key}] = &e;
    for (const KeyEdits::Edit &e : after.keyEdits)
        editsIs[{e.section, e.key}] = &e;
    const auto keyChanged = [](const KeyEdits::Edit *a, const KeyEdits::Edit *b) {
        return !a || !b || a->value != b->value || a->remove != b->remove;
    };
    std::set<Key> keys;
    // A key missing from after gets a null partner, which keyChanged treats as changed.
    for (const auto &[key, edit] : editsWas)
        if (keyChanged(edit, editsIs.count(key) ? editsIs[key] : nullptr))
            keys.insert(key);
    for (const auto &[key, edit] : editsIs)
        if (!editsWas.count(key))
            keys.insert(key);
    for (const Key &key : keys) {
        const QString name = fromFileText(key.first) + QLatin1Char('/') + fromFileText(key.second);
        add(tr("Ключ %1").arg(name), QStringLiteral("key:") + name);
    }
}

void ChangeSteps::record(const ChoiceSnapshot &before, const ChoiceSnapshot &after, const QString &name,
                         bool mergeable, qint64 nowMs)
{
    QStringList names, ids;
    describe(before, after, names, ids);
    QString stepName = name;
    if (stepName.isEmpty())
        stepName = names.size() == 1 ? names.front() : tr("Изменено настроек: %1").arg(names.size());
    // Only unnamed, mergeable steps get a merge key. It is the ids in describe's order, so the
    // same set of changes gives the same key. A named step never merges.
    const QString mergeKey = mergeable && name.isEmpty() ? ids.join(QLatin1Char(',')) : QString();
    // The stack takes ownership of the pushed step.
    stack_->push(new ChangeStep(before, after, stepName, mergeKey, nowMs, restore_));
}

bool ChangeSteps::canUndo() const
{
    return stack_->canUndo();
}

bool ChangeSteps::canRedo() const
{
    return stack_->canRedo();
}

QString ChangeSteps::undoName() const
{
    return stack_->undoText();
}

QString ChangeSteps::redoName() const
{
    return stack_->redoText();
}

void ChangeSteps::undo()
{
    stack_->undo();
}

void ChangeSteps::redo()
{
    stack_->redo();
}

bool ChangeSteps::clear()
{
    // Counted before clear, which empties the stack.
    const bool any = stack_->count() > 0;
    stack_->clear();
    return any;
}
