#pragma once
#include <QString>
#include <string>

// Texts between the game's files (Windows-1251 bytes, see core/Cp1251.h) and
// the widgets.
QString fromFileText(const std::string &bytes);
std::string toFileText(const QString &text);
