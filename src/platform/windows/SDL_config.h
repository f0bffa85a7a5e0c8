/* What the SDL2 headers need to know of a Windows build with mingw-w64
   (Debian ships the Linux build's SDL_config.h). */
#ifndef SDL_config_h_
#define SDL_config_h_
#include "SDL_platform.h"
#define HAVE_STDARG_H 1
#define HAVE_STDDEF_H 1
#define HAVE_STDINT_H 1
#define HAVE_LIBC 1
/* The program has its own main; SDL's is never linked. */
#define SDL_MAIN_HANDLED 1
#endif
