#pragma once
#include <QString>

class QWidget;

// The game's program (its .exe) that Wine, Bottles or Windows starts,
// chosen once per game folder and kept in the user's settings (QSettings,
// under gamePrograms/ with a hash of the folder's real path as the key).
namespace GameProgramChoice {

// The program chosen for the folder; empty when none was, or it is gone.
QString remembered(const QString &gameFolder);
void remember(const QString &gameFolder, const QString &program);
// Asks for it: a file dialog in the game folder showing its .exe files, the
// likeliest one selected. Empty when the player cancels.
QString ask(QWidget *parent, const QString &gameFolder, const QString &likeliest);

} // namespace GameProgramChoice
