/*
 * Installs the built-in English translation, and only when English is chosen.
 */
#include "look/Translation.h"

#include <QCoreApplication>
#include <QTranslator>

void installTranslation(Language language)
{
    if (language != Language::English)
        return;
    // Built from translations/halvane_en.ts and compiled into the program.
    static QTranslator english;
    // Static because the application keeps only a pointer to the translator; a failed load ends
    // the program.
    if (!english.load(QStringLiteral(":/i18n/halvane_en.qm")))
        qFatal("the English translation is missing from the program");
    QCoreApplication::installTranslator(&english);
}
