#pragma once
#include <string>

// The window's language. Russian is the program's own; English is a
// translation loaded at start.
enum class Language { Russian, English };

// The language the locale asks for: the first of LC_ALL, LC_MESSAGES and LANG
// that is set and not empty decides. Russian when its language part is "ru",
// "uk" or "be" ("uk_UA.UTF-8", "be_BY@latin"), when it is "C" or "POSIX"
// ("C.UTF-8") and when nothing is set; English for every other language
// ("en_GB.UTF-8", "de_DE", "pl"). Null pointers count as unset.
Language languageOfLocale(const char *lcAll, const char *lcMessages, const char *lang);

// The value of "--lang": "en" or "ru". False for anything else.
bool languageNamed(const std::string &name, Language &language);
