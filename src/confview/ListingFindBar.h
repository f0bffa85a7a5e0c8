#pragma once
#include <QFrame>

class ConfListing;
class QLabel;
class QLineEdit;
class QListView;

// Ctrl+F on the page "Conf.ini": finds text in the listing, letter case
// ignored, line after line with next and previous (Enter, Shift+Enter, F3,
// Shift+F3), wrapping at either end. It lies over the foot of the listing,
// so the page's layout stays as it is; built when first opened.
class ListingFindBar : public QFrame {
    Q_OBJECT
public:
    ListingFindBar(QListView *view, const ConfListing *listing);

    void showBar();
    QLineEdit *queryEdit() const { return query_; }
    QString statusText() const;

    // Selects the next (or previous) line holding the text after (before)
    // the selected one; false when no line holds it.
    bool findNext(bool forward = true);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool findFrom(int start, bool forward);

    QListView *view_;
    const ConfListing *listing_;
    QLineEdit *query_;
    QLabel *status_;
};
