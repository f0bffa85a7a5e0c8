#pragma once
#include <QStringList>

// The game folders the window ran on, most recent first, kept in the user's
// settings (QSettings: ~/.config/Halvane/Halvane.conf), without a trailing
// separator.
namespace RecentGameFolders {

QStringList list();
// The most recent folder, unless the last start on it ended in the folder
// check (then the player chooses again); empty when there is none.
QString lastPassed();
// Before a start on the most recent folder: it counts as failed until
// remember() is called for it.
void startingOnLast();
// After the folder check passed: puts folder first (once); the list keeps
// the ten most recent.
void remember(const QString &folder);

} // namespace RecentGameFolders
