/*
 * Tests languageOfLocale, which chooses Russian or English from the LC_ALL, LC_MESSAGES and LANG
 * values, and languageNamed, which accepts a language name. The first of the three variables that
 * is set and non-empty decides. Unset, C and POSIX give Russian, as do the language codes ru, uk
 * and be before any '_', '.' or '@'; everything else gives English. languageNamed takes exactly
 * "en" or "ru".
 */
#include "core/LanguageChoice.h"

#include <gtest/gtest.h>

namespace {

struct LocaleCase {
    const char *lcAll;
    const char *lcMessages;
    const char *lang;
    Language expected;
};

// Parametrized so that each locale row is reported as a separate test.
class LocaleLanguage : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleLanguage, RussianForItsReadersAndUnsetLanguageEnglishForOthers)
{
    const LocaleCase &c = GetParam();
    EXPECT_EQ(languageOfLocale(c.lcAll, c.lcMessages, c.lang), c.expected);
}

// Short aliases keep each table row on one line.
constexpr Language ru = Language::Russian;
constexpr Language en = Language::English;

INSTANTIATE_TEST_SUITE_P(
    Variables, LocaleLanguage,
    ::testing::Values(
        LocaleCase{nullptr, nullptr, nullptr, ru},
        LocaleCase{"", "", "", ru},
        LocaleCase{nullptr, nullptr, "C", ru},
        LocaleCase{nullptr, nullptr, "POSIX", ru},
        LocaleCase{nullptr, nullptr, "C.UTF-8", ru},
        LocaleCase{nullptr, nullptr, "ru_RU.UTF-8", ru},
        LocaleCase{nullptr, nullptr, "en", en},
        LocaleCase{nullptr, nullptr, "en_US.UTF-8", en},
        LocaleCase{nullptr, nullptr, "en_GB@euro", en},
        LocaleCase{nullptr, nullptr, "uk_UA.UTF-8", ru},
        LocaleCase{nullptr, nullptr, "be_BY@latin", ru},
        LocaleCase{nullptr, nullptr, "de_DE.UTF-8", en},
        LocaleCase{nullptr, nullptr, "fr_FR", en},
        LocaleCase{nullptr, nullptr, "pl", en},
        // A language code that only starts like one of Russian's readers.
        LocaleCase{nullptr, nullptr, "rue_SK", en},
        LocaleCase{nullptr, nullptr, "Cy", en},
        // LC_ALL beats both others, LC_MESSAGES beats LANG; empty ones do not count.
        LocaleCase{"C", "en_US.UTF-8", "en_US.UTF-8", ru},
        LocaleCase{"en_AU.UTF-8", "ru_RU.UTF-8", "ru_RU.UTF-8", en},
        LocaleCase{nullptr, "en_US.UTF-8", "ru_RU.UTF-8", en},
        LocaleCase{nullptr, "POSIX", "en_US.UTF-8", ru},
        LocaleCase{"de_DE.UTF-8", nullptr, "ru_RU.UTF-8", en},
        LocaleCase{"", "", "en_US.UTF-8", en}));

TEST(LanguageNamed, TakesEnAndRuOnly)
{
    Language language = Language::Russian;
    EXPECT_TRUE(languageNamed("en", language));
    EXPECT_EQ(language, Language::English);
    EXPECT_TRUE(languageNamed("ru", language));
    EXPECT_EQ(language, Language::Russian);
    // Matching is exact and case-sensitive, so "EN" fails. On each failure the output keeps its
    // previous value.
    for (const char *other : {"", "EN", "english", "de"}) {
        EXPECT_FALSE(languageNamed(other, language)) << other;
        EXPECT_EQ(language, Language::Russian) << other;
    }
}

} // namespace
