#include "platform/SdlJoystickLibrary.h"

#include "SdlLibraryFile.h"

#include <QtGlobal>

namespace {

template <class F> bool resolve(void *library, F &function, const char *name)
{
    function = reinterpret_cast<F>(SdlLibraryFile::symbol(library, name));
    if (!function)
        qWarning("the joystick library has no %s", name);
    return function != nullptr;
}

SdlJoystickLibrary *load()
{
    void *library = SdlLibraryFile::open();
    if (!library)
        return nullptr;
    static SdlJoystickLibrary sdl;
    decltype(&SDL_SetHint) setHint = nullptr;
    decltype(&SDL_InitSubSystem) initSubSystem = nullptr;
    decltype(&SDL_GetError) getError = nullptr;
    const bool all = resolve(library, setHint, "SDL_SetHint") && resolve(library, initSubSystem, "SDL_InitSubSystem")
                     && resolve(library, getError, "SDL_GetError")
                     && resolve(library, sdl.joystickUpdate, "SDL_JoystickUpdate")
                     && resolve(library, sdl.pollEvent, "SDL_PollEvent")
                     && resolve(library, sdl.numJoysticks, "SDL_NumJoysticks")
                     && resolve(library, sdl.joystickNameForIndex, "SDL_JoystickNameForIndex")
                     && resolve(library, sdl.joystickGetDeviceInstanceID, "SDL_JoystickGetDeviceInstanceID")
                     && resolve(library, sdl.joystickOpen, "SDL_JoystickOpen")
                     && resolve(library, sdl.joystickClose, "SDL_JoystickClose")
                     && resolve(library, sdl.joystickGetAttached, "SDL_JoystickGetAttached")
                     && resolve(library, sdl.joystickNumAxes, "SDL_JoystickNumAxes")
                     && resolve(library, sdl.joystickGetAxis, "SDL_JoystickGetAxis");
    if (!all)
        return nullptr;
    // SIGINT and SIGTERM keep ending the program: SDL would turn them into
    // a quit event nobody reads.
    setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The window has the focus or not; the stick is read either way.
    setHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // The system's input devices, listed as the game (through Wine) sees
    // them: SDL's own HID drivers list some devices apart and set up game
    // pads (lights, rumble) when they open them.
    setHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
    if (initSubSystem(SDL_INIT_JOYSTICK) != 0) {
        qWarning("joysticks are not read: %s", getError());
        return nullptr;
    }
    return &sdl;
}

} // namespace

const SdlJoystickLibrary *SdlJoystickLibrary::instance()
{
    static const SdlJoystickLibrary *const started = load();
    return started;
}
