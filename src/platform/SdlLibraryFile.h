#pragma once

// The SDL2 library: the system's, loaded (SdlLibraryFile.cpp), or the one
// linked into the program (windows/).
namespace SdlLibraryFile {
// The opened library, or null after a warning that says why.
void *open();
// One function of it, or null.
void *symbol(void *library, const char *name);
} // namespace SdlLibraryFile
