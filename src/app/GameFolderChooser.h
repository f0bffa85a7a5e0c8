#pragma once
#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

// Asks which game folder to open: the folders used before, the game folders
// found on this computer, or any folder through "Обзор…". The list is
// "GameFolders"; each of its folder items is the folder's path, so typing a
// path in it selects that folder.
class GameFolderChooser : public QDialog {
    Q_OBJECT
public:
    enum Purpose { AtStart, Switching };

    // current: the folder the window runs on (when switching), not picked
    // in advance.
    GameFolderChooser(Purpose purpose, const QStringList &recent, const QStringList &found,
                      const QString &current = QString(), QWidget *parent = nullptr);

    // The folder picked, without a trailing separator; empty until one is.
    QString chosenFolder() const { return chosen_; }

    // Looks for game folders, shows the chooser and returns the folder
    // picked, or an empty text when the player cancelled.
    static QString choose(Purpose purpose, const QString &current = QString(), QWidget *parent = nullptr);

private:
    void addSection(const QString &heading, const QStringList &folders);
    void openSelected();
    void browse();

    QListWidget *list_ = nullptr;
    QPushButton *openButton_ = nullptr;
    QString chosen_;
};
