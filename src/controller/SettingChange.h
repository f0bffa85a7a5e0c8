#pragma once
#include <QString>

// One setting a save changes, as the confirmation lists it.
struct SettingChange {
    QString group;     // the page that sets it, as its tab says
    QString section;   // conf.ini section, without brackets
    QString caption;   // the control's caption; the key where no control owns it
    QString key;       // conf.ini key (empty for a section line)
    QString oldText;   // as the control shows it
    QString newText;
};
