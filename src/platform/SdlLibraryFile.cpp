#include "SdlLibraryFile.h"

#include <QLibrary>

// Where SDL2 is not linked in: the system's library, loaded when the stick
// is first read and found by the system's library search, as a linked
// library would be (Debian's libsdl2-2.0-0).
void *SdlLibraryFile::open()
{
    static QLibrary library(QStringLiteral("SDL2-2.0"), 0);
    library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!library.load()) {
        qWarning("joysticks are not read: %s", qPrintable(library.errorString()));
        return nullptr;
    }
    return &library;
}

void *SdlLibraryFile::symbol(void *library, const char *name)
{
    return reinterpret_cast<void *>(static_cast<QLibrary *>(library)->resolve(name));
}
