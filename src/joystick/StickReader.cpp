/*
 * Keeps a list of the connected joysticks, read through the SDL joystick functions, and reads axes
 * from at most one opened device at a time. Nothing works until start() obtains the library:
 * update(), axis() and listDevices() all rely on sdl_. update() drains the event queue and
 * rebuilds the list only when the count or an instance id differs. axis() opens the requested
 * device on demand and closes the one opened before. The destructor closes whatever is still open.
 */
#include "joystick/StickReader.h"

#include "platform/SdlJoystickLibrary.h"

StickReader::~StickReader()
{
    closeOpen();
}

bool StickReader::start()
{
    // Later calls keep the library already obtained. A null instance leaves the list empty,
    // update() returning false and axis() returning nothing.
    if (!sdl_)
        sdl_ = SdlJoystickLibrary::instance();
    if (sdl_)
        listDevices();
    return sdl_ != nullptr;
}

bool StickReader::update()
{
    if (!sdl_)
        return false;
    sdl_->joystickUpdate();
    // Every event is taken off the queue, so it never fills up; the list of
    // devices is compared instead, which works whether or not SDL sends
    // events for them.
    SDL_Event event;
    while (sdl_->pollEvent(&event)) {
    }
    // Example: two devices are listed and SDL now reports three. The counts differ, so the list is
    // rebuilt without comparing ids. With equal counts, the first index whose id differs ends the
    // loop.
    bool changed = sdl_->numJoysticks() != devices_.size();
    for (int index = 0; !changed && index < devices_.size(); ++index)
        changed = sdl_->joystickGetDeviceInstanceID(index) != devices_[index].instanceId;
    if (changed)
        listDevices();
    return changed;
}

void StickReader::listDevices()
{
    devices_.clear();
    const int count = sdl_->numJoysticks();
    for (int index = 0; index < count; ++index) {
        const char *name = sdl_->joystickNameForIndex(index);
        devices_.append({int(sdl_->joystickGetDeviceInstanceID(index)), QString::fromUtf8(name ? name : "")});
    }
    // The handle of an unplugged device is closed here, so the next axis() call looks the id up in
    // the new list.
    if (open_ && !sdl_->joystickGetAttached(open_))
        closeOpen();
}

std::optional<int> StickReader::axis(int instanceId, int axis)
{
    if (!sdl_ || instanceId < 0)
        return std::nullopt;
    // Only one device is held open, so switching ids closes the old handle first. If the id is not
    // listed or opening fails, openId_ stays -1 and each later call tries again.
    if (openId_ != instanceId) {
        closeOpen();
        for (int index = 0; index < devices_.size(); ++index) {
            if (devices_[index].instanceId == instanceId) {
                open_ = sdl_->joystickOpen(index);
                openId_ = open_ ? instanceId : -1;
                break;
            }
        }
    }
    // An unplugged device, or an axis index at or past the device's axis count, gives no value
    // rather than a reading.
    if (!open_ || !sdl_->joystickGetAttached(open_) || axis >= sdl_->joystickNumAxes(open_))
        return std::nullopt;
    return int(sdl_->joystickGetAxis(open_, axis));
}

void StickReader::closeOpen()
{
    if (open_)
        sdl_->joystickClose(open_);
    open_ = nullptr;
    openId_ = -1;
}
