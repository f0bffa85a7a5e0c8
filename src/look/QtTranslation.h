#pragma once

class QCoreApplication;

// Installs Qt's own Russian texts (standard buttons "Да"/"Нет", the file
// dialogs), like the rest of the window. The texts the program gives its
// boxes itself are untouched. Does nothing when the translation is not
// installed (Debian's qt6-translations-l10n).
void installQtTranslation(QCoreApplication &app);
