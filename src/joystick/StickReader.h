#pragma once
#include <QString>
#include <QVector>
#include <optional>

struct _SDL_Joystick;
struct SdlJoystickLibrary;

// One connected joystick as the system lists it.
struct StickDevice {
    int instanceId = -1;  // stays the same while the device stays connected
    QString name;
};

// The connected joysticks and their axes, read through SDL. start() loads
// and starts SDL; until then, or when SDL is missing, no device is listed.
class StickReader {
public:
    StickReader() = default;
    ~StickReader();
    StickReader(const StickReader &) = delete;
    StickReader &operator=(const StickReader &) = delete;

    bool start();
    // Takes in what the system reported since the last call; true when the
    // list of devices changed.
    bool update();
    // In the system's order: the game counts its devices 0, 1, 2 the same way.
    const QVector<StickDevice> &devices() const { return devices_; }
    // Axis AXIS of the device, -32768..32767; none when the device is gone
    // or has fewer axes.
    std::optional<int> axis(int instanceId, int axis);

private:
    void listDevices();
    void closeOpen();

    const SdlJoystickLibrary *sdl_ = nullptr;
    QVector<StickDevice> devices_;
    _SDL_Joystick *open_ = nullptr;  // the one device read, opened when first read
    int openId_ = -1;
};
