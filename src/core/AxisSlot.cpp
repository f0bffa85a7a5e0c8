/*
 * Maps a slot index 0..31 to a device (index / 8) and an axis name (index % 8), and builds the
 * settings and curve key names and the description suffix from the two.
 */
#include "core/AxisSlot.h"

#include "core/Cp1251.h"

#include <stdexcept>

namespace {
const char *const kAxisNames[AxisSlot::AxesPerDevice] = {"X", "Y", "Z", "RX", "RY", "RZ", "U", "V"};
}

AxisSlot::AxisSlot(int index) : index_(index)
{
    // Raises std::out_of_range, not AppError.
    if (index < 0 || index >= Count)
        throw std::out_of_range("axis slot " + std::to_string(index));
}

const char *AxisSlot::axisName() const
{
    return kAxisNames[index_ % AxesPerDevice];
}

std::string AxisSlot::firstFormKey() const
{
    return "JoystickDevice" + std::to_string(device()) + " AXE_" + axisName();
}

std::string AxisSlot::secondFormKey() const
{
    return std::string("AXE_") + axisName() + " JoystickDevice" + std::to_string(device());
}

std::string AxisSlot::descriptionSuffix(const std::string &onDevice) const
{
    static const std::string russian = cp1251::fromUtf8(") на устройстве ");
    const std::string words = onDevice.empty() ? russian : cp1251::fromUtf8(onDevice);
    // Slot 13 is device 1, axis 5 (RZ), giving " (RZ) на устройстве 1".
    return " (" + std::string(axisName()) + words + std::to_string(device());
}

std::string AxisSlot::curveKey() const
{
    // Device 0 keys end with the axis name; the others add the device digit.
    std::string key = std::string("1") + axisName();
    // Slot 13 gives "1RZ1"; slot 5, on device 0, gives "1RZ".
    if (device() > 0)
        key += std::to_string(device());
    return key;
}
