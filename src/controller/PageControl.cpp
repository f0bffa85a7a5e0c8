#include "controller/PageControl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyleOptionTab>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

namespace {
constexpr int kTabPadding = 10;  // each side of a caption
constexpr int kFrameMargin = 3;
}

PageControl::PageControl(QWidget *parent) : QWidget(parent), stack_(new QStackedWidget(this))
{
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
}

int PageControl::addTab(QWidget *page, const QString &caption)
{
    Tab tab;
    tab.page = page;
    tab.caption = caption;
    tab.naturalWidth = measureWidth(tab);
    tabs_.push_back(tab);
    stack_->addWidget(page);
    if (current_ < 0)
        setCurrentIndex(0);
    layoutTabs();
    return count() - 1;
}

QWidget *PageControl::widget(int index) const
{
    return index >= 0 && index < count() ? tabs_[size_t(index)].page : nullptr;
}

QString PageControl::tabText(int index) const
{
    return index >= 0 && index < count() ? tabs_[size_t(index)].caption : QString();
}

QRect PageControl::tabRect(int index) const
{
    return index >= 0 && index < count() ? tabs_[size_t(index)].rect : QRect();
}

QWidget *PageControl::currentWidget() const
{
    return widget(current_);
}

void PageControl::setCurrentIndex(int index)
{
    if (index < 0 || index >= count() || index == current_)
        return;
    buildPage(index);
    current_ = index;
    stack_->setCurrentWidget(tabs_[size_t(index)].page);
    layoutTabs();
    update();
    emit currentChanged(index);
}

int PageControl::indexOf(const QWidget *page) const
{
    for (int i = 0; i < count(); ++i)
        if (tabs_[size_t(i)].page == page)
            return i;
    return -1;
}

int PageControl::pageOf(const QWidget *control) const
{
    for (const QWidget *w = control; w; w = w->parentWidget())
        if (const int i = indexOf(w); i >= 0)
            return i;
    return -1;
}

void PageControl::setCurrentWidget(QWidget *page)
{
    setCurrentIndex(indexOf(page));
}

void PageControl::setPageBuilder(int index, std::function<void()> build)
{
    if (index >= 0 && index < count())
        tabs_[size_t(index)].build = std::move(build);
}

bool PageControl::isPageBuilt(int index) const
{
    return index >= 0 && index < count() && !tabs_[size_t(index)].build;
}

void PageControl::buildPage(int index)
{
    if (index < 0 || index >= count() || !tabs_[size_t(index)].build)
        return;
    const std::function<void()> build = std::move(tabs_[size_t(index)].build);
    tabs_[size_t(index)].build = nullptr;
    build();
    keepFocusOrder(tabs_[size_t(index)].page);
    emit pageBuilt(tabs_[size_t(index)].page);
}

// New widgets join the end of the window's focus chain, after the save button
// and the status bar; Tab from the tabs must reach the page's controls first,
// as when every page was built with the window. The page's controls move,
// in their own order, to right after this tab strip.
void PageControl::keepFocusOrder(QWidget *page)
{
    QList<QWidget *> order;
    for (QWidget *w = nextInFocusChain(); w != this; w = w->nextInFocusChain())
        if (page->isAncestorOf(w) && w->focusPolicy() != Qt::NoFocus && !w->focusProxy())
            order << w;
    QWidget *previous = this;
    for (QWidget *w : order) {
        QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

void PageControl::buildAllPages()
{
    for (int i = 0; i < count(); ++i)
        buildPage(i);
}

void PageControl::setTabHighlighted(int index, bool on)
{
    if (index >= 0 && index < count()) {
        tabs_[size_t(index)].highlighted = on;
        tabs_[size_t(index)].naturalWidth = measureWidth(tabs_[size_t(index)]);
        layoutTabs();
        update();
    }
}

QSize PageControl::sizeHint() const
{
    return QSize(600, 500);
}

int PageControl::measureWidth(const Tab &tab) const
{
    return fontMetrics().horizontalAdvance(tab.caption) + 2 * kTabPadding;
}

int PageControl::rowHeight() const
{
    return fontMetrics().height() + 6;
}

void PageControl::layoutTabs()
{
    if (tabs_.empty())
        return;
    const int available = width() - 4;
    // Fill rows from the left; a tab that does not fit starts a new row.
    std::vector<std::vector<int>> rows(1);
    int used = 0;
    for (int i = 0; i < count(); ++i) {
        const int w = tabs_[size_t(i)].naturalWidth;
        if (!rows.back().empty() && used + w > available) {
            rows.emplace_back();
            used = 0;
        }
        rows.back().push_back(i);
        used += w;
    }
    rows_ = int(rows.size());
    // The selected tab's row is drawn last, next to the page.
    int selectedRow = 0;
    for (int r = 0; r < rows_; ++r)
        for (int i : rows[size_t(r)])
            if (i == current_)
                selectedRow = r;
    std::vector<int> order;
    for (int r = 0; r < rows_; ++r)
        if (r != selectedRow)
            order.push_back(r);
    order.push_back(selectedRow);

    const int h = rowHeight();
    for (int line = 0; line < rows_; ++line) {
        const std::vector<int> &row = rows[size_t(order[size_t(line)])];
        int natural = 0;
        for (int i : row)
            natural += tabs_[size_t(i)].naturalWidth;
        // Stretch every row but a lone one to the full width.
        const int extra = rows_ > 1 ? std::max(0, available - natural) : 0;
        int x = 2;
        int given = 0;
        for (size_t k = 0; k < row.size(); ++k) {
            Tab &t = tabs_[size_t(row[k])];
            int w = t.naturalWidth + extra * int(k + 1) / int(row.size()) - given;
            given += w - t.naturalWidth;
            t.rect = QRect(x, 2 + line * h, w, h);
            t.row = line;
            x += w;
        }
    }
    const int top = 2 + rows_ * h;
    const QRect room(kFrameMargin, top + kFrameMargin, width() - 2 * kFrameMargin, height() - top - 2 * kFrameMargin);
    if (scroll_)
        scroll_->setGeometry(room);
    else
        stack_->setGeometry(room);
}

void PageControl::setPagesScrollable()
{
    if (scroll_)
        return;
    // The pages are laid out in pixels for the size they have now: they keep
    // it, and the room left for them scrolls.
    layoutTabs();
    stack_->setFixedSize(stack_->size());
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("PageScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(false);
    scroll_->setWidget(stack_);
    scroll_->show();
    // A control reached by Tab or by the search is scrolled into view.
    connect(qApp, &QApplication::focusChanged, scroll_, [this](QWidget *, QWidget *now) {
        if (now && stack_->isAncestorOf(now))
            scroll_->ensureWidgetVisible(now, 8, 8);
    });
    layoutTabs();
}

void PageControl::resizeEvent(QResizeEvent *)
{
    layoutTabs();
}

void PageControl::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        for (Tab &tab : tabs_)
            tab.naturalWidth = measureWidth(tab);
        layoutTabs();
    }
    QWidget::changeEvent(event);
}

int PageControl::tabAt(const QPoint &pos) const
{
    for (int i = 0; i < count(); ++i)
        if (tabs_[size_t(i)].rect.contains(pos))
            return i;
    return -1;
}

void PageControl::mousePressEvent(QMouseEvent *event)
{
    const int i = tabAt(event->position().toPoint());
    if (i >= 0 && event->button() == Qt::LeftButton)
        setCurrentIndex(i);
}

void PageControl::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        const int step = event->key() == Qt::Key_Right ? 1 : -1;
        setCurrentIndex((current_ + step + count()) % count());
        return;
    }
    QWidget::keyPressEvent(event);
}

void PageControl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int top = 2 + rows_ * rowHeight();

    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.rect = QRect(0, top, width(), height() - top);
    frame.shape = QTabBar::RoundedNorth;
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &p, this);

    // The selected tab last, so that it overlaps its neighbours.
    std::vector<int> order;
    for (int i = 0; i < count(); ++i)
        if (i != current_)
            order.push_back(i);
    if (current_ >= 0)
        order.push_back(current_);
    for (int i : order) {
        const Tab &t = tabs_[size_t(i)];
        QStyleOptionTab opt;
        opt.initFrom(this);
        opt.rect = t.rect;
        opt.text = t.caption;
        opt.shape = QTabBar::RoundedNorth;
        opt.row = t.row;
        opt.position = QStyleOptionTab::Middle;
        if (i == current_)
            opt.state |= QStyle::State_Selected;
        else
            opt.state &= ~QStyle::State_Selected;
        if (hasFocus() && i == current_)
            opt.state |= QStyle::State_HasFocus;
        // Some styles paint a selected tab into the page below: keep it to its row.
        p.setClipRect(t.rect.adjusted(-2, -2, 2, 1));
        style()->drawControl(QStyle::CE_TabBarTabShape, &opt, &p, this);
        if (t.highlighted) {
            // A wash of the selection colour over the tab's face, the text as
            // on any tab: styles mark the selected tab by its shape, bold or
            // coloured text, so none of those may mark this one.
            QColor wash = palette().color(QPalette::Highlight);
            wash.setAlpha(60);
            p.fillRect(t.rect.adjusted(3, 3, -3, i == current_ ? -1 : -2), wash);
        }
        style()->drawControl(QStyle::CE_TabBarTabLabel, &opt, &p, this);
        p.setClipping(false);
    }
}
