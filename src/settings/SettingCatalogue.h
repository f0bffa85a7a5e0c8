#pragma once
#include <QPoint>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

// One setting as a page declares it: enough for the search, the key table's
// page column and the save's confirmation to name it without the page being
// built.
struct CatalogueEntry {
    QString name;      // the control's objectName
    int page = -1;     // index of its page in the window
    QString caption;   // the control's own text or the label that names it
    QString hint;
    QString context;   // the frame's title and the list's items, one a line
    QStringList items; // a list's items, in its order
    QString title;     // a name that stands without its page (empty: the caption does)
    QPoint place;      // where it stands on its page (top left), for the page's reading order
};

// Every page's settings, in the window's language. Each page fills in its
// own part from the same tables its build function reads, so a caption or a
// hint is written once.
class SettingCatalogue {
public:
    // Entries added from now on stand on page `index`.
    void setPage(int index) { page_ = index; }
    void add(const char *name, const QString &caption, const QString &hint, const QPoint &place,
             const QStringList &items = {});
    // The control's name where its page is not around it (a caption such
    // as "X =" says little outside its frame).
    void setTitle(const char *name, const QString &title);
    // The frame's title goes first into the context of entries added while
    // it is set (empty: none).
    void setFrame(const QString &title) { frame_ = title; }

    // The page's own order of the Tab key, where it sets one.
    void setTabOrder(const char *const *first, const char *const *last);
    // Empty where the page keeps the order its controls were made in.
    QStringList tabOrder(int page) const;

    const std::vector<CatalogueEntry> &entries() const { return entries_; }
    // nullptr when no page declares the control.
    const CatalogueEntry *find(const QString &name) const;

private:
    int page_ = -1;
    QString frame_;
    std::vector<CatalogueEntry> entries_;
    std::map<int, QStringList> tabOrders_;
};
