#pragma once
#include "core/IniEntries.h"

#include <QAbstractTableModel>
#include <functional>
#include <string>
#include <vector>

class KeyEdits;

// The entries of conf.ini as a table: section, key, value and the page that
// owns the key (empty where none does). Keys a page owns are read-only here;
// the others' values are edited in place, and keys are added and removed,
// as pending edits that the next save writes. Pending edits show in bold (a
// removal struck out); after a save the entries it changed are marked as the
// listing marks its lines.
class ConfKeysModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { SectionColumn, KeyColumn, ValueColumn, PageColumn, ColumnCount };

    // `pageOf` gives the caption of the page a control (by objectName) stands on.
    ConfKeysModel(KeyEdits &edits, std::function<QString(const QString &)> pageOf, QObject *parent = nullptr);

    // The file as a load or a save read it.
    void setFile(const std::string &bytes);
    // Marks the entries that differ from the file before the last setFile().
    void markChanges();
    // Marks the entries of these keys (section, key), as a save that changed them would.
    void markKeys(const std::vector<std::pair<std::string, std::string>> &keys);
    // Rebuilds the rows after the pending edits changed.
    void editsChanged();

    QString ownerOf(int row) const;     // objectName of the owning control, empty for none
    bool isPendingRemoval(int row) const;
    bool isMarked(int row) const;
    // Adds a key or sets a value as a pending edit; an empty text when
    // done, otherwise why not (the names and value must fit the file).
    QString setKey(const QString &section, const QString &key, const QString &value);
    // Removes the row's key (or, for a key only a pending edit adds, drops
    // that edit); a second call on a pending removal takes it back.
    void toggleRemoval(int row);
    // The sections of the file, in file order.
    QStringList sections() const;
    // The row of an entry, -1 when there is none.
    int rowOf(const QString &section, const QString &key) const;

    // Why a name or value cannot go into the file; empty when it can.
    static QString sectionProblem(const QString &section);
    static QString keyProblem(const QString &key);
    static QString valueProblem(const QString &value);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

signals:
    // An edit in place was refused: the message says why.
    void refused(const QString &message);

private:
    struct Row {
        std::string section, key, value;  // as the file holds them
        int entry = -1;                   // in entries_; -1: a key a pending edit adds
        QString owner;
    };
    void rebuild();
    const Row &row(int r) const { return rows_[size_t(r)]; }

    KeyEdits &edits_;
    std::function<QString(const QString &)> pageOf_;
    std::vector<IniEntry> entries_;
    std::vector<IniEntry> previous_;
    std::vector<bool> marked_;            // per entry
    std::vector<Row> rows_;
};
