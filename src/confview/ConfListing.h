#pragma once
#include "core/ListingLines.h"

#include <QAbstractListModel>
#include <vector>

// The lines of conf.ini as the page "Conf.ini" lists them, each exactly the
// file's line; after a save, the lines it changed or added are marked.
// Rows are turned into text only when the list shows them, so a huge file
// lists at once.
class ConfListing : public QAbstractListModel {
    Q_OBJECT
public:
    explicit ConfListing(QObject *parent = nullptr);

    void setLines(ListingLines lines);
    void clear();
    // Marks the rows that are new or changed compared with `before`.
    void markChangedSince(const ListingLines &before);
    const std::vector<int> &changedRows() const { return changedRows_; }
    // The file's bytes the rows show (shared, not copied).
    const ListingLines &lines() const { return lines_; }

    int count() const { return int(lines_.size()); }
    QString text(int row) const;
    // A line of the file as the listing shows it: UTF-8 where it is UTF-8
    // text, Windows-1251 otherwise.
    static QString lineText(std::string_view line);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    ListingLines lines_;
    std::vector<bool> changed_;
    std::vector<int> changedRows_;
};
