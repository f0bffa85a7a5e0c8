/*
 * Puts a tool bar over the top of the page's listing, holding a history button and an exclusive
 * Text/Keys switch, and moves the listing down below it. showKeys builds the key table the first
 * time Keys is checked, fills it through readFile_ and lays it over the listing's new geometry.
 * After that, fileRead and markChanges pass each reload and each save's marks on to the table;
 * both do nothing while no table exists. A table first built after a save gets its marks from
 * markListedChanges, which reads the listing's marked rows back into section and key pairs.
 */
#include "confview/ConfViewSwitch.h"

#include "confview/ConfKeysModel.h"
#include "confview/ConfKeysView.h"
#include "confview/ConfListing.h"
#include "controller/PageControl.h"
#include "controls/FileText.h"
#include "confview/ListingFindBar.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QLineEdit>
#include <QTableView>
#include <QListView>
#include <QToolBar>
#include <QToolButton>

namespace {

constexpr int kBarHeight = 26;
constexpr int kBarGap = 2;

} // namespace

ConfViewSwitch::ConfViewSwitch(QWidget *page, QListView *listing, PageControl *pages, KeyEdits &edits,
                               const SettingCatalogue &catalogue, std::function<std::string()> readFile)
    : QObject(page), page_(page), listing_(listing), pages_(pages), edits_(edits), catalogue_(catalogue),
      readFile_(std::move(readFile))
{
    text_ = new QToolButton(page);
    text_->setText(tr("Текст"));
    text_->setObjectName(QStringLiteral("ShowText"));
    keys_ = new QToolButton(page);
    keys_->setText(tr("Ключи"));
    keys_->setObjectName(QStringLiteral("ShowKeys"));
    // QButtonGroup is exclusive by default, so checking Text or Keys unchecks the other one.
    auto *group = new QButtonGroup(this);
    history_ = new QToolButton(page);
    history_->setText(tr("История…"));
    history_->setObjectName(QStringLiteral("HistoryBtn"));
    history_->setToolTip(tr("Предыдущие версии \"Conf.ini\", сохранённые перед каждой записью"));
    for (QToolButton *button : {text_, keys_}) {
        button->setCheckable(true);
        group->addButton(button);
    }

    // The tool bar takes the top of the listing's place: "История…" at its
    // left, the switch at its right; nothing covers the listing's text.
    const QRect r = listing->geometry();
    auto *bar = new QToolBar(page);
    bar->setObjectName(QStringLiteral("ConfToolBar"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->addWidget(history_);
    auto *gap = new QWidget(bar);
    // The expanding spacer pushes Text and Keys to the right end of the bar.
    gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(gap);
    bar->addWidget(text_);
    bar->addWidget(keys_);
    for (QToolButton *button : {history_, text_, keys_})
        button->setFocusPolicy(Qt::TabFocus);
    bar->setGeometry(r.left(), r.top(), r.width(), kBarHeight);
    // The listing keeps its bottom edge and its top moves down by 28 pixels, the bar's 26 plus a
    // 2-pixel gap; a listing whose top was 10 now starts at 38.
    listing->setGeometry(r.adjusted(0, kBarHeight + kBarGap, 0, 0));
    text_->setChecked(true);
    // Only keys_ is connected; in the exclusive group it toggles both when Keys is chosen and when
    // Text takes the check away.
    connect(keys_, &QToolButton::toggled, this, &ConfViewSwitch::showKeys);
}

void ConfViewSwitch::showKeys(bool on)
{
    if (on && !view_) {
        // The table is built once and kept afterwards; later calls only show or hide it.
        view_ = new ConfKeysView(edits_, catalogue_, pages_, page_);
        connect(view_, &ConfKeysView::ownerActivated, this, &ConfViewSwitch::ownerActivated);
        // It takes the listing's already reduced geometry, so it sits under the tool bar too.
        view_->setGeometry(listing_->geometry());
        // Tab goes from the switch through the filter's row to the table.
        QWidget::setTabOrder(keys_, view_->filter());
        QWidget::setTabOrder(view_->filter(), view_->addButton());
        QWidget::setTabOrder(view_->addButton(), view_->removeButton());
        QWidget::setTabOrder(view_->removeButton(), view_->table());
        // The first fill reads the file now; from then on fileRead keeps the table current.
        view_->setFile(readFile_());
        markListedChanges();
    }
    // When called directly with the buttons out of step, this checks the matching button. That
    // re-enters showKeys through toggled with the same value, where nothing new is built.
    if (keys_->isChecked() != on)
        (on ? keys_ : text_)->setChecked(true);
    listing_->setVisible(!on);
    if (on)
        for (ListingFindBar *bar : page_->findChildren<ListingFindBar *>())
            bar->hide();
    if (view_)
        view_->setVisible(on);
}

// A table first shown after a save marks the keys of the lines the listing
// marks.
void ConfViewSwitch::markListedChanges()
{
    const auto *listing = qobject_cast<const ConfListing *>(listing_->model());
    // Nothing is marked unless the list's model is a ConfListing with marked rows.
    if (!listing || listing->changedRows().empty())
        return;
    std::vector<std::pair<std::string, std::string>> keys;
    std::string section;
    size_t next = 0;
    const std::vector<int> &changed = listing->changedRows();
    // Walks every row up to the last changed one, so section headers above the changed lines are
    // seen even when they are unchanged.
    for (int row = 0; row <= changed.back(); ++row) {
        const QString line = listing->text(row).trimmed();
        // changedRows is ascending, so one cursor is enough: with changed rows {2, 5}, row 2
        // matches changed[0] and moves the cursor to 1, and then row 5 matches changed[1].
        const bool isChanged = next < changed.size() && changed[next] == row;
        next += isChanged;
        // A line starting with [ that holds ] sets the section to the trimmed text between them. A
        // changed line with = that is not a ; comment adds the text before its first = under that
        // section, both turned back into file text.
        if (line.startsWith(QLatin1Char('[')) && line.contains(QLatin1Char(']')))
            section = toFileText(line.mid(1, line.indexOf(QLatin1Char(']')) - 1).trimmed());
        else if (isChanged && line.contains(QLatin1Char('=')) && !line.startsWith(QLatin1Char(';')))
            keys.emplace_back(section, toFileText(line.left(line.indexOf(QLatin1Char('=')))));
    }
    view_->model()->markKeys(keys);
}

void ConfViewSwitch::fileRead(const std::string &bytes)
{
    // Without a table there is nothing to update; a table built later reads the file itself.
    if (view_)
        view_->setFile(bytes);
}

void ConfViewSwitch::markChanges()
{
    if (view_)
        view_->model()->markChanges();
}

bool ConfViewSwitch::focusKeysFilter()
{
    // Returns false while no table exists or it is hidden, so the caller can handle Ctrl+F for the
    // listing.
    if (!view_ || view_->isHidden())
        return false;
    view_->filter()->setFocus(Qt::ShortcutFocusReason);
    view_->filter()->selectAll();
    return true;
}
