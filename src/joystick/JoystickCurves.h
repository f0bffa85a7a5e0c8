#pragma once
#include "joystick/AxisAssignments.h"
#include "joystick/CurveRow.h"

#include <array>
#include <string>
#include <vector>

class TIniFile;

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
    void load(TIniFile &conf, const AxisDescriptions &descriptions);
    // Writes every assigned axis's row under its key, in slot order. Keys of
    // unassigned axes stay as they are in the file.
    void save(TIniFile &conf);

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
};
