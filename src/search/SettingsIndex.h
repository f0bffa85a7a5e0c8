#pragma once
#include <QString>
#include <QStringList>
#include <vector>

class PageControl;
class QWidget;

// One setting as the search finds it.
struct SettingEntry {
    QWidget *control = nullptr;
    int page = -1;          // index in the page control
    QString pageCaption;    // the tab's caption
    QString caption;        // the control's own text or the label beside it
    QString section;        // conf.ini section, empty where no table binds it
    QStringList keys;       // the keys it reads and writes
    QString hint;
    QString context;        // the frame's title and the list's items
};

// Every setting of the window: the controls the pages' key tables bind
// (with their sections and keys) and the other named controls that have a
// caption or a hint. Built when the search is first opened.
class SettingsIndex {
public:
    SettingsIndex(QWidget *window, const PageControl *pages);

    const std::vector<SettingEntry> &entries() const { return entries_; }
    // Entries that hold every word of the query somewhere, letter case and
    // ё/е ignored; the best match first (a key or a name before a caption,
    // a caption before a hint, the page last), page order among equals.
    std::vector<const SettingEntry *> find(const QString &query) const;

    static QString fold(const QString &text);

private:
    struct Folded {
        QString names, caption, section, hint, page, context;
    };
    std::vector<SettingEntry> entries_;
    std::vector<Folded> folded_;
};
