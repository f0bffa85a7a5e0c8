#include "core/JoystickCurves.h"

#include "core/CurveText.h"
#include "core/IniFile.h"

#include <algorithm>
#include <stdexcept>

void JoystickCurves::load(IniFile &conf, const AxisDescriptions &descriptions)
{
    slots_ = AxisAssignments::assignedSlots(descriptions);
    for (int slot : slots_)
        texts_[slot] = conf.readString(Section, AxisSlot(slot).curveKey(), "");

    for (CurveRow &r : table_)
        r = CurveRow();
    edited_.fill(false);
    hasKey_.fill(false);
    for (std::string &tail : tails_)
        tail.clear();
    // Row k follows the k-th assigned axis whether or not its text is empty.
    for (int k = 0; k < listedCount(); ++k) {
        const std::string &text = texts_[slots_[k]];
        hasKey_[k] = !text.empty();
        if (!text.empty()) {
            tails_[slots_[k]] = curveTextTail(text);
            // A bad number stops the load: the rows read so far count as the file's.
            try {
                parseCurveText(text, table_[k]);
            } catch (...) {
                savedTable_ = table_;
                throw;
            }
        }
    }
    savedTable_ = table_;
}

std::vector<std::string> JoystickCurves::save(IniFile &conf, const std::vector<std::string> &skip) const
{
    std::vector<std::string> written;
    for (int k = 0; k < listedCount(); ++k) {
        const std::string key = keyOf(k);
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
        texts_[slot] = formatCurveText(table_[k]) + tails_[slot];
        savedTable_[k] = table_[k];
        edited_[k] = false;
        hasKey_[k] = true;
    }
}

void JoystickCurves::takeFromFile(IniFile &conf, const std::string &key)
{
    for (int k = 0; k < listedCount(); ++k) {
        if (keyOf(k) != key)
            continue;
        const int slot = slots_[k];
        texts_[slot] = conf.readString(Section, key, "");
        tails_[slot] = curveTextTail(texts_[slot]);
        CurveRow row;
        if (!texts_[slot].empty())
            parseCurveText(texts_[slot], row);
        table_[k] = savedTable_[k] = row;
        edited_[k] = false;
        hasKey_[k] = !texts_[slot].empty();
    }
}

std::string JoystickCurves::keyOf(int k) const
{
    return isListed(k) ? AxisSlot(slots_[k]).curveKey() : std::string();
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
    return const_cast<JoystickCurves *>(this)->row(k);
}
