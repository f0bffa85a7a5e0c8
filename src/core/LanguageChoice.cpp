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
    return code == "en" ? Language::English : Language::Russian;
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
