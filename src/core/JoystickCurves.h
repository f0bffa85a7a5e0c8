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
// empty for unassigned slots and missing keys.
using AxisCurveTexts = std::array<std::string, AxisSlot::Count>;

// The curves of the assigned axes in conf.ini [rts_joystick].
class JoystickCurves {
public:
    static constexpr const char *Section = "rts_joystick";

    // Reads the curve keys of the assigned axes only. A missing or empty key
    // leaves its axis's row unset; a number that is no integer leaves its
    // entry unset and marks the row as not shown as it stands.
    void load(IniFile &conf, const AxisDescriptions &descriptions);
    // Writes the rows of the assigned axes that differ from what the load
    // read (or the last save wrote), in slot order, each followed by what its
    // text held after the twelfth number. An untouched row
    // is not written, whatever the file holds: the game gets no invented
    // curve and no line it did not ask for. Keys of unassigned axes stay as
    // they are in the file. `skip`: curve keys to leave as the file has them.
    // Nothing changes here until saved() is told what was written (a save
    // may be a dry run). Returns the keys written.
    std::vector<std::string> save(IniFile &conf, const std::vector<std::string> &skip = {}) const;
    // After a save that wrote these keys: their rows are what the file holds.
    void saved(const std::vector<std::string> &written);
    // The row whose key is `key` takes what conf.ini holds now (the player
    // chose the file's value over theirs).
    void takeFromFile(IniFile &conf, const std::string &key);

    // What the player made of the curves: every row and which axes they
    // edited. The undo steps keep it and put it back.
    struct Choice {
        CurveTable table;
        std::array<bool, AxisSlot::Count> edited{};
        bool operator==(const Choice &other) const { return table == other.table && edited == other.edited; }
        bool operator!=(const Choice &other) const { return !(*this == other); }
    };
    Choice choice() const { return {table_, edited_}; }
    // The curves as the file holds them, no axis edited: what a load leaves.
    Choice fileChoice() const { return {savedTable_, {}}; }
    void restore(const Choice &choice);

    // The player changed row k (a point, a box or a preset while it was shown).
    void markEdited(int k);
    bool isEdited(int k) const { return isListed(k) && edited_[k]; }
    // Whether the player changed row k, so a save writes it: only an edit of
    // that axis counts (showing it, and the clamps of the editor, do not).
    bool isChanged(int k) const { return isEdited(k) && table_[k] != savedTable_[k]; }
    // The keys of the changed rows, in slot order: what a save writes.
    std::vector<std::string> changedKeys() const;
    // The file holds row k's text, and the editor can show it as it stands.
    bool hasKey(int k) const { return isListed(k) && hasKey_[k]; }
    bool isShownAsItStands(int k) const { return !isListed(k) || asItStands_[k]; }
    int slotOf(int k) const { return isListed(k) ? slots_[k] : -1; }
    // The largest value the editor shows (with its wider range).
    static constexpr int32_t LargestValue = 200;
    // The curve key of row k.
    std::string keyOf(int k) const;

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
    CurveTable savedTable_;     // as the file holds it (load, then each save)
    AxisCurveTexts tails_;      // what each slot's text held after its twelfth number
    std::array<bool, AxisSlot::Count> edited_{};  // row k was changed by the player
    std::array<bool, AxisSlot::Count> hasKey_{};  // the file holds row k's text
    std::array<bool, AxisSlot::Count> asItStands_{};  // the editor can show row k's text as it stands
    void readRow(int k);  // row k from its text
};
