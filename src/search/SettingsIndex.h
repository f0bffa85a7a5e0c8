#pragma once
#include <QString>
#include <QStringList>
#include <vector>

class SettingCatalogue;

// One setting as the search finds it.
struct SettingEntry {
    QString name;           // the control's objectName
    int page = -1;          // index in the page control
    QString pageCaption;    // the tab's caption
    QString caption;        // the control's own text or the label beside it
    QString section;        // conf.ini section, empty where no table binds it
    QStringList keys;       // the keys it reads and writes
    QString hint;
    QString context;        // the frame's title and the list's items
};

// Every setting of the window: the controls the pages' key tables bind
// (with their sections and keys) and the other controls the pages declare
// with a caption or a hint. Made from the pages' declarations (the
// catalogue), so no page is built for it.
class SettingsIndex {
public:
    explicit SettingsIndex(const SettingCatalogue &catalogue);

    const std::vector<SettingEntry> &entries() const { return entries_; }
    // nullptr when no entry has that name.
    const SettingEntry *entry(const QString &name) const;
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
