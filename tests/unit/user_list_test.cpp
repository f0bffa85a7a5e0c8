/*
 * Tests the reading of the game's user list (the active user chosen by the number under [current]
 * from the names under [list]), the check on user names that would leave the users folder, the
 * line splitter ListingLines and its UTF-8 test. Most tests are driven by tables in which each row
 * names its input and its expected result. Rows that must fail give a piece of the problem text to
 * look for, and a number line that does not convert is expected to throw AppError instead.
 */
#include "core/ListingLines.h"
#include "core/UserList.h"
#include "core/AppError.h"

#include <gtest/gtest.h>

namespace {

struct UserCase {
    const char *name;
    std::string allIni;
    UserListResult::Outcome outcome;
    std::string userOrProblem;  // the user, or a part of the problem text
};

class ActiveUser : public ::testing::TestWithParam<UserCase> {};

TEST_P(ActiveUser, FindsTheUserOrSaysWhatIsWrong)
{
    const UserCase &c = GetParam();
    // For these rows readActiveUser must return either Found or Damaged. The throwing case is
    // tested separately below.
    const UserListResult r = readActiveUser(c.allIni);
    ASSERT_EQ(r.outcome, c.outcome) << r.problem;
    if (c.outcome == UserListResult::Found)
        EXPECT_EQ(r.user, c.userOrProblem);
    else
        EXPECT_NE(r.problem.find(c.userOrProblem), std::string::npos) << r.problem;
}

// This builds exactly one hundred names, the most the list accepts.
const std::string k100Users = [] {
    std::string s = "[list]\n";
    for (int i = 0; i < 100; ++i)
        s += "user" + std::to_string(i) + "\n";
    return s;
}();

// Only the first space-separated word of a slot is the user, and a tab does not split words. An
// empty line after [current] is skipped, a '$' prefix marks a hex index, and [list] must be lower
// case. In 'indexOfCurrentLine' index 1 yields the '[current]' line itself, while index 2 in
// 'indexPastSlots' is refused. Empty or blank slots are damage.
INSTANTIATE_TEST_SUITE_P(
    AllIni, ActiveUser,
    ::testing::Values(
        UserCase{"first", "[list]\r\npilot\r\n[current]\r\n0\r\n", UserListResult::Found, "pilot"},
        UserCase{"blanksAndTwoWords", "junk\n[list]\nfirst\n   ace one\n[current]\n\n  \t1 \n",
                 UserListResult::Found, "ace"},
        UserCase{"tabIsNoWordBreak", "[list]\nace\tone two\n[current]\n0", UserListResult::Found, "ace\tone"},
        UserCase{"hexIndex", "[list]\na\nb\n[current]\n$1\n", UserListResult::Found, "b"},
        UserCase{"indexOfCurrentLine", "[list]\na\n[current]\n1\n", UserListResult::Found, "[current]"},
        UserCase{"exactly100Users", k100Users + "[current]\n99\n", UserListResult::Found, "user99"},
        UserCase{"noList", "[LIST]\na\n[current]\n0\n", UserListResult::Damaged, "[list]"},
        UserCase{"empty", "", UserListResult::Damaged, "[list]"},
        UserCase{"noCurrent", "[list]\na\nb\n", UserListResult::Damaged, "[current]"},
        UserCase{"noNumber", "[list]\na\n[current]\n\n\n", UserListResult::Damaged, "номер"},
        UserCase{"tooMany", k100Users + "one more\n[current]\n0\n", UserListResult::Damaged, "100"},
        UserCase{"indexPastSlots", "[list]\na\n[current]\n2\n", UserListResult::Damaged, "номер"},
        UserCase{"negativeIndex", "[list]\na\n[current]\n-1\n", UserListResult::Damaged, "номер"},
        UserCase{"emptySlot", "[list]\n\na\n[current]\n0\n", UserListResult::Damaged, "имени"},
        UserCase{"blankSlot", "[list]\n   \n[current]\n0\n", UserListResult::Damaged, "имени"}),
    [](const ::testing::TestParamInfo<UserCase> &i) { return std::string(i.param.name); });

TEST(ActiveUserNumber, NoNumberRaisesTheConversionErrorWithItsPlace)
{
    // A line of blanks counts as the number line, and converts to nothing.
    const std::pair<std::string, std::string> cases[] = {
        {"[list]\na\n[current]\n one \n", "Users/all.ini, [current], line 4: 'one' is not a valid integer value"},
        {"[list]\na\nb\n[current]\n   \n0\n",
         "Users/all.ini, [current], line 5: '' is not a valid integer value"},
    };
    // Each input must throw AppError, and its text must give the file, the section, the 1-based
    // line and the word that did not convert. Reaching ADD_FAILURE means nothing was thrown.
    for (const auto &[allIni, message] : cases) {
        try {
            readActiveUser(allIni);
            ADD_FAILURE() << "no error raised for " << allIni;
        } catch (const AppError &e) {
            EXPECT_EQ(e.what(), message);
        }
    }
}

TEST(UserName, NamesThatLeaveTheUsersFolderAreUnsafe)
{
    // A lone dot, two dots, or any slash or backslash is unsafe. Three dots, or a dot inside a
    // name, is not.
    for (const char *bad : {".", "..", "../x", "a/b", "a\\b"})
        EXPECT_TRUE(isUnsafeUserName(bad)) << bad;
    for (const char *good : {"pilot", "...", "a.b"})
        EXPECT_FALSE(isUnsafeUserName(good)) << good;
}

struct ListingCase {
    const char *name;
    std::string content;
    std::vector<std::string> items;
};

class Listing : public ::testing::TestWithParam<ListingCase> {};

TEST_P(Listing, ListsLineByLine)
{
    // views() splits every line at once and operator[] finds one line at a time. Both must agree,
    // including when read backwards.
    const ListingLines lines(GetParam().content);
    std::vector<std::string> items;
    for (std::string_view line : lines.views())
        items.emplace_back(line);
    EXPECT_EQ(items, GetParam().items);
    // Each line on its own, back to front: the same.
    ASSERT_EQ(lines.size(), items.size());
    for (size_t i = items.size(); i-- > 0;)
        EXPECT_EQ(lines[i], items[i]) << i;
}

// A long listing notes where only some lines start: any line asked for, in
// any order, and the lines a change touched, are found all the same.
TEST(ListingLines, LongListingsFindEveryLineAndTheChangedOnes)
{
    std::string text, changed;
    for (int i = 0; i < 1000; ++i) {
        const std::string line = "k" + std::to_string(i) + "=1";
        const char *end = i % 7 == 0 ? "\r" : i % 3 ? "\r\n" : "\n";
        text += line + end;
        changed += (i == 500 ? std::string("new") : line) + end;
    }
    const ListingLines lines(text);
    const std::vector<std::string_view> all = lines.views();
    ASSERT_EQ(all.size(), 1000u);
    // Lookups in no particular order, both ends included, must match the full split.
    for (size_t i : {999u, 0u, 128u, 127u, 129u, 500u, 501u, 499u, 7u})
        EXPECT_EQ(lines[i], all[i]) << i;
    EXPECT_EQ(all[7], "k7=1");
    EXPECT_EQ(all[8], "k8=1");
    // Line by line forward and back, the way a search steps.
    for (size_t i : {300u, 301u, 302u, 301u, 300u, 299u})
        EXPECT_EQ(lines[i], all[i]) << i;
    // changedSince compares the new listing with the earlier one and marks each line of the new
    // one that differs. Only row 500 may be marked.
    const std::vector<bool> marks = ListingLines(changed).changedSince(lines);
    std::vector<size_t> rows;
    for (size_t i = 0; i < marks.size(); ++i)
        if (marks[i])
            rows.push_back(i);
    EXPECT_EQ(rows, std::vector<size_t>{500});
}

// One-line inputs, with or without a line end, and the empty input all list as two lines, the
// second one empty. Longer inputs drop a single final line end but keep a blank line before it, as
// 'emptyLastLine' shows. In 'mixedEnds', LF followed by CRLF leaves one empty line between.
INSTANTIATE_TEST_SUITE_P(
    ConfIni, Listing,
    ::testing::Values(ListingCase{"oneLine", "[il2]", {"[il2]", ""}},
                      ListingCase{"oneLineWithEnd", "[il2]\r\n", {"[il2]", ""}},
                      ListingCase{"crlf", "[il2]\r\na=1\r\n", {"[il2]", "a=1"}},
                      ListingCase{"emptyLastLine", "[il2]\r\na=1\r\n\r\n", {"[il2]", "a=1", ""}},
                      ListingCase{"blanksKept", "[il2]\n  a = 1 \nb", {"[il2]", "  a = 1 ", "b"}},
                      // Old Mac line ends: the game and the store read a lone CR as a line end.
                      ListingCase{"loneCr", "[il2]\ra=1\rb=2\r", {"[il2]", "a=1", "b=2"}},
                      ListingCase{"mixedEnds", "[il2]\ra\r\nb\n\r\nc", {"[il2]", "a", "b", "", "c"}},
                      ListingCase{"loneCrLast", "[il2]\n\r", {"[il2]", ""}},
                      ListingCase{"empty", "", {"", ""}}),
    [](const ::testing::TestParamInfo<ListingCase> &i) { return std::string(i.param.name); });

struct EncodingCase {
    const char *name;
    std::string line;
    bool utf8;
};

class LineEncoding : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(LineEncoding, Utf8OnlyWhenValidAndNotAscii)
{
    // isUtf8Text is true only for valid UTF-8 with at least one byte above 127. ASCII and empty
    // text are false, and so are truncated, overlong, surrogate and out-of-range sequences, a lone
    // continuation byte, and lead bytes not followed by continuation bytes.
    EXPECT_EQ(ListingLines::isUtf8Text(GetParam().line), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineEncoding,
    ::testing::Values(EncodingCase{"ascii", "FullScreen=1 ; on", false},
                      EncodingCase{"empty", "", false},
                      EncodingCase{"utf8Russian", "; \xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82", true},
                      EncodingCase{"cp1251Russian", "; \xcf\xf0\xe8\xe2\xe5\xf2", false},
                      EncodingCase{"utf8FourBytes", "; \xf0\x9f\x98\x80", true},
                      EncodingCase{"truncatedAtEnd", "; \xd0", false},
                      EncodingCase{"overlongSlash", "; \xc0\xaf", false},
                      EncodingCase{"overlongThreeBytes", "; \xe0\x80\xaf", false},
                      EncodingCase{"surrogate", "; \xed\xa0\x80", false},
                      EncodingCase{"pastUnicode", "; \xf4\x90\x80\x80", false},
                      EncodingCase{"loneContinuation", "; \x80" "abc", false},
                      EncodingCase{"cp1251YoThatLooksLikeALead", "\xd1\xe0\xec", false}),
    [](const ::testing::TestParamInfo<EncodingCase> &i) { return std::string(i.param.name); });

} // namespace
