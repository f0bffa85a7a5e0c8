#include "core/LanguageChoice.h"

Language languageOfLocale(const char *lcAll, const char *lcMessages, const char *lang)
{
    const char *decisive = nullptr;
    for (const char *value : {lcAll, lcMessages, lang}) {
        if (value && *value) {
            decisive = value;
            break;
        }
    }
    if (!decisive)
        return Language::Russian;
    // "ll_CC.codeset@modifier": the language ends at the first of "_.@".
    const std::string locale(decisive);
    const std::string code = locale.substr(0, locale.find_first_of("_.@"));
    // Who reads Russian gets it; scripts that set no language ("C") rely on
    // the Russian texts; everyone else reads English.
    for (const char *russian : {"C", "POSIX", "ru", "uk", "be"})
        if (code == russian)
            return Language::Russian;
    return Language::English;
}

bool languageNamed(const std::string &name, Language &language)
{
    if (name == "en")
        language = Language::English;
    else if (name == "ru")
        language = Language::Russian;
    else
        return false;
    return true;
}
