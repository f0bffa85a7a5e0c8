#pragma once
#include <QObject>

class ConfListing;
class ConfViewSwitch;
class PageNavigator;
class SettingCatalogue;
class ListingFindBar;
class PageControl;
class QAction;
class QListView;
class QWidget;
class SettingsSearch;

// The window's Ctrl+F: the search over every setting, or on the page
// "Conf.ini" the find bar of its listing. Only the action exists at start;
// each is built when first opened.
class WindowSearch : public QObject {
    Q_OBJECT
public:
    WindowSearch(QWidget *window, PageControl *pages, PageNavigator &navigator, const SettingCatalogue &catalogue,
                 QListView *listBox, const ConfListing *listing, ConfViewSwitch *confView);

    QAction *action() const { return action_; }
    void open();

    // nullptr until first opened.
    SettingsSearch *settingsSearch() const { return search_; }
    ListingFindBar *findBar() const { return findBar_; }

private:
    QWidget *window_;
    PageControl *pages_;
    PageNavigator &navigator_;
    const SettingCatalogue &catalogue_;
    QListView *listBox_;
    const ConfListing *listing_;
    ConfViewSwitch *confView_;
    QAction *action_;
    SettingsSearch *search_ = nullptr;
    ListingFindBar *findBar_ = nullptr;
};
