#pragma once
#include "core/HistoryStore.h"

#include <QDialog>
#include <vector>

class QListWidget;
class QPlainTextEdit;
class QPushButton;
class MainWindow;

// The earlier versions of conf.ini that saves kept: the list, the
// differences of the chosen one from the file as it is now, and its restore
// (through the window's save). Made when first opened.
class HistoryDialog : public QDialog {
    Q_OBJECT
public:
    explicit HistoryDialog(MainWindow *form);

    // Lists the versions again (a save may have added one).
    void refresh();
    // The differences shown for the chosen version.
    QString differences() const;
    int versionCount() const { return int(versions_.size()); }
    void choose(int row);
    void restoreChosen();

private:
    void showDifferences();

    MainWindow *form_;
    std::vector<HistoryStore::Version> versions_;
    QListWidget *list_ = nullptr;
    QPlainTextEdit *diff_ = nullptr;
    QPushButton *restore_ = nullptr;
};
