#include "../SdlLibraryFile.h"

#include <QtGlobal>
#include <dlfcn.h>

namespace {
// Debian's libsdl2-2.0-0; found by the system's library search, as a linked
// library would be.
constexpr char kSoname[] = "libSDL2-2.0.so.0";
} // namespace

void *SdlLibraryFile::open()
{
    void *library = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char *why = dlerror();
        qWarning("joysticks are not read: %s", why ? why : kSoname);
    }
    return library;
}

void *SdlLibraryFile::symbol(void *library, const char *name)
{
    return dlsym(library, name);
}
