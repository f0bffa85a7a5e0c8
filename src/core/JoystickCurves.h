#pragma once
#include "core/AxisAssignments.h"
#include "core/CurveRow.h"

#include <array>
#include <string>
#include <vector>

class IniFile;

// Row k belongs to the k-th assigned axis (item k of the axis list), not to
// slot k; rows from the number of assigned axes upward are never used.
using CurveTable = std::array<CurveRow, AxisSlot::Count>;
// One curve text per slot: as read by the load, as written by the last save;
// empty for unassigned slots.
using AxisCurveTexts = std::array<std::string, AxisSlot::Count>;

// The curves of the assigned axes in conf.ini [rts_joystick].
class JoystickCurves {
public:
    static constexpr const char *Section = "rts_joystick";

    // Reads the curve keys of the assigned axes only. A missing or empty key
    // leaves its axis's row unset; a number that is no integer raises
    // AppError, with the rows before it already filled.
    void load(IniFile &conf, const AxisDescriptions &descriptions);
    // Writes the rows of the assigned axes under their keys, in slot order:
    // each row that the load read from its key, and each row the player
    // edited. A row whose key was missing (or that a load stopped before) and
    // that nobody edited is not written: the game gets no invented curve.
    // Keys of unassigned axes stay as they are in the file.
    void save(IniFile &conf);

    // The player changed row k (a point, a box or a preset while it was shown).
    void markEdited(int k);
    // Whether the save writes row k.
    bool isWritten(int k) const { return isListed(k) && (loaded_[k] || edited_[k]); }

    int listedCount() const { return int(slots_.size()); }
    bool isListed(int row) const { return row >= 0 && row < listedCount(); }
    // Raises std::out_of_range for a row outside the listed axes.
    CurveRow &row(int k);
    const CurveRow &row(int k) const;

    const CurveTable &table() const { return table_; }
    const AxisCurveTexts &texts() const { return texts_; }

private:
    std::vector<int> slots_;   // the assigned slots, ascending: row k is slots_[k]
    CurveTable table_;
    AxisCurveTexts texts_;
    std::array<bool, AxisSlot::Count> loaded_{};  // row k was read from its key
    std::array<bool, AxisSlot::Count> edited_{};  // row k was changed by the player
};
