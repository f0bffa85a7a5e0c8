#pragma once
#include <string>

// The window's language. Russian is the program's own; English is a
// translation loaded at start.
enum class Language { Russian, English };

// The language the locale asks for: the first of LC_ALL, LC_MESSAGES and LANG
// that is set and not empty decides. English only when its language part is
// "en" ("en", "en_GB.UTF-8", "en_US@euro"); "C", "POSIX", nothing set and any
// other language give Russian. Null pointers count as unset.
Language languageOfLocale(const char *lcAll, const char *lcMessages, const char *lang);

// The value of "--lang": "en" or "ru". False for anything else.
bool languageNamed(const std::string &name, Language &language);
