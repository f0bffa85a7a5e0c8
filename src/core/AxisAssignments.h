#pragma once
#include "core/AxisSlot.h"

#include <array>
#include <string>
#include <vector>

class IniFile;

// One text per axis slot (Windows-1251 bytes): the game function the axis
// drives, the slot's suffix and, for an inverted axis, " (инверсно)". An
// empty text means the axis is not assigned.
using AxisDescriptions = std::array<std::string, AxisSlot::Count>;

// The words of the descriptions in the window's language (UTF-8); empty
// ones keep the Russian ") на устройстве " and " (инверсно)".
struct AxisWording {
    std::string onDevice;
    std::string inverted;
};

// Which game function each joystick axis drives, as the active user's
// settings.ini [HotKey move] says. The file is only read.
class AxisAssignments {
public:
    static constexpr const char *Section = "HotKey move";

    // Both key forms are looked up; the second one wins when both are there.
    // A missing file or section leaves every slot unassigned.
    static AxisDescriptions read(IniFile &settings, const AxisWording &wording = {});
    static AxisDescriptions readFile(const std::string &settingsIniPath, const AxisWording &wording = {});

    // Indices of the assigned slots in ascending order: the k-th of them is
    // item k of the axis list and row k of the curve table.
    static std::vector<int> assignedSlots(const AxisDescriptions &descriptions);
};
