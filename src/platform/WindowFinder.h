#pragma once
#include <QString>
#include <qwindowdefs.h>

// Top-level X11 windows of any program, found by their title. Both do
// nothing without an X11 connection.

// The topmost top-level window whose title is `title`, alone or followed by
// " — " and what the window names after it (its open folder), with or
// without the "*" a window with unsaved changes adds at its end (a window
// of another program, another running copy of this one included); 0 when
// there is none.
WId findTopLevelWindowTitled(const QString &title);

// Asks the window to close the way the window manager's close button does
// (ICCCM WM_DELETE_WINDOW); a window that does not take that request has its
// client disconnected from the server, which ends that program.
void askWindowToClose(WId window);
