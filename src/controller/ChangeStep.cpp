/*
 * An undo step made of two choice snapshots and a restore callback that applies one of them.
 * QUndoStack calls redo when the step is pushed, and that first call is skipped because the
 * choices already stand; later redos apply after_. A step whose key is non-empty takes in the next
 * step with the same key when it comes within the merge window.
 */
#include "controller/ChangeStep.h"

ChangeStep::ChangeStep(ChoiceSnapshot before, ChoiceSnapshot after, const QString &name, const QString &mergeKey,
                       qint64 madeAtMs, Restore restore)
    : before_(std::move(before)), after_(std::move(after)), mergeKey_(mergeKey), lastEditMs_(madeAtMs),
      restore_(std::move(restore))
{
    setText(name);
}

void ChangeStep::undo()
{
    restore_(before_);
}

void ChangeStep::redo()
{
    // pushed_ turns true on the first call, so only the push's own redo is skipped.
    if (!pushed_) {
        pushed_ = true;
        return;
    }
    restore_(after_);
}

bool ChangeStep::mergeWith(const QUndoCommand *other)
{
    const auto *next = static_cast<const ChangeStep *>(other);
    // The window counts from the last merged edit, so a steady drag keeps merging: edits at 0,
    // 1000 and 2400 ms form one step, and one at 4000 starts a new step.
    if (next->mergeKey_ != mergeKey_ || next->lastEditMs_ - lastEditMs_ > MergeWindowMs)
        return false;
    // This step keeps its own before_ and takes the newer after_ and time.
    after_ = next->after_;
    lastEditMs_ = next->lastEditMs_;
    // Dragged back to where it started: no step at all.
    setObsolete(after_.sameChoices(before_));
    return true;
}
