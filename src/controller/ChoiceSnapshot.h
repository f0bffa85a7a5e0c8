#pragma once
#include "core/JoystickCurves.h"
#include "core/KeyEdits.h"
#include "settings/SettingsModel.h"

#include <vector>

// What the player has chosen at one moment: the model's chosen rows, the
// curves with the axes they edited, the editor's range and the edits of
// single keys. An undo step goes from one to another; the file's own
// values are not in it, so a step stays right after another program
// changed keys the player left alone.
struct ChoiceSnapshot {
    std::vector<SettingsModel::Choice> rows;
    JoystickCurves::Choice curves;
    int range = -1;  // the editor's 200 switch: 1 on, 0 off, -1 as the curve needs (the page not built)
    std::vector<KeyEdits::Edit> keyEdits;

    // The same choices: what a save would write is the same. The range and
    // the rows of axes nobody edited do not count (showing is no choice).
    bool sameChoices(const ChoiceSnapshot &other) const
    {
        if (rows != other.rows || curves.edited != other.curves.edited || keyEdits.size() != other.keyEdits.size())
            return false;
        for (size_t k = 0; k < curves.table.size(); ++k)
            if (curves.edited[k] && curves.table[k] != other.curves.table[k])
                return false;
        for (size_t i = 0; i < keyEdits.size(); ++i) {
            const KeyEdits::Edit &a = keyEdits[i], &b = other.keyEdits[i];
            if (a.section != b.section || a.key != b.key || a.value != b.value || a.remove != b.remove)
                return false;
        }
        return true;
    }
};
