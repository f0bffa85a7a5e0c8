#pragma once
#include <SDL2/SDL.h>

// The joystick functions of SDL2, started when the player's stick is first
// read. On Linux the program is not linked with the system's SDL but loads
// it then: the library brings some forty others (sound, video, codecs) that
// every start would load and relocate for a page most starts never open. On
// Windows SDL is linked in (no DLL to look for) and only started then.
struct SdlJoystickLibrary {
    // The started library, or nullptr when it is missing or does not start
    // (a warning says why). Loaded once; stays for the program's life.
    static const SdlJoystickLibrary *instance();

    decltype(&SDL_JoystickUpdate) joystickUpdate = nullptr;
    decltype(&SDL_PollEvent) pollEvent = nullptr;
    decltype(&SDL_NumJoysticks) numJoysticks = nullptr;
    decltype(&SDL_JoystickNameForIndex) joystickNameForIndex = nullptr;
    decltype(&SDL_JoystickGetDeviceInstanceID) joystickGetDeviceInstanceID = nullptr;
    decltype(&SDL_JoystickOpen) joystickOpen = nullptr;
    decltype(&SDL_JoystickClose) joystickClose = nullptr;
    decltype(&SDL_JoystickGetAttached) joystickGetAttached = nullptr;
    decltype(&SDL_JoystickNumAxes) joystickNumAxes = nullptr;
    decltype(&SDL_JoystickGetAxis) joystickGetAxis = nullptr;
};
