#pragma once
#include "settings/SettingCatalogue.h"

#include <QWidget>
#include <string>

class ConfKeysModel;
class KeyEdits;
class PageControl;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;

// The page "Conf.ini" as a table of its keys ("Ключи"): a filter, the table
// and the buttons that add and remove keys. A double click on a key a page
// owns takes the player to its control; on any other key it edits the value.
class ConfKeysView : public QWidget {
    Q_OBJECT
public:
    ConfKeysView(KeyEdits &edits, const SettingCatalogue &catalogue, PageControl *pages, QWidget *parent);

    ConfKeysModel *model() const { return model_; }
    QTableView *table() const { return table_; }
    QLineEdit *filter() const { return filter_; }
    QPushButton *addButton() const { return add_; }
    QPushButton *removeButton() const { return remove_; }
    // The model's row of a row of the (filtered) table.
    int modelRow(int tableRow) const;

    // The file as a load or a save read it: the table keeps its place and
    // the selected key.
    void setFile(const std::string &bytes);

    // What a double click or Enter on a table row does.
    void activate(const QModelIndex &tableIndex);
    // Asks for a section, key and value and adds the key as a pending edit.
    void addKey();
    // Removes the selected key (or takes its pending removal back).
    void removeSelected();

signals:
    // A double click on a key a page owns: `owner` is its control's name.
    void ownerActivated(const QString &owner, const QString &key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateButtons();
    int selectedRow() const;

    PageControl *pages_;
    // The page of each key's owner, from the pages' declarations: the table
    // builds no page to name it.
    const SettingCatalogue &catalogue_;
    ConfKeysModel *model_;
    QSortFilterProxyModel *proxy_;
    QLineEdit *filter_;
    QTableView *table_;
    QPushButton *add_;
    QPushButton *remove_;
    class QHBoxLayout *top_;
};
