#pragma once
#include <QString>

// Finds the top-level X11 window whose title equals `title` exactly, the
// topmost first (a window of another program, another running copy of this
// one included), and asks it to close the way the window manager's close
// button does (ICCCM WM_DELETE_WINDOW); a window that does not take that
// request has its client disconnected from the server, which ends it.
// False when no window has that title or there is no X11 connection.
bool closeTopLevelWindowTitled(const QString &title);
