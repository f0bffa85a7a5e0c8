#pragma once
#include <QString>
#include <QStringList>

struct BindingRow;
class SettingCatalogue;

// What the window says of one key of conf.ini: the page and the control
// that set it and how that control shows a value.
struct KeySetting {
    int page = -1;        // the page's place among the tabs; -1: no page sets the key
    QString pageName;     // its tab's caption ("Звук"); "Conf.ini" where no page sets it
    QString caption;      // the control's name; empty: the key names it
    const BindingRow *row = nullptr;  // how the control reads the value; nullptr: as the file holds it
    QStringList items;    // a list's items, in its order
    bool curve = false;   // an axis's curve line of [rts_joystick]
};

// The keys' settings in the window's language, from the pages'
// declarations (the catalogue) and key tables: no page is built for it.
class KeySettings {
public:
    explicit KeySettings(const SettingCatalogue &catalogue);

    KeySetting of(const QString &section, const QString &key) const;

private:
    const SettingCatalogue &catalogue_;
};
