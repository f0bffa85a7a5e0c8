/*
 * Makes Qt use its X11 backend when both a Wayland and an X display are set, no platform has been
 * chosen, and the X server answers a trial connection; otherwise Qt's own choice is left alone.
 */
#include "platform/PlatformChoice.h"

#include <xcb/xcb.h>

namespace PlatformChoice {

QByteArray preferred(const QByteArray &qpaPlatform, const QByteArray &waylandDisplay, const QByteArray &display,
                     const std::function<bool(const QByteArray &)> &reachable)
{
    // An explicit QT_QPA_PLATFORM always wins, and without both displays there is nothing to
    // choose.
    if (!qpaPlatform.isEmpty() || waylandDisplay.isEmpty() || display.isEmpty())
        return {};
    return reachable(display) ? QByteArrayLiteral("xcb") : QByteArray();
}

bool xServerReachable(const QByteArray &display)
{
    // A trial connection, closed at once, only to see that the display answers.
    xcb_connection_t *connection = xcb_connect(display.constData(), nullptr);
    const bool ok = connection && xcb_connection_has_error(connection) == 0;
    if (connection)
        xcb_disconnect(connection);
    return ok;
}

void applyToEnvironment()
{
    const QByteArray platform = preferred(qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"),
                                          qgetenv("DISPLAY"), xServerReachable);
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
}

}  // namespace PlatformChoice
