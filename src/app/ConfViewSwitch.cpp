/*
 * Adds two radio buttons below a page's text listing that switch between that listing and a view
 * of the file's keys. The keys view is built, placed over the listing and filled from readFile
 * only when first shown; fileRead and markChanges reach it only once it exists.
 */
#include "app/ConfViewSwitch.h"

#include "app/ConfKeysModel.h"
#include "app/ConfKeysView.h"
#include "app/ListingFindBar.h"

#include <QButtonGroup>
#include <QListView>
#include <QRadioButton>

ConfViewSwitch::ConfViewSwitch(QWidget *page, QListView *listing, PageControl *pages, KeyEdits &edits,
                               std::function<std::string()> readFile)
    : QObject(page), page_(page), listing_(listing), pages_(pages), edits_(edits), readFile_(std::move(readFile))
{
    // Below the listing, at its left edge.
    const QRect r = listing->geometry();
    text_ = new QRadioButton(tr("Текст"), page);
    text_->setObjectName(QStringLiteral("ShowText"));
    keys_ = new QRadioButton(tr("Ключи"), page);
    keys_->setObjectName(QStringLiteral("ShowKeys"));
    int x = r.left();
    // Placed left to right, 5 px below the listing and 16 px apart.
    for (QRadioButton *button : {text_, keys_}) {
        button->adjustSize();
        button->move(x, r.bottom() + 5);
        x += button->width() + 16;
    }
    auto *group = new QButtonGroup(this);
    group->addButton(text_);
    group->addButton(keys_);
    text_->setChecked(true);
    connect(keys_, &QRadioButton::toggled, this, &ConfViewSwitch::showKeys);
}

void ConfViewSwitch::showKeys(bool on)
{
    // Built on first show, with the listing's own geometry.
    if (on && !view_) {
        view_ = new ConfKeysView(edits_, pages_, page_);
        view_->setGeometry(listing_->geometry());
        view_->model()->setFile(readFile_());
    }
    // Keeps the radio buttons in step when showKeys is called other than from a button toggle.
    if (keys_->isChecked() != on)
        (on ? keys_ : text_)->setChecked(true);
    listing_->setVisible(!on);
    // Find bars of the hidden listing are hidden with it.
    if (on)
        for (ListingFindBar *bar : page_->findChildren<ListingFindBar *>())
            bar->hide();
    if (view_)
        view_->setVisible(on);
}

void ConfViewSwitch::fileRead(const std::string &bytes)
{
    if (view_)
        view_->model()->setFile(bytes);
}

void ConfViewSwitch::markChanges()
{
    if (view_)
        view_->model()->markChanges();
}
