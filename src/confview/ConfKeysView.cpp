/*
 * Builds the key table panel: a ConfKeysModel over the key edits, wrapped in a case-insensitive
 * KeyFilter proxy that the QTableView shows, with a filter line and add and remove buttons above
 * the table. Every table row is a proxy row, so each method maps it back through modelRow before
 * it asks the model about owners, pending removals or text. A key with a non-empty owner is sent
 * to its control through ownerActivated; any other key is edited in place, added through a dialog
 * or toggled for removal. setFile and removeSelected read the selected section and key before the
 * model changes and look up that key's new row afterwards, because row numbers can shift.
 */
#include "confview/ConfKeysView.h"

#include "confview/ConfKeysModel.h"
#include "controller/Dialogs.h"
#include "controller/PageControl.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Rows that hold the filter's text in their section, key or value, letter case ignored.
class KeyFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // Keeps the text and makes the proxy run filterAcceptsRow again for every source row, so the
    // visible rows follow each keystroke in the filter line.
    void setText(const QString &text)
    {
        text_ = text;
        invalidateFilter();
    }

protected:
    // Checks the three text columns of the source row in turn and stops at the first hit; for
    // example "vid" accepts a row whose section holds "Video" even when its key and value do not.
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        // An empty filter accepts every row, so clearing the line shows the whole table again.
        if (text_.isEmpty())
            return true;
        for (int column : {ConfKeysModel::SectionColumn, ConfKeysModel::KeyColumn, ConfKeysModel::ValueColumn})
            if (sourceModel()->index(row, column, parent).data().toString().contains(text_, Qt::CaseInsensitive))
                return true;
        return false;
    }

private:
    QString text_;
};

} // namespace

// Builds the model, the proxy and the widgets, then connects them. The model gets a callback that
// returns the tab caption of the page the catalogue gives for a control, or an empty string when
// the catalogue has no entry for it.
ConfKeysView::ConfKeysView(KeyEdits &edits, const SettingCatalogue &catalogue, PageControl *pages, QWidget *parent)
    : QWidget(parent), pages_(pages), catalogue_(catalogue)
{
    setObjectName(QStringLiteral("KeysPanel"));
    model_ = new ConfKeysModel(
        edits,
        [this](const QString &control) {
            const CatalogueEntry *e = catalogue_.find(control);
            return e ? pages_->tabText(e->page) : QString();
        },
        this);
    proxy_ = new KeyFilter(this);
    proxy_->setSourceModel(model_);

    filter_ = new QLineEdit(this);
    filter_->setObjectName(QStringLiteral("KeysFilter"));
    filter_->setPlaceholderText(tr("Фильтр: раздел, ключ или значение"));
    filter_->setClearButtonEnabled(true);
    add_ = new QPushButton(tr("Добавить ключ…"), this);
    add_->setObjectName(QStringLiteral("KeysAdd"));
    remove_ = new QPushButton(tr("Удалить ключ"), this);
    remove_->setObjectName(QStringLiteral("KeysRemove"));
    // With auto-default off, neither button acts as a default button when Enter is pressed.
    for (QPushButton *button : {add_, remove_})
        button->setAutoDefault(false);

    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("KeysView"));
    table_->setModel(proxy_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Only one row can be selected at a time, and selectedRow, removeSelected and addKey all read
    // just the current index.
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Double click is not an edit trigger here. It goes to activate instead, which may jump to the
    // owning control rather than open an editor.
    table_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    table_->setAlternatingRowColors(true);
    table_->setWordWrap(false);
    table_->verticalHeader()->hide();
    // Rows are the font's height plus 4 pixels, which keeps the table compact.
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 4);
    table_->horizontalHeader()->setHighlightSections(false);
    // The page's column keeps room for the longest caption, "Видео: дополнительные".
    table_->setColumnWidth(ConfKeysModel::SectionColumn, 95);
    table_->setColumnWidth(ConfKeysModel::KeyColumn, 150);
    table_->setColumnWidth(ConfKeysModel::ValueColumn, 145);
    table_->horizontalHeader()->setStretchLastSection(true);
    // Key presses on the table pass through eventFilter, which takes Enter and Delete.
    table_->installEventFilter(this);

    top_ = new QHBoxLayout;
    top_->addWidget(filter_, 1);
    top_->addWidget(add_);
    top_->addWidget(remove_);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top_);
    layout->addWidget(table_, 1);

    // The proxy is the connection's context, so the connection ends with the proxy. The cast holds
    // because proxy_ was created as a KeyFilter.
    connect(filter_, &QLineEdit::textChanged, proxy_,
            [this](const QString &text) { static_cast<KeyFilter *>(proxy_)->setText(text); });
    connect(table_, &QTableView::doubleClicked, this, &ConfKeysView::activate);
    // The same commands on the row under the mouse, made when asked for.
    table_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(table_, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        const QModelIndex index = table_->indexAt(at);
        // Right-clicking a row makes it current first, so removeSelected acts on the row the menu
        // opened over, and currentRowChanged refreshes the buttons before the menu reads remove_.
        if (index.isValid())
            table_->setCurrentIndex(index);
        QMenu menu(table_);
        if (index.isValid()) {
            // The wording follows activate: an owned key jumps to its control, and any other key
            // opens its value editor.
            const bool owned = !model_->ownerOf(modelRow(index.row())).isEmpty();
            menu.addAction(owned ? tr("Перейти к параметру") : tr("Изменить значение"), this,
                           [this, index] { activate(index); });
        }
        menu.addAction(add_->text(), this, &ConfKeysView::addKey);
        QAction *remove = menu.addAction(remove_->text(), this, &ConfKeysView::removeSelected);
        // Remove is offered only over a row and only when the button allows it, which
        // updateButtons ties to the key having no owner.
        remove->setEnabled(index.isValid() && remove_->isEnabled());
        // exec blocks until the menu closes; the menu is a stack object and goes away when the
        // lambda returns.
        menu.exec(table_->viewport()->mapToGlobal(at));
    });
    connect(add_, &QPushButton::clicked, this, &ConfKeysView::addKey);
    connect(remove_, &QPushButton::clicked, this, &ConfKeysView::removeSelected);
    // Any refusal the model reports is shown as an error box.
    connect(model_, &ConfKeysModel::refused, this, [](const QString &message) { Dialogs::error(message); });
    // The button state is worked out again whenever the rows are reset or rearranged, or the
    // current row changes.
    connect(model_, &QAbstractItemModel::modelReset, this, &ConfKeysView::updateButtons);
    connect(proxy_, &QAbstractItemModel::layoutChanged, this, &ConfKeysView::updateButtons);
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &ConfKeysView::updateButtons);
    // No row is current at first, so the remove button starts out disabled.
    updateButtons();
}

// Reloads the model from the file's bytes while keeping the view's place: the current key by
// section and key, its column, and the scroll offset.
void ConfKeysView::setFile(const std::string &bytes)
{
    // Section and key are read before the reload, because afterwards the same row number may hold
    // another key.
    const int row = selectedRow();
    const int column = table_->currentIndex().column();
    const QString section = row >= 0 ? model_->index(row, ConfKeysModel::SectionColumn).data().toString() : QString();
    const QString key = row >= 0 ? model_->index(row, ConfKeysModel::KeyColumn).data().toString() : QString();
    const int scrolled = table_->verticalScrollBar()->value();
    model_->setFile(bytes);
    // rowOf finds the same section and key in the new contents; a key that is gone gives -1 and
    // leaves nothing current.
    const int now = row >= 0 ? model_->rowOf(section, key) : -1;
    if (now >= 0)
        table_->setCurrentIndex(proxy_->mapFromSource(model_->index(now, column)));
    // The scroll offset is restored last, after setCurrentIndex may have scrolled the row into
    // view.
    table_->verticalScrollBar()->setValue(scrolled);
}

int ConfKeysView::modelRow(int tableRow) const
{
    // Column 0 only serves to build a proxy index; the source index's row is the model row.
    return proxy_->mapToSource(proxy_->index(tableRow, 0)).row();
}

int ConfKeysView::selectedRow() const
{
    const QModelIndex current = table_->currentIndex();
    // Gives -1 when nothing is current, for example after a model reset or before any click.
    return current.isValid() ? modelRow(current.row()) : -1;
}

void ConfKeysView::updateButtons()
{
    const int row = selectedRow();
    // The remove button toggles: it offers to restore a key whose removal is already pending, and
    // it stays disabled for owned keys either way.
    const bool removal = row >= 0 && model_->isPendingRemoval(row);
    remove_->setText(removal ? tr("Вернуть ключ") : tr("Удалить ключ"));
    remove_->setEnabled(row >= 0 && model_->ownerOf(row).isEmpty());
}

void ConfKeysView::activate(const QModelIndex &tableIndex)
{
    if (!tableIndex.isValid())
        return;
    // Ownership is asked of the model row, since the table row number only counts filtered rows.
    const int row = modelRow(tableIndex.row());
    const QString owner = model_->ownerOf(row);
    if (!owner.isEmpty()) {
        // The key text comes from the key column of the same proxy row that was activated.
        emit ownerActivated(owner, tableIndex.siblingAtColumn(ConfKeysModel::KeyColumn).data(Qt::DisplayRole).toString());
        return;
    }
    // A value already being edited keeps its editor.
    if (table_->viewport()->isAncestorOf(QApplication::focusWidget()))
        return;
    // Editing always goes to the value column, whichever column was clicked.
    const QModelIndex value = tableIndex.siblingAtColumn(ConfKeysModel::ValueColumn);
    table_->setCurrentIndex(value);
    table_->edit(value);
}

// Runs a modal dialog with the section preset from the selected row. The OK handler calls setKey
// and keeps the dialog open when it returns problem text, so the dialog closes with Accepted only
// after the model has taken the key.
void ConfKeysView::addKey()
{
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("KeysAddDialog"));
    dialog.setWindowTitle(tr("Новый ключ"));
    dialog.setMinimumWidth(380);
    auto *section = new QComboBox(&dialog);
    section->setObjectName(QStringLiteral("KeysAddSection"));
    section->setEditable(true);
    // The combo box is editable, so a new section name can be typed besides picking an existing
    // one.
    section->addItems(model_->sections());
    const int row = selectedRow();
    section->setCurrentText(row >= 0 ? model_->index(row, ConfKeysModel::SectionColumn).data().toString()
                                     : QString());
    auto *key = new QLineEdit(&dialog);
    key->setObjectName(QStringLiteral("KeysAddKey"));
    auto *value = new QLineEdit(&dialog);
    value->setObjectName(QStringLiteral("KeysAddValue"));
    auto *form = new QFormLayout(&dialog);
    form->addRow(tr("Раздел:"), section);
    form->addRow(tr("Ключ:"), key);
    form->addRow(tr("Значение:"), value);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("Добавить"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Отмена"));
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Captures the local widgets by reference; the handler runs only during exec below, while they
    // exist.
    connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        const QString problem = model_->setKey(section->currentText(), key->text(), value->text());
        if (!problem.isEmpty()) {
            Dialogs::error(problem);
            return;  // the box stays open to mend the text
        }
        dialog.accept();
    });
    key->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Clearing the filter makes sure the new row passes the proxy, so mapFromSource gives a valid
    // index.
    filter_->clear();
    // Looks up the row setKey just made, with the key text trimmed; -1 leaves the selection as it
    // was.
    const int added = model_->rowOf(section->currentText(), key->text().trimmed());
    if (added >= 0) {
        const QModelIndex at = proxy_->mapFromSource(model_->index(added, ConfKeysModel::ValueColumn));
        table_->setCurrentIndex(at);
        table_->scrollTo(at);
    }
    // Focus goes back to the table, so Enter and Delete act on the new row right away.
    table_->setFocus(Qt::OtherFocusReason);
}

void ConfKeysView::removeSelected()
{
    const int row = selectedRow();
    // Does nothing when no row is selected or the key has an owner, matching the disabled button.
    if (row < 0 || !model_->ownerOf(row).isEmpty())
        return;
    const int column = table_->currentIndex().column();
    const QString section = model_->index(row, ConfKeysModel::SectionColumn).data().toString();
    const QString key = model_->index(row, ConfKeysModel::KeyColumn).data().toString();
    // toggleRemoval either marks the key for removal or takes its pending removal back.
    model_->toggleRemoval(row);
    // The same key stays selected where it still has a row.
    const int now = model_->rowOf(section, key);
    if (now >= 0)
        table_->setCurrentIndex(proxy_->mapFromSource(model_->index(now, column)));
    // Called directly because the current row may stay the same, in which case currentRowChanged
    // does not fire, yet the button's wording has to flip.
    updateButtons();
}

bool ConfKeysView::eventFilter(QObject *watched, QEvent *event)
{
    // While a value is edited the editor has the keys, not the table.
    if (watched == table_ && event->type() == QEvent::KeyPress) {
        // Enter activates the current row (jump or edit) and Delete toggles its removal. Both
        // presses are consumed, so the view's own handling does not run as well.
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            activate(table_->currentIndex());
            return true;
        case Qt::Key_Delete:
            removeSelected();
            return true;
        default:
            break;
        }
    }
    // Other keys pass on, including those that start editing through AnyKeyPressed.
    return QWidget::eventFilter(watched, event);
}
