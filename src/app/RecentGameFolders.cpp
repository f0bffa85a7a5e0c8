/*
 * Keeps a most-recent-first list of game folders under one key in the user's QSettings. Each call
 * opens its own settings object and rereads the stored list.
 */
#include "app/RecentGameFolders.h"

#include <QDir>
#include <QSettings>
#include <memory>

namespace {

const char kKey[] = "recentGameFolders";
const int kKept = 10;

std::unique_ptr<QSettings> openSettings()
{
    return std::make_unique<QSettings>(QStringLiteral("Halvane"), QStringLiteral("Halvane"));
}

// One spelling of a folder: absolute, no trailing separator.
QString plain(const QString &folder)
{
    // cleanPath drops a trailing separator and resolves "." and "..", so two spellings of one
    // folder compare equal in removeAll.
    return QDir::cleanPath(QDir(folder).absolutePath());
}

} // namespace

namespace RecentGameFolders {

QStringList list()
{
    return openSettings()->value(QLatin1String(kKey)).toStringList();
}

void remember(const QString &folder)
{
    const auto store = openSettings();
    QStringList folders = store->value(QLatin1String(kKey)).toStringList();
    // Removing before prepending keeps each folder once: remembering b in [a, b, c] gives [b, a,
    // c].
    folders.removeAll(plain(folder));
    folders.prepend(plain(folder));
    // Only remember trims the list to kKept; forget writes back whatever is left.
    store->setValue(QLatin1String(kKey), folders.mid(0, kKept));
}

void forget(const QString &folder)
{
    const auto store = openSettings();
    QStringList folders = store->value(QLatin1String(kKey)).toStringList();
    folders.removeAll(plain(folder));
    store->setValue(QLatin1String(kKey), folders);
}

} // namespace RecentGameFolders
