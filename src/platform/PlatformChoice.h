#pragma once
#include <QByteArray>
#include <functional>

// Which Qt platform the program asks for, decided before the application
// object is made. In a Wayland session the system-wide Escape hot key only
// works through X11 (the game under Wine is an X11 program), so where an X
// server is reachable (XWayland) the program runs on it.
namespace PlatformChoice {

// "xcb" when the session is Wayland (`waylandDisplay` set), no platform was
// asked for (`qpaPlatform` empty) and `display` is set and `reachable`;
// otherwise empty: Qt chooses as usual. `reachable` is only asked when the
// rest holds, so an X11 session pays nothing.
QByteArray preferred(const QByteArray &qpaPlatform, const QByteArray &waylandDisplay, const QByteArray &display,
                     const std::function<bool(const QByteArray &)> &reachable);

// True when an X server accepts a connection on `display`.
bool xServerReachable(const QByteArray &display);

// Sets QT_QPA_PLATFORM from the environment's answer to preferred().
void applyToEnvironment();

}  // namespace PlatformChoice
