#pragma once
#include <QString>
#include <string>

class QStatusBar;
class QWidget;

// Decides the game folder of a start. folder is the one the command line
// gave (fromCommandLine) or the program's own folder, ending with a
// separator. The automation mode and a program copied into the game folder
// keep it. Otherwise, with no folder on the command line, the most recent
// folder used before is opened when it still holds conf.ini and the last
// start on it passed the folder check, else the game folder chooser asks
// (cancelling it gives an empty folder: the program ends); the folder decided becomes the working
// folder, as --game-folder does. Folders are the system's bytes.
std::string settleGameFolder(const std::string &folder, bool fromCommandLine, bool automation);

// Once `window` first shows (its folder check passed), the folder the start
// settled on is remembered and `status` gets the button that opens another
// folder.
void offerGameFolderSwitch(QWidget *window, QStatusBar *status, const QString &gameFolder);
