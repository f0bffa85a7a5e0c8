#include "search/WindowSearch.h"

#include "confview/ListingFindBar.h"
#include "app/PageControl.h"
#include "search/SettingsSearch.h"

#include <QAction>
#include <QLineEdit>
#include <QListView>

WindowSearch::WindowSearch(QWidget *window, PageControl *pages, QListView *listBox, const ConfListing *listing)
    : QObject(window), window_(window), pages_(pages), listBox_(listBox), listing_(listing), action_(new QAction(this))
{
    action_->setText(tr("Найти параметр…"));
    action_->setShortcut(QKeySequence::Find);
    action_->setShortcutContext(Qt::WindowShortcut);
    connect(action_, &QAction::triggered, this, &WindowSearch::open);
}

void WindowSearch::open()
{
    if (pages_->currentWidget() && pages_->currentWidget()->isAncestorOf(listBox_)) {
        // The page shows its key table: Ctrl+F goes to the table's filter.
        if (listBox_->isHidden()) {
            if (auto *filter = pages_->currentWidget()->findChild<QLineEdit *>(QStringLiteral("KeysFilter"))) {
                filter->setFocus(Qt::ShortcutFocusReason);
                filter->selectAll();
            }
            return;
        }
        if (!findBar_)
            findBar_ = new ListingFindBar(listBox_, listing_);
        findBar_->showBar();
        return;
    }
    if (!search_) {
        pages_->buildAllPages();  // the index names every control
        search_ = new SettingsSearch(window_, pages_);
    }
    search_->showSearch();
}
