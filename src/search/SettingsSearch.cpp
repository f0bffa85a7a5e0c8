/*
 * The search box: every change of the query reruns the index's find and refills the list, and
 * Enter or activating a row picks that result, hides the box and asks the navigator to show the
 * setting's page and control. The results are pointers into the index's entries, which the box
 * owns.
 */
#include "search/SettingsSearch.h"

#include "controller/PageNavigator.h"
#include "settings/SettingCatalogue.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A row's text: the caption, else the hint, else the name, then the page and the first key, e.g.
// "Volume  —  Sound · [Audio] vol".
QString describe(const SettingEntry &e)
{
    QString name = e.caption.isEmpty() ? e.hint : e.caption;
    if (name.isEmpty())
        name = e.name;
    QString where = e.pageCaption;
    if (!e.keys.isEmpty())
        where += QStringLiteral(" · [%1] %2").arg(e.section, e.keys.first());
    return name.simplified() + QStringLiteral("  —  ") + where;
}
} // namespace

SettingsSearch::SettingsSearch(QWidget *window, PageNavigator &navigator, const SettingCatalogue &catalogue)
    : QDialog(window), window_(window), navigator_(navigator), index_(catalogue)
{
    setWindowTitle(tr("Поиск параметра"));
    query_ = new QLineEdit(this);
    query_->setPlaceholderText(tr("Название, ключ, раздел или подсказка"));
    query_->setClearButtonEnabled(true);
    query_->installEventFilter(this);
    results_ = new QListWidget(this);
    results_->setUniformItemSizes(true);
    results_->setTextElideMode(Qt::ElideMiddle);
    count_ = new QLabel(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(query_);
    layout->addWidget(results_);
    layout->addWidget(count_);
    resize(560, 340);

    connect(query_, &QLineEdit::textChanged, this, &SettingsSearch::search);
    connect(results_, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) { pick(results_->row(item)); });
    // An empty query at start leaves the list and the count blank.
    search(QString());
}

void SettingsSearch::showSearch()
{
    // Over the upper part of the window, where the pages' tabs are.
    move(window_->mapToGlobal(QPoint((window_->width() - width()) / 2, 40)));
    show();
    raise();
    activateWindow();
    query_->setFocus(Qt::ShortcutFocusReason);
    // Selecting all lets a new query replace the last one by typing.
    query_->selectAll();
}

void SettingsSearch::search(const QString &query)
{
    found_ = index_.find(query);
    results_->clear();
    for (const SettingEntry *e : found_) {
        auto *item = new QListWidgetItem(describe(*e), results_);
        item->setToolTip(e->hint);
    }
    // The best match is made current so Enter picks it at once.
    if (!found_.empty())
        results_->setCurrentRow(0);
    // The count stays blank while the query holds only spaces.
    count_->setText(query.trimmed().isEmpty() ? QString()
                    : found_.empty()          ? tr("Ничего не найдено")
                                              : tr("Найдено: %1").arg(found_.size()));
}

void SettingsSearch::pick(int row)
{
    // currentRow gives -1 when no row is current; such a pick does nothing.
    if (row < 0 || size_t(row) >= found_.size())
        return;
    const SettingEntry &e = *found_[size_t(row)];
    // Hidden and the window activated before the reveal, so the focus can go to the setting's
    // control.
    hide();
    window_->activateWindow();
    navigator_.reveal(e.page, e.name);
}

bool SettingsSearch::eventFilter(QObject *watched, QEvent *event)
{
    // The arrow keys walk the results while the query keeps the focus.
    if (watched == query_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const int rows = results_->count();
        if ((key == Qt::Key_Down || key == Qt::Key_Up) && rows > 0) {
            const int step = key == Qt::Key_Down ? 1 : -1;
            // Clamped to the list: Up on the first row stays there, and Down with no current row
            // (-1) goes to the first.
            results_->setCurrentRow(std::clamp(results_->currentRow() + step, 0, rows - 1));
            // Returning true keeps the line edit from handling the key itself.
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            pick(results_->currentRow());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
