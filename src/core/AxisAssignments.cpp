/*
 * Builds one text per axis slot from [HotKey move], reading both key forms of each slot and adding
 * the slot's suffix. Values starting with '-' then get the inverted mark. assignedSlots turns the
 * filled texts into the ordered list of slot indices.
 */
#include "core/AxisAssignments.h"

#include "core/Cp1251.h"
#include "core/IniFile.h"

AxisDescriptions AxisAssignments::read(IniFile &settings, const AxisWording &wording)
{
    AxisDescriptions descriptions;
    for (int i = 0; i < AxisSlot::Count; ++i) {
        const AxisSlot slot(i);
        // The second form is read after the first, so its value overwrites when both keys exist.
        for (const std::string &key : {slot.firstFormKey(), slot.secondFormKey()}) {
            // An empty value still assigns the slot: its text is the suffix alone.
            if (settings.valueExists(Section, key))
                descriptions[i] = settings.readString(Section, key, "None") + slot.descriptionSuffix(wording.onDevice);
        }
    }

    // The game reads a value starting with "-" as the inverted axis.
    static const std::string russianMark = cp1251::fromUtf8(" (инверсно)");
    // The wording is UTF-8 and is converted, so the mark matches the Windows-1251 bytes of the
    // value it follows.
    const std::string invertedMark = wording.inverted.empty() ? russianMark : cp1251::fromUtf8(wording.inverted);
    for (std::string &text : descriptions) {
        // The emptiness check guards text[0].
        if (!text.empty() && text[0] == '-')
            text += invertedMark;
    }
    return descriptions;
}

AxisDescriptions AxisAssignments::readFile(const std::string &settingsIniPath, const AxisWording &wording)
{
    IniFile settings(settingsIniPath);
    return read(settings, wording);
}

std::vector<int> AxisAssignments::assignedSlots(const AxisDescriptions &descriptions)
{
    std::vector<int> slots;
    for (int i = 0; i < AxisSlot::Count; ++i) {
        if (!descriptions[i].empty())
            slots.push_back(i);
    }
    return slots;
}
