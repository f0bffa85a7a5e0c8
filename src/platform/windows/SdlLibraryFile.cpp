#include "../SdlLibraryFile.h"

#include <QtGlobal>
#include <windows.h>

namespace {
// SDL2.dll beside the program (the game's folder often has one) or in the
// system's folder; without it the device list is empty. Only there: not in
// the current folder nor on PATH, which others may be able to write.
constexpr wchar_t kLibrary[] = L"SDL2.dll";
} // namespace

void *SdlLibraryFile::open()
{
    const HMODULE library =
        LoadLibraryExW(kLibrary, nullptr, LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!library)
        qWarning("joysticks are not read: SDL2.dll not found (error %lu)", GetLastError());
    return reinterpret_cast<void *>(library);
}

void *SdlLibraryFile::symbol(void *library, const char *name)
{
    return reinterpret_cast<void *>(GetProcAddress(static_cast<HMODULE>(library), name));
}
