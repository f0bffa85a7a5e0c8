#pragma once
#include <xcb/xcb.h>
#include <vector>

// The X server connection the application already has. Null when the
// program does not run on X11 (Wayland, offscreen, automation mode), so the
// callers simply report that the service is not there.
namespace XcbConnection {
xcb_connection_t *connection();
// Root windows of every screen of the display (normally one).
std::vector<xcb_window_t> rootWindows(xcb_connection_t *connection);
}
