#pragma once
#include <QStringList>

// The game folders the window ran on, most recent first, kept in the user's
// settings (QSettings: ~/.config/Halvane/Halvane.conf), without a trailing
// separator.
namespace RecentGameFolders {

QStringList list();
// Puts folder first (once); the list keeps the ten most recent.
void remember(const QString &folder);
void forget(const QString &folder);

} // namespace RecentGameFolders
