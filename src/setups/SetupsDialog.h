#pragma once
#include "setups/SetupLibrary.h"

#include <QDialog>
#include <memory>

class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;
class KeySettings;
class SetupsHost;

// "Наборы настроек": the game folder's named setups, what applying the
// chosen one would change against the window, and the buttons that save the
// window's values as a new setup, apply, rename, delete, export and import
// one. Made when first opened.
class SetupsDialog : public QDialog {
    Q_OBJECT
public:
    SetupsDialog(SetupsHost &host, QWidget *parent);
    ~SetupsDialog() override;

    // Lists the setups again and shows the chosen one's differences.
    void refresh();
    void choose(const QString &name);
    QString chosen() const;

    void saveCurrent();
    void applyChosen();
    void renameChosen();
    void deleteChosen();
    void exportChosen();
    void importFile();

private:
    void showDifferences();
    void showNote(const QString &text);
    // Shows a failure; true when there was none.
    bool succeeded(const QString &failure);

    SetupLibrary library_;
    std::unique_ptr<KeySettings> keys_;  // the keys in the window's words, made when first needed
    QListWidget *list_ = nullptr;
    QTreeWidget *differences_ = nullptr;
    QLabel *note_ = nullptr;
    QList<QPushButton *> needChoice_;  // buttons that act on the chosen setup
};
