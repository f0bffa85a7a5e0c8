// The entries of an INI file as the game reads them, and the single-key
// edits that a save writes after the pages' rows.
#include "core/IniDocument.h"
#include "core/IniEntries.h"
#include "core/IniFile.h"
#include "core/KeyEdits.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Flattens each entry to "section|key|value" so a whole listing can be compared with a vector in
// one EXPECT_EQ.
std::vector<std::string> listed(const std::string &bytes)
{
    std::vector<std::string> out;
    for (const IniEntry &e : IniEntries::list(bytes))
        out.push_back(e.section + "|" + e.key + "|" + e.value);
    return out;
}

struct ListCase {
    const char *name;
    std::string bytes;
    std::vector<std::string> entries;  // section|key|value
};

// A section name seen again in any letter case adds nothing, and a repeated key keeps its first
// value. Names and values are trimmed and only the first '=' splits, so "x = 1 = 2" gives "1 = 2".
// Lines starting with ';', a '[' with no ']', and lines with no key or no '=' are skipped, but an
// empty value is kept.
const ListCase kListCases[] = {
    {"plain", "[a]\r\nx=1\r\ny = two words \r\n", {"a|x|1", "a|y|two words"}},
    {"every line end", "[a]\nx=1\ry=2\r\nz=3", {"a|x|1", "a|y|2", "a|z|3"}},
    {"byte-order mark before the first header", "\xEF\xBB\xBF[a]\r\nx=1\r\n", {"a|x|1"}},
    {"lines before the first header belong to nothing", "x=1\r\n[a]\r\ny=2\r\n", {"a|y|2"}},
    {"a repeated section is never read", "[a]\r\nx=1\r\n[b]\r\ny=2\r\n[A]\r\nx=3\r\nz=4\r\n",
     {"a|x|1", "b|y|2"}},
    {"a repeated key: the first", "[a]\r\nKey=1\r\nkey=2\r\n", {"a|Key|1"}},
    {"comments, stray brackets, no equals sign", "[a]\r\n;x=1\r\n  ; y=2\r\n[z=3\r\nw\r\n=5\r\nv=\r\n",
     {"a|v|"}},
    {"header with text after it, blanks in it", "[ a ] old\r\nx = 1 = 2\r\n", {"a|x|1 = 2"}},
};

class IniEntriesList : public ::testing::TestWithParam<ListCase> {};

TEST_P(IniEntriesList, ListsWhatReadsSee)
{
    const ListCase &c = GetParam();
    EXPECT_EQ(listed(c.bytes), c.entries);
    // The store reads each listed entry with the same value.
    IniDocument document(c.bytes);
    // Each listed entry is read back through IniDocument, which ties the listing to what the store
    // returns for the same section and key.
    for (const IniEntry &e : IniEntries::list(c.bytes)) {
        std::string value;
        ASSERT_TRUE(document.read(e.section, e.key, value)) << e.section << "/" << e.key;
        EXPECT_EQ(value, e.value);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, IniEntriesList, ::testing::ValuesIn(kListCases),
                         [](const auto &info) {
                             std::string name;
                             for (const char *p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

struct CheckCase {
    // The check is one of checkKey, checkSection or checkValue, picked per case so that one table
    // covers all three.
    KeyEdits::Problem (*check)(std::string_view);
    const char *text;
    KeyEdits::Problem expected;
};

TEST(KeyEdits, RefusesWhatTheFileCannotHold)
{
    using P = KeyEdits::Problem;
    // Keys are trimmed before checking, so " my key " passes, "  " is Empty and " ]a" is BadStart.
    // '=' is refused only in keys and ']' only in sections, while a value may hold '=', ';' and
    // brackets.
    const CheckCase cases[] = {
        {KeyEdits::checkKey, "myKey", P::None},        {KeyEdits::checkKey, " my key ", P::None},
        {KeyEdits::checkKey, "", P::Empty},            {KeyEdits::checkKey, "  ", P::Empty},
        {KeyEdits::checkKey, "a=b", P::Equals},        {KeyEdits::checkKey, "[a", P::BadStart},
        {KeyEdits::checkKey, " ]a", P::BadStart},      {KeyEdits::checkKey, ";a", P::BadStart},
        {KeyEdits::checkKey, "a\nb", P::LineBreak},    {KeyEdits::checkKey, "a\r", P::LineBreak},
        {KeyEdits::checkKey, "a]", P::None},           {KeyEdits::checkSection, "rts", P::None},
        {KeyEdits::checkSection, "", P::Empty},        {KeyEdits::checkSection, "a]b", P::ClosingBracket},
        {KeyEdits::checkSection, "a\r\n", P::LineBreak}, {KeyEdits::checkValue, "", P::None},
        {KeyEdits::checkValue, "a=b;[c]", P::None},    {KeyEdits::checkValue, "a\rb", P::LineBreak},
        // Control characters, trimmed or kept unseen, are refused (a tab is text).
        {KeyEdits::checkValue, "\x01\x1a\x7f", P::Control}, {KeyEdits::checkValue, "a\x7f", P::Control},
        {KeyEdits::checkValue, "a\tb", P::None},       {KeyEdits::checkKey, "k\x1b", P::Control},
        {KeyEdits::checkSection, "\x01rts", P::Control},
    };
    for (const CheckCase &c : cases)
        EXPECT_EQ(c.check(c.text), c.expected) << '"' << c.text << '"';
}

// What apply() leaves of a file with comments and odd spacing.
std::string applied(const std::string &before, const KeyEdits &edits)
{
    // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable array. On failure
    // the returned text simply makes the comparison fail.
    char pattern[] = "/tmp/halvane-key-edits-XXXXXX";
    if (!mkdtemp(pattern))
        return "no temporary folder";
    const std::string dir = pattern;
    const std::string path = dir + "/conf.ini";
    // Binary mode writes the CR LF pairs and the bare LF exactly as given, matching the bytes
    // handed to IniFile.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << before;
    std::shared_ptr<const std::string> old, after;
    {
        IniFile ini(path, before);
        edits.apply(ini);
        // takeContent hands over the old and new contents as shared pointers. A null result is
        // reported as empty text.
        ini.takeContent(old, after);
    }
    std::filesystem::remove_all(dir);
    return after ? *after : std::string();
}

TEST(KeyEdits, ApplyChangesOnlyTheirLines)
{
    // The file mixes CR LF with a bare LF and includes a comment, indentation and a tab, so each
    // case shows which bytes apply keeps unchanged.
    const std::string file = "; players' notes\r\n[a]\r\n  x =  1 \t\r\nY=2\n\r\n[b]\r\nz=3\r\n";
    struct Case {
        const char *name;
        std::function<void(KeyEdits &)> edit;
        std::string after;
    };
    // Sections and keys match trimmed and regardless of case. A changed value keeps its line's
    // spacing ("  x =  1 \t" becomes "  x =  5 \t"). A new key goes right after the section's last
    // entry with CR LF, and a new section goes at the end. A removal deletes the whole line, the
    // later of two edits to one key wins, and drop cancels a pending edit and returns true.
    const Case cases[] = {
        {"none", [](KeyEdits &) {}, file},
        {"a value, spacing kept", [](KeyEdits &e) { e.set("a", "X", "5"); },
         "; players' notes\r\n[a]\r\n  x =  5 \t\r\nY=2\n\r\n[b]\r\nz=3\r\n"},
        {"a new key after the section's last entry", [](KeyEdits &e) { e.set(" a ", " w ", " 7 "); },
         "; players' notes\r\n[a]\r\n  x =  1 \t\r\nY=2\nw=7\r\n\r\n[b]\r\nz=3\r\n"},
        {"a new section at the end", [](KeyEdits &e) { e.set("c", "k", "v"); },
         file + "[c]\r\nk=v\r\n"},
        {"a removal", [](KeyEdits &e) { e.remove("A", "y"); },
         "; players' notes\r\n[a]\r\n  x =  1 \t\r\n\r\n[b]\r\nz=3\r\n"},
        {"the later edit of a key wins", [](KeyEdits &e) { e.set("b", "z", "9"); e.remove("B", "Z"); },
         "; players' notes\r\n[a]\r\n  x =  1 \t\r\nY=2\n\r\n[b]\r\n"},
        {"a dropped edit writes nothing", [](KeyEdits &e) { e.set("b", "z", "9"); EXPECT_TRUE(e.drop("B", "z")); },
         file},
    };
    for (const Case &c : cases) {
        KeyEdits edits;
        c.edit(edits);
        EXPECT_EQ(applied(file, edits), c.after) << c.name;
    }
}

} // namespace
