/*
 * Serves the file's lines as a flat list model and turns a line into text only when data or text
 * asks for its row. setLines resets the model and drops all marks. markChangedSince then compares
 * the lines with an earlier ListingLines, stores a flag per row and the ascending list of changed
 * rows, and repaints only the span from the first changed row to the last. Changed rows get fixed
 * foreground and background brushes.
 */
#include "confview/ConfListing.h"

#include "settings/BindingRow.h"
#include "controls/FileText.h"

#include <QBrush>
#include <QColor>

ConfListing::ConfListing(QObject *parent) : QAbstractListModel(parent) {}

void ConfListing::setLines(ListingLines lines)
{
    // Marks are cleared with each new set of lines, since they refer to the rows of the old lines.
    beginResetModel();
    lines_ = std::move(lines);
    changed_.clear();
    changedRows_.clear();
    endResetModel();
}

void ConfListing::clear()
{
    setLines(ListingLines());
}

void ConfListing::markChangedSince(const ListingLines &before)
{
    changed_ = lines_.changedSince(before);
    changedRows_.clear();
    // changedRows_ comes out in ascending order, which ConfViewSwitch relies on when it walks the
    // rows with a single cursor.
    for (size_t i = 0; i < changed_.size(); ++i)
        if (changed_[i])
            changedRows_.push_back(int(i));
    // One dataChanged covers the first to the last changed row; for example rows 3 and 40 repaint
    // 3 to 40, and only for the two colour roles.
    if (!changedRows_.empty())
        emit dataChanged(index(changedRows_.front()), index(changedRows_.back()),
                         {Qt::ForegroundRole, Qt::BackgroundRole});
}

QString ConfListing::text(int row) const
{
    return lineText(lines_[size_t(row)]);
}

QString ConfListing::lineText(std::string_view line)
{
    // The decoding is chosen per line: UTF-8 when ListingLines judges the bytes to be UTF-8 text,
    // fromFileText otherwise.
    if (ListingLines::isUtf8Text(line))
        return QString::fromUtf8(line.data(), qsizetype(line.size()));
    return fromFileText(std::string(line));
}

int ConfListing::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant ConfListing::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    // changed_ can be shorter than the list (it is empty before any mark), so rows past its end
    // count as unchanged.
    const bool changed = size_t(index.row()) < changed_.size() && changed_[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return text(index.row());
    case Qt::ForegroundRole:
        return changed ? QVariant(QBrush(QColor(0xB0, 0x10, 0x10))) : QVariant();
    case Qt::BackgroundRole:
        return changed ? QVariant(QBrush(QColor(0xFF, 0xF4, 0xC0))) : QVariant();
    default:
        return {};
    }
}
