/*
 * A framed find bar over the bottom 30 pixels of a listing view. It is parented to the view's
 * parent, so it floats on top without changing the page's layout. Searches read line text from the
 * ConfListing and select rows in the QListView, so both must list the same rows. Typing searches
 * from the current row, that row included. The buttons and Enter or F3 (Shift reverses) step past
 * the current row. Every search goes through findFrom, which wraps around and reports the line
 * number or that nothing was found.
 */
#include "confview/ListingFindBar.h"

#include "confview/ConfListing.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QToolButton>

namespace {
constexpr int kBarHeight = 30;
}

ListingFindBar::ListingFindBar(QListView *view, const ConfListing *listing)
    : QFrame(view->parentWidget()), view_(view), listing_(listing)
{
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    const QRect r = view->geometry();
    // bottom() is the view's last pixel row, so bottom()+1-30 lines the bar's last row up with it:
    // a view at y=0 and 300 high has bottom 299 and gets the bar at y=270.
    setGeometry(r.left(), r.bottom() + 1 - kBarHeight, r.width(), kBarHeight);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 4, 2);
    layout->addWidget(new QLabel(tr("Найти:"), this));
    query_ = new QLineEdit(this);
    query_->installEventFilter(this);
    layout->addWidget(query_, 1);
    auto *previous = new QPushButton(tr("Предыдущее"), this);
    auto *next = new QPushButton(tr("Следующее"), this);
    for (QPushButton *button : {previous, next})
        button->setAutoDefault(false);
    layout->addWidget(previous);
    layout->addWidget(next);
    status_ = new QLabel(this);
    // The status label is given room for the not-found text up front, so the layout keeps its
    // width when that message appears.
    status_->setMinimumWidth(fontMetrics().horizontalAdvance(tr("Не найдено")) + 4);
    layout->addWidget(status_);
    auto *close = new QToolButton(this);
    close->setText(QStringLiteral("×"));
    close->setToolTip(tr("Закрыть"));
    close->setAutoRaise(true);
    layout->addWidget(close);

    connect(previous, &QPushButton::clicked, this, [this] { findNext(false); });
    connect(next, &QPushButton::clicked, this, [this] { findNext(true); });
    connect(close, &QToolButton::clicked, this, [this] {
        hide();
        view_->setFocus(Qt::OtherFocusReason);
    });
    // Typing looks from the selected line on, itself included.
    connect(query_, &QLineEdit::textEdited, this, [this] {
        // With no current row, typing searches from the first line.
        const int current = view_->currentIndex().isValid() ? view_->currentIndex().row() : 0;
        findFrom(current, true);
    });
}

void ListingFindBar::showBar()
{
    show();
    raise();
    // The old query is selected, so typing replaces it.
    query_->setFocus(Qt::ShortcutFocusReason);
    query_->selectAll();
}

QString ListingFindBar::statusText() const
{
    return status_->text();
}

bool ListingFindBar::findNext(bool forward)
{
    const int count = listing_->count();
    if (count == 0)
        return findFrom(0, forward);
    // With no current row, a forward search starts at row 0 and a backward one at the last row
    // once the step below is applied.
    const int current = view_->currentIndex().isValid() ? view_->currentIndex().row() : (forward ? -1 : count);
    // Steps one row past the current row and wraps: with count 10 and current 9, forward gives
    // (10+10)%10 = 0; with current 0, backward gives (-1+10)%10 = 9.
    return findFrom(((forward ? current + 1 : current - 1) + count) % count, forward);
}

bool ListingFindBar::findFrom(int start, bool forward)
{
    const QString text = query_->text();
    const int count = listing_->count();
    // An empty query or an empty listing clears the status and selects nothing.
    if (text.isEmpty() || count == 0) {
        status_->clear();
        return false;
    }
    for (int step = 0; step < count; ++step) {
        // The double modulo keeps backward steps in range: start 1, step 3, count 10 gives -2 % 10
        // = -2, which becomes 8.
        const int row = ((forward ? start + step : start - step) % count + count) % count;
        if (listing_->text(row).contains(text, Qt::CaseInsensitive)) {
            const QModelIndex index = view_->model()->index(row, 0);
            view_->setCurrentIndex(index);
            // Away from the bar, which covers the listing's foot.
            view_->scrollTo(index, QAbstractItemView::PositionAtCenter);
            // The status shows the line number from 1 together with the number of lines.
            status_->setText(tr("строка %1 из %2").arg(row + 1).arg(count));
            return true;
        }
    }
    status_->setText(tr("Не найдено"));
    return false;
}

bool ListingFindBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == query_ && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Shift reverses the direction for Enter and F3.
        const bool back = key->modifiers() & Qt::ShiftModifier;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_F3:
            findNext(!back);
            return true;
        case Qt::Key_Escape:
            // Escape hides the bar and gives focus back to the listing, the same as the close
            // button.
            hide();
            view_->setFocus(Qt::OtherFocusReason);
            return true;
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, event);
}
