#pragma once
#include <QToolButton>

// The small button at the right end of the status bar that opens another
// game folder: it asks with the game folder chooser, closes the window (so
// its own questions on closing apply and the Escape hot key is let go) and
// then runs the program again on the folder picked, in the same process.
class GameFolderSwitch : public QToolButton {
    Q_OBJECT
public:
    GameFolderSwitch(QWidget *window, const QString &gameFolder);

private:
    void switchFolder();

    QWidget *window_;
    QString gameFolder_;
};
