#include "core/JoystickCurves.h"

#include "core/CurveText.h"
#include "core/IniFile.h"

#include <stdexcept>

void JoystickCurves::load(IniFile &conf, const AxisDescriptions &descriptions)
{
    slots_ = AxisAssignments::assignedSlots(descriptions);
    for (int slot : slots_)
        texts_[slot] = conf.readString(Section, AxisSlot(slot).curveKey(), "");

    for (CurveRow &r : table_)
        r = CurveRow();
    loaded_.fill(false);
    edited_.fill(false);
    // Row k follows the k-th assigned axis whether or not its text is empty.
    for (int k = 0; k < listedCount(); ++k) {
        const std::string &text = texts_[slots_[k]];
        if (!text.empty()) {
            parseCurveText(text, table_[k]);
            loaded_[k] = true;
        }
    }
}

void JoystickCurves::save(IniFile &conf)
{
    for (int k = 0; k < listedCount(); ++k) {
        if (!isWritten(k))
            continue;
        const int slot = slots_[k];
        texts_[slot] = formatCurveText(table_[k]);
        conf.writeString(Section, AxisSlot(slot).curveKey(), texts_[slot]);
    }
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
