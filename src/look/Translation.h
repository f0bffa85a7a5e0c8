#pragma once
#include "core/LanguageChoice.h"

// Puts the English texts in place of the Russian ones for every tr() that
// follows. Russian needs nothing: its texts are the sources. Call it once,
// after the application object exists and before any window is built.
void installTranslation(Language language);
