#pragma once
#include "core/ConfSession.h"
#include "core/KeyEdits.h"
#include "joystick/JoystickPage.h"
#include "settings/SettingsModel.h"

class QWidget;

// The player's changes as the window holds them: the rows of the settings
// model (the pages' controls, the force feedback switch among them), the
// joystick page's curve rows and the edits of single keys, written in the
// save's order of sections, the single keys last.
class WindowChanges : public ConfSession::Changes {
public:
    WindowChanges(SettingsModel &model, QWidget *window, JoystickPage &joystick, KeyEdits &keyEdits);

    // What the controls show that the model and the curve rows have not taken
    // yet (an edit whose queued check has not run) becomes the player's; with
    // `reportBadText` (before a save) a box whose text is no number raises.
    // Returns whether a row of the model took a value.
    bool takeEdits(bool reportBadText = false);
    // Queries: they read the model, the curves and the key edits and change none.
    std::vector<ConfSession::KeyName> pendingKeys() const override;
    bool any() const;
    void applyTo(IniFile &ini, const std::vector<ConfSession::KeyName> &takeFromFile,
                 std::shared_ptr<Applied> &applied) override;
    void saved(IniFile &now, const Applied *applied, const std::vector<ConfSession::KeyName> &takenFromFile,
               bool complete) override;

private:
    SettingsModel &model_;
    QWidget *window_;
    JoystickPage &joystick_;
    KeyEdits &keyEdits_;
};
