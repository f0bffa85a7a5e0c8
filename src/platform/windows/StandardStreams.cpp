/*
 * When standard output or error has no handle, as in a windowed program, it attaches to the
 * parent's console if there is one and reopens only the missing streams onto it.
 */
#include "platform/StandardStreams.h"

#include <windows.h>

#include <cstdio>

namespace StandardStreams {

void attachParentConsole()
{
    const auto missing = [](DWORD which) {
        const HANDLE h = GetStdHandle(which);
        return h == nullptr || h == INVALID_HANDLE_VALUE;
    };
    if (!missing(STD_OUTPUT_HANDLE) && !missing(STD_ERROR_HANDLE))
        return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return;  // started from Explorer: nobody reads them
    if (missing(STD_OUTPUT_HANDLE))
        std::freopen("CONOUT$", "w", stdout);
    if (missing(STD_ERROR_HANDLE))
        std::freopen("CONOUT$", "w", stderr);
}

} // namespace StandardStreams
