/*
 * Keeps the curves of the assigned joystick axes, one row per assigned slot. load reads each
 * slot's text and readRow parses it into table_, while savedTable_ keeps what the file holds. A
 * row counts as changed only when it is edited and differs from savedTable_. save writes such rows
 * but changes nothing itself. saved() must follow a save that really wrote, so the written rows
 * become the file's state. takeFromFile re-reads one key in the same way.
 */
#include "core/JoystickCurves.h"

#include "core/CurveText.h"
#include "core/IniFile.h"

#include <algorithm>
#include <stdexcept>

void JoystickCurves::load(IniFile &conf, const AxisDescriptions &descriptions)
{
    // slots_ is set first because listedCount() and every loop below depend on it.
    slots_ = AxisAssignments::assignedSlots(descriptions);
    for (int slot : slots_)
        texts_[slot] = conf.readString(Section, AxisSlot(slot).curveKey(), "");

    for (CurveRow &r : table_)
        r = CurveRow();
    edited_.fill(false);
    hasKey_.fill(false);
    asItStands_.fill(true);
    for (std::string &tail : tails_)
        tail.clear();
    // Row k follows the k-th assigned axis whether or not its text is empty.
    for (int k = 0; k < listedCount(); ++k)
        readRow(k);
    // Copied after all rows are parsed, so no row counts as changed right after a load.
    savedTable_ = table_;
}

void JoystickCurves::readRow(int k)
{
    const std::string &text = texts_[slots_[k]];
    hasKey_[k] = !text.empty();
    // The tail is stored per slot so that save and saved append it unchanged after the formatted
    // numbers.
    tails_[slots_[k]] = curveTextTail(text);
    table_[k] = CurveRow();
    // A number that is no integer stops nothing but its own entry.
    asItStands_[k] = text.empty() || readCurveText(text, table_[k], LargestValue);
}

std::vector<std::string> JoystickCurves::save(IniFile &conf, const std::vector<std::string> &skip) const
{
    std::vector<std::string> written;
    for (int k = 0; k < listedCount(); ++k) {
        const std::string key = keyOf(k);
        // A row that is unchanged, or whose key is in skip, keeps whatever the file holds.
        if (!isChanged(k) || std::find(skip.begin(), skip.end(), key) != skip.end())
            continue;
        conf.writeString(Section, key, formatCurveText(table_[k]) + tails_[slots_[k]]);
        written.push_back(key);
    }
    return written;
}

void JoystickCurves::saved(const std::vector<std::string> &written)
{
    for (int k = 0; k < listedCount(); ++k) {
        if (std::find(written.begin(), written.end(), keyOf(k)) == written.end())
            continue;
        const int slot = slots_[k];
        // This rebuilds the text exactly as save wrote it, so texts_ matches the file again.
        texts_[slot] = formatCurveText(table_[k]) + tails_[slot];
        savedTable_[k] = table_[k];
        edited_[k] = false;
        hasKey_[k] = true;
        asItStands_[k] = true;
    }
}

void JoystickCurves::takeFromFile(IniFile &conf, const std::string &key)
{
    for (int k = 0; k < listedCount(); ++k) {
        if (keyOf(k) != key)
            continue;
        texts_[slots_[k]] = conf.readString(Section, key, "");
        readRow(k);
        // The row now equals the file's copy, so it no longer counts as changed even if it was
        // edited.
        savedTable_[k] = table_[k];
        edited_[k] = false;
    }
}

std::vector<std::string> JoystickCurves::changedKeys() const
{
    std::vector<std::string> keys;
    for (int k = 0; k < listedCount(); ++k)
        if (isChanged(k))
            keys.push_back(keyOf(k));
    return keys;
}

std::string JoystickCurves::keyOf(int k) const
{
    return isListed(k) ? AxisSlot(slots_[k]).curveKey() : std::string();
}

void JoystickCurves::restore(const Choice &choice)
{
    table_ = choice.table;
    // savedTable_ is not touched, so isChanged still compares the restored rows with the file.
    edited_ = choice.edited;
}

void JoystickCurves::markEdited(int k)
{
    if (isListed(k))
        edited_[k] = true;
}

CurveRow &JoystickCurves::row(int k)
{
    if (!isListed(k))
        throw std::out_of_range("curve row " + std::to_string(k));
    return table_[k];
}

const CurveRow &JoystickCurves::row(int k) const
{
    // This shares the range check and the std::out_of_range of the non-const overload.
    return const_cast<JoystickCurves *>(this)->row(k);
}
