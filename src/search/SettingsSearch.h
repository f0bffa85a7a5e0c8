#pragma once
#include "search/SettingsIndex.h"

#include <QDialog>
#include <vector>

class PageNavigator;
class SettingCatalogue;
class QLabel;
class QLineEdit;
class QListWidget;

// Ctrl+F: finds a setting by its caption, key, section, hint or page and
// takes the player to it. Built, with its index, when first opened; the
// index comes from the pages' declarations, so the search builds no page
// before the player picks a result on it.
class SettingsSearch : public QDialog {
    Q_OBJECT
public:
    SettingsSearch(QWidget *window, PageNavigator &navigator, const SettingCatalogue &catalogue);

    // Shows the box with the last query selected, ready to type over.
    void showSearch();

    QLineEdit *queryEdit() const { return query_; }
    QListWidget *resultList() const { return results_; }
    const std::vector<const SettingEntry *> &results() const { return found_; }
    const SettingsIndex &index() const { return index_; }

    // Shows the result's page and gives its control the focus.
    void pick(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void search(const QString &query);

    QWidget *window_;
    PageNavigator &navigator_;
    SettingsIndex index_;
    QLineEdit *query_;
    QListWidget *results_;
    QLabel *count_;
    std::vector<const SettingEntry *> found_;
};
