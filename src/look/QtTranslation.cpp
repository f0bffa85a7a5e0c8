#include "look/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

void installQtTranslation(QCoreApplication &app)
{
    auto *translator = new QTranslator(&app);
    // A build that carries Qt's texts (the Windows one) has them inside;
    // elsewhere they come with the system's Qt.
    if (translator->load(QStringLiteral("qtbase_ru"), QStringLiteral(":/qt-translations"))
        || translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}
