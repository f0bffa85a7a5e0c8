/*
 * A Yes/No message box with a three-column tree of the save's changes, placed in the box's own
 * grid layout between the question and the buttons; the raw diff becomes the detailed text.
 * Consecutive changes with the same group sit under one bold header item. event() lifts the fixed
 * size the box keeps setting on itself, so the size grip can enlarge it.
 */
#include "app/SaveConfirmation.h"

#include "controller/Dialogs.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QTreeWidget>

SaveConfirmation::SaveConfirmation(const QString &question, const std::vector<SettingChange> &changes,
                                   const QString &rawDiff, QWidget *parent)
    : QMessageBox(QMessageBox::NoIcon, QStringLiteral("Halvane"), question, QMessageBox::Yes | QMessageBox::No,
                  parent)
{
    setObjectName(QStringLiteral("SaveConfirmation"));
    setDetailedText(rawDiff);

    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("SaveChanges"));
    list_->setColumnCount(3);
    list_->setHeaderLabels({tr("Параметр"), tr("Было"), tr("Стало")});
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setWordWrap(false);
    list_->setTextElideMode(Qt::ElideMiddle);
    list_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QTreeWidgetItem *group = nullptr;
    for (const SettingChange &c : changes) {
        // A new header starts only when the group differs from the previous row's. The changes are
        // expected ordered by group; a group that reappears after another one gets a second
        // header.
        if (!group || group->text(0) != c.group) {
            group = new QTreeWidgetItem(list_, {c.group});
            group->setFirstColumnSpanned(true);
            QFont bold = list_->font();
            bold.setBold(true);
            group->setFont(0, bold);
            // With only ItemIsEnabled set, a header cannot be selected.
            group->setFlags(Qt::ItemIsEnabled);
        }
        auto *row = new QTreeWidgetItem(group, {c.caption, c.oldText, c.newText});
        // Rows with a key show "[section] key" on the tooltip's first line, and rows without one
        // show just "[section]"; the old and new values follow on the second line.
        const QString where = c.key.isEmpty() ? QStringLiteral("[%1]").arg(c.section)
                                              : QStringLiteral("[%1] %2").arg(c.section, c.key);
        for (int column = 0; column < 3; ++column)
            row->setToolTip(column, QStringLiteral("%1\n%2 → %3").arg(where, c.oldText, c.newText));
    }
    list_->expandAll();
    // The values take what they need (a curve number, a flag); the
    // caption the rest, and the box is wide enough for captions whole.
    list_->header()->setStretchLastSection(false);
    list_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    list_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    list_->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    list_->setMinimumSize(660, 200);

    // Between the question and the buttons: the box's grid is rebuilt from
    // the button row down.
    if (auto *grid = qobject_cast<QGridLayout *>(layout())) {
        // If the grid holds no button box, the list is appended as a new bottom row spanning all
        // columns.
        auto *buttons = findChild<QDialogButtonBox *>();
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        const int at = buttons ? grid->indexOf(buttons) : -1;
        if (at >= 0) {
            grid->getItemPosition(at, &row, &column, &rowSpan, &columnSpan);
            QList<QPair<QWidget *, int>> below;  // the button row and what follows it
            // Walks from the last item down, so a removal only shifts items already visited;
            // prepend restores layout order. Only widget items are moved, each with its old row.
            for (int i = grid->count() - 1; i >= 0; --i) {
                int r, c, rs, cs;
                grid->getItemPosition(i, &r, &c, &rs, &cs);
                if (r >= row && grid->itemAt(i)->widget()) {
                    below.prepend({grid->itemAt(i)->widget(), r});
                    grid->removeWidget(grid->itemAt(i)->widget());
                }
            }
            // The list takes the button row's index and its stretch, so any extra height from a
            // resize goes to the list.
            grid->addWidget(list_, row, 0, 1, grid->columnCount());
            grid->setRowStretch(row, 1);
            // Each moved widget goes back one row lower, across all columns, and keeps its order
            // below the list.
            for (const auto &[widget, r] : below)
                grid->addWidget(widget, r + 1, 0, 1, grid->columnCount());
        } else {
            grid->addWidget(list_, grid->rowCount(), 0, 1, grid->columnCount());
        }
    }
    setSizeGripEnabled(true);
    Dialogs::keepEnterOnDefault(*this);
}

bool SaveConfirmation::event(QEvent *event)
{
    // A message box fixes its size whenever it lays itself out: set free
    // again, so the player can make the list larger.
    const bool handled = QMessageBox::event(event);
    // The base handler runs first and applies the box's own limits; they are lifted afterwards on
    // the same event, because lifting them earlier would be overwritten.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize || event->type() == QEvent::Show) {
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    return handled;
}
