#pragma once
#include "core/GameFolderFinder.h"

#include <QDialog>
#include <QStringList>

class QFontMetrics;

class QListWidget;
class QPushButton;

// Asks which game folder to open: the folders used before, the game folders
// found on this computer, or any folder through "Обзор…". The list is
// "GameFolders": a folder used before is its path, a folder found is where
// it was found ("Steam", "Steam (Flatpak)", "Proton", "Wine", "Lutris",
// "Bottles", "Windows") and its path.
class GameFolderChooser : public QDialog {
    Q_OBJECT
public:
    // AtStart: no conf.ini beside the program; AtStartFromMenu: the program
    // is installed (started from a menu), where no game folder is expected.
    enum Purpose { AtStart, AtStartFromMenu, Switching };

    // current: the folder the window runs on (when switching), not picked
    // in advance.
    GameFolderChooser(Purpose purpose, const QStringList &recent, const QStringList &found,
                      const QString &current = QString(), QWidget *parent = nullptr);

    // Where "Обзор…" starts; the home folder unless set.
    void setBrowseStart(const QString &folder) { browseStart_ = folder; }

    // The folder picked, without a trailing separator; empty until one is.
    QString chosenFolder() const { return chosen_; }

    // Looks for game folders, shows the chooser and returns the folder
    // picked, or an empty text when the player cancelled.
    static QString choose(Purpose purpose, const QString &current = QString(), QWidget *parent = nullptr);

    // What keeps `folder` from being opened, as the warning says it; empty
    // when it is a game folder.
    static QString problemOf(const QString &folder);

    // The label of a found folder's place.
    static QString placeLabel(GameFolderFinder::Place place);

private:
    static int widestLabel(const QFontMetrics &metrics);
    void acceptFolder(const QString &folder);
    void addSection(const QString &heading, const QStringList &folders, bool withPlace);
    void openSelected();
    void browse();

    QListWidget *list_ = nullptr;
    QPushButton *openButton_ = nullptr;
    QString chosen_;
    QString current_;  // canonical; empty when none is open
    QString browseStart_;
};
