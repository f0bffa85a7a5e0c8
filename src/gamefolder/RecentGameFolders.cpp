/*
 * Keeps the recent game folders, plus a flag telling whether the last start on the first of them
 * passed the folder check, in the user's QSettings. Each function opens its own QSettings, so
 * calls share only the stored values. startingOnLast() clears the flag before such a start;
 * remember() sets it again and moves the folder to the front.
 */
#include "gamefolder/RecentGameFolders.h"

#include <QDir>
#include <QSettings>
#include <memory>

namespace {

const char kFolders[] = "recentGameFolders";
const char kLastPassed[] = "lastFolderPassed";
const int kKept = 10;

std::unique_ptr<QSettings> openSettings()
{
    return std::make_unique<QSettings>(QStringLiteral("Halvane"), QStringLiteral("Halvane"));
}

// One spelling of a folder: absolute, no trailing separator.
QString plain(const QString &folder)
{
    return QDir::cleanPath(QDir(folder).absolutePath());
}

} // namespace

namespace RecentGameFolders {

QStringList list()
{
    return openSettings()->value(QLatin1String(kFolders)).toStringList();
}

QString lastPassed()
{
    const auto store = openSettings();
    const QStringList folders = store->value(QLatin1String(kFolders)).toStringList();
    // A missing flag reads as true, so only a startingOnLast() with no remember() after it holds
    // back the first folder.
    if (folders.isEmpty() || !store->value(QLatin1String(kLastPassed), true).toBool())
        return QString();
    return folders.first();
}

void startingOnLast()
{
    openSettings()->setValue(QLatin1String(kLastPassed), false);
}

void remember(const QString &folder)
{
    const auto store = openSettings();
    QStringList folders = store->value(QLatin1String(kFolders)).toStringList();
    // Both calls use plain(), so "/g/" and "/g" count as one folder and it appears only once.
    folders.removeAll(plain(folder));
    folders.prepend(plain(folder));
    store->setValue(QLatin1String(kFolders), folders.mid(0, kKept));
    store->setValue(QLatin1String(kLastPassed), true);
}

} // namespace RecentGameFolders
