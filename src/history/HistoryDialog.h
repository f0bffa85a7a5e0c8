#pragma once
#include "core/HistoryStore.h"

#include <QDialog>
#include <string>
#include <vector>

class QListWidget;
class QPlainTextEdit;
class QPushButton;
class ConfController;

// The versions of conf.ini that saves kept (what each save replaced and what
// it wrote, and what the window had loaded when another program changed the
// file since), each labelled by what it is: the list, the differences of the
// chosen one from the file as it is now, and its restore (through the
// controller's save). Made when first opened.
class HistoryDialog : public QDialog {
    Q_OBJECT
public:
    HistoryDialog(const ConfController &controller, QWidget *parent);

    // Lists the versions again (a save may have added one).
    void refresh();
    // The differences shown for the chosen version.
    QString differences() const;
    int versionCount() const { return int(versions_.size()); }
    void choose(int row);
    // The chosen version's line in the list.
    QString chosenLabel() const;
    void restoreChosen();

signals:
    // The player asked to put this version in place of conf.ini.
    void restoreRequested(const std::string &bytes, const QString &label);

private:
    void showDifferences();
    QString label(size_t i) const;

    const ConfController &controller_;
    std::vector<HistoryStore::Version> versions_;
    QListWidget *list_ = nullptr;
    QPlainTextEdit *diff_ = nullptr;
    QPushButton *restore_ = nullptr;
};
