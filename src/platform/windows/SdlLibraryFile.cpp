#include "../SdlLibraryFile.h"

#include <SDL2/SDL.h>

#include <cstring>

// SDL2 is linked into halvane.exe (scripts/build-windows.sh builds it from
// Debian's source): no SDL2.dll is looked for, so none in the game's folder
// or on the system's path stands in for it. It starts, as elsewhere, when
// the stick is first read. Its functions are found here by the names the
// loader of other systems finds them by.
namespace {

struct LinkedFunction {
    const char *name;
    void *address;
};

template <class F> void *address(F *function)
{
    return reinterpret_cast<void *>(function);
}

const LinkedFunction kFunctions[] = {
    {"SDL_SetHint", address(&SDL_SetHint)},
    {"SDL_InitSubSystem", address(&SDL_InitSubSystem)},
    {"SDL_GetError", address(&SDL_GetError)},
    {"SDL_JoystickUpdate", address(&SDL_JoystickUpdate)},
    {"SDL_PollEvent", address(&SDL_PollEvent)},
    {"SDL_NumJoysticks", address(&SDL_NumJoysticks)},
    {"SDL_JoystickNameForIndex", address(&SDL_JoystickNameForIndex)},
    {"SDL_JoystickGetDeviceInstanceID", address(&SDL_JoystickGetDeviceInstanceID)},
    {"SDL_JoystickOpen", address(&SDL_JoystickOpen)},
    {"SDL_JoystickClose", address(&SDL_JoystickClose)},
    {"SDL_JoystickGetAttached", address(&SDL_JoystickGetAttached)},
    {"SDL_JoystickNumAxes", address(&SDL_JoystickNumAxes)},
    {"SDL_JoystickGetAxis", address(&SDL_JoystickGetAxis)},
};

// What open() hands out: the library is part of the program.
const LinkedFunction *const kLinked = kFunctions;

} // namespace

void *SdlLibraryFile::open()
{
    return const_cast<LinkedFunction *>(kLinked);
}

void *SdlLibraryFile::symbol(void *, const char *name)
{
    for (const LinkedFunction &function : kFunctions) {
        if (std::strcmp(function.name, name) == 0)
            return function.address;
    }
    return nullptr;
}
