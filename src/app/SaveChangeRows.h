#pragma once
#include "app/SaveConfirmation.h"

#include <functional>
#include <string>
#include <vector>

// The confirmation's rows made from the changed lines of conf.ini (before and
// after the save): each key line's section, key, old and new value; a curve
// line of [rts_joystick] gives one row for each of its twelve numbers that
// changes ("Кривая оси …: точка 3"). `captionOf` names the control that owns
// a key (empty: none; the row shows the key).
std::vector<SettingChange> saveChangeRows(const std::string &before, const std::string &after,
                                          const std::function<QString(const QString &section, const QString &key)> &captionOf);
