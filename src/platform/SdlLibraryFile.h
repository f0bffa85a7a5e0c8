#pragma once

// The SDL2 library file, opened by the system's own means (posix/, windows/).
namespace SdlLibraryFile {
// The opened library, or null after a warning that says why.
void *open();
// One function of it, or null.
void *symbol(void *library, const char *name);
} // namespace SdlLibraryFile
