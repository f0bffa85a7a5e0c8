#include "../SdlLibraryFile.h"

#include <QtGlobal>
#include <windows.h>

namespace {
// SDL2.dll beside the program or on the system's search path (the game's
// folder often has one); without it the device list is empty.
constexpr wchar_t kLibrary[] = L"SDL2.dll";
} // namespace

void *SdlLibraryFile::open()
{
    const HMODULE library = LoadLibraryW(kLibrary);
    if (!library)
        qWarning("joysticks are not read: SDL2.dll not found (error %lu)", GetLastError());
    return reinterpret_cast<void *>(library);
}

void *SdlLibraryFile::symbol(void *library, const char *name)
{
    return reinterpret_cast<void *>(GetProcAddress(static_cast<HMODULE>(library), name));
}
