#pragma once
#include "controller/ChoiceSnapshot.h"

#include <QCoreApplication>
#include <QString>
#include <functional>
#include <memory>

class ChangeStep;
class QUndoStack;
class SettingCatalogue;

// The player's changes as steps to undo and redo, each named after what it
// changed ("Громкость музыки", "Набор настроек «VR»", a count of settings).
// Made on the first change; a load or a save empties it.
class ChangeSteps {
    Q_DECLARE_TR_FUNCTIONS(ChangeSteps)
public:
    using Restore = std::function<void(const ChoiceSnapshot &)>;
    ChangeSteps(const SettingsModel &model, const JoystickCurves &curves, const SettingCatalogue &catalogue,
                Restore restore);
    ~ChangeSteps();

    // A change from `before` to `after`. `name` empty: named after what
    // changed. `mergeable`: it may join the last step when it changed the
    // same thing a moment ago (a drag, typing).
    void record(const ChoiceSnapshot &before, const ChoiceSnapshot &after, const QString &name, bool mergeable,
                qint64 nowMs);

    bool canUndo() const;
    bool canRedo() const;
    QString undoName() const;
    QString redoName() const;
    void undo();
    void redo();
    // Drops every step; false when there was none.
    bool clear();

    // The caption of the setting whose control is named so, as the window shows it.
    static QString captionOf(const SettingCatalogue &catalogue, const QString &control);

private:
    // What changed from `before` to `after`: the names, and the same as ids.
    void describe(const ChoiceSnapshot &before, const ChoiceSnapshot &after, QStringList &names,
                  QStringList &ids) const;

    const SettingsModel &model_;
    const JoystickCurves &curves_;
    const SettingCatalogue &catalogue_;
    Restore restore_;
    std::unique_ptr<QUndoStack> stack_;
};
