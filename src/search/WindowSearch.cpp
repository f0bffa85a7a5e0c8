/*
 * Owns the window's Find action and sends it to one of two searches: on the page that holds the
 * listing's list box, to that page's own filter or find bar; elsewhere, to the settings search
 * box. Both are created on first use and then kept and reused.
 */
#include "search/WindowSearch.h"

#include "confview/ConfViewSwitch.h"
#include "confview/ListingFindBar.h"
#include "controller/PageControl.h"
#include "search/SettingsSearch.h"

#include <QAction>
#include <QListView>

WindowSearch::WindowSearch(QWidget *window, PageControl *pages, PageNavigator &navigator,
                           const SettingCatalogue &catalogue, QListView *listBox, const ConfListing *listing,
                           ConfViewSwitch *confView)
    : QObject(window), window_(window), pages_(pages), navigator_(navigator), catalogue_(catalogue),
      listBox_(listBox), listing_(listing), confView_(confView), action_(new QAction(this))
{
    action_->setText(tr("Найти параметр…"));
    action_->setShortcut(QKeySequence::Find);
    // WindowShortcut makes Ctrl+F work wherever the focus is in the window.
    action_->setShortcutContext(Qt::WindowShortcut);
    connect(action_, &QAction::triggered, this, &WindowSearch::open);
}

void WindowSearch::open()
{
    // The listing's page is told apart by holding listBox_.
    if (pages_->currentWidget() && pages_->currentWidget()->isAncestorOf(listBox_)) {
        // The page shows its key table: Ctrl+F goes to the table's filter.
        if (listBox_->isHidden()) {
            confView_->focusKeysFilter();
            return;
        }
        // The find bar is made once and reused afterwards.
        if (!findBar_)
            findBar_ = new ListingFindBar(listBox_, listing_);
        findBar_->showBar();
        return;
    }
    if (!search_)
        search_ = new SettingsSearch(window_, navigator_, catalogue_);
    search_->showSearch();
}
