#pragma once
#include "controller/KeySettings.h"
#include "controller/SettingChange.h"

#include <functional>
#include <string>
#include <vector>

// The confirmation's rows made from the changed lines of conf.ini (before and
// after the save), in the words of the window: grouped by the page that sets
// each key, in the order of the tabs (keys no page sets under "Conf.ini"),
// named by the control's caption, the values as the control shows them (a
// list's item, "вкл."/"выкл." for a switch); a key the save adds was "не
// задан", one it removes "удаляется". An axis's curve line gives a row for
// its dead zone, one for its ten points (named by the ready-made curve they
// form, if any) and one for its smoothing, each only when it changes.
using KeySettingLookup = std::function<KeySetting(const QString &section, const QString &key)>;
std::vector<SettingChange> saveChangeRows(const std::string &before, const std::string &after,
                                          const KeySettingLookup &settingOf);

// The rows as plain text, one a line under their page's name (the close
// question's details).
QString changeRowsText(const std::vector<SettingChange> &rows);
