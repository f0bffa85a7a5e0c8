#pragma once
#include <string>

// One of the 32 joystick axes the game knows: device 0..3 times the axes
// X, Y, Z, RX, RY, RZ, U, V. Slot index = device * 8 + axis index, and every
// walk over the axes goes in ascending slot index.
class AxisSlot {
public:
    static constexpr int Count = 32;
    static constexpr int AxesPerDevice = 8;

    explicit AxisSlot(int index);

    int index() const { return index_; }
    int device() const { return index_ / AxesPerDevice; }
    const char *axisName() const;

    // The two key names of [HotKey move] in settings.ini, e.g.
    // "JoystickDevice0 AXE_X" and "AXE_X JoystickDevice0".
    std::string firstFormKey() const;
    std::string secondFormKey() const;
    // " (X) на устройстве 0", Windows-1251 bytes like the values it follows;
    // onDevice (UTF-8) replaces ") на устройстве " in another language.
    std::string descriptionSuffix(const std::string &onDevice = std::string()) const;
    // The key of the curve in conf.ini [rts_joystick]: "1X", "1X1", ... "1V3".
    std::string curveKey() const;

private:
    int index_;
};
