#pragma once
#include "controller/ChoiceSnapshot.h"

#include <QString>
#include <QUndoCommand>
#include <functional>

// One step of the player's changes: the choices before and after it. Edits
// of one control that follow one another closely (a bar dragged, a number
// typed) merge into one step.
class ChangeStep : public QUndoCommand {
public:
    using Restore = std::function<void(const ChoiceSnapshot &)>;
    // `mergeKey` empty: the step never merges (a click, a setup, a revert).
    ChangeStep(ChoiceSnapshot before, ChoiceSnapshot after, const QString &name, const QString &mergeKey,
               qint64 madeAtMs, Restore restore);

    void undo() override;
    void redo() override;
    int id() const override { return mergeKey_.isEmpty() ? -1 : 1; }
    bool mergeWith(const QUndoCommand *other) override;

    // How close two edits must follow for one step.
    static constexpr qint64 MergeWindowMs = 1500;

private:
    ChoiceSnapshot before_;
    ChoiceSnapshot after_;
    QString mergeKey_;
    qint64 lastEditMs_;
    Restore restore_;
    bool pushed_ = false;  // the push's own redo: the window shows the step already
};
