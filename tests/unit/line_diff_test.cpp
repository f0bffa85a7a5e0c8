#include "core/LineDiff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>

namespace {

using Lines = std::vector<std::string>;

std::vector<std::string_view> views(const Lines &lines)
{
    return std::vector<std::string_view>(lines.begin(), lines.end());
}

std::vector<bool> changedLines(const Lines &before, const Lines &after)
{
    return ::changedLines(views(before), views(after));
}

// What an edit script says is common: the lines it neither removes nor adds,
// in order, must be the same list on both sides.
::testing::AssertionResult trueScript(const Lines &before, const Lines &after, const LineEdits &edits)
{
    if (edits.removed.size() != before.size() || edits.added.size() != after.size())
        return ::testing::AssertionFailure() << "one mark a line";
    Lines keptBefore, keptAfter;
    for (size_t i = 0; i < before.size(); ++i)
        if (!edits.removed[i])
            keptBefore.push_back(before[i]);
    for (size_t j = 0; j < after.size(); ++j)
        if (!edits.added[j])
            keptAfter.push_back(after[j]);
    if (keptBefore != keptAfter)
        return ::testing::AssertionFailure() << "lines called common differ";
    return ::testing::AssertionSuccess();
}

size_t marked(const std::vector<bool> &marks)
{
    return size_t(std::count(marks.begin(), marks.end(), true));
}

// The length of a longest common subsequence, the slow way.
size_t commonLength(const Lines &a, const Lines &b)
{
    std::vector<std::vector<size_t>> t(a.size() + 1, std::vector<size_t>(b.size() + 1, 0));
    for (size_t i = a.size(); i-- > 0;)
        for (size_t j = b.size(); j-- > 0;)
            t[i][j] = a[i] == b[j] ? t[i + 1][j + 1] + 1 : std::max(t[i + 1][j], t[i][j + 1]);
    return t[0][0];
}

struct DiffCase {
    const char *name;
    Lines before;
    Lines after;
    std::vector<bool> changed;
};

class LineDiff : public ::testing::TestWithParam<DiffCase> {};

TEST_P(LineDiff, MarksChangedAndAddedLines)
{
    const DiffCase &c = GetParam();
    EXPECT_EQ(changedLines(c.before, c.after), c.changed);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, LineDiff,
    ::testing::Values(
        DiffCase{"same", {"[il2]", "a=1"}, {"[il2]", "a=1"}, {false, false}},
        DiffCase{"valueReplaced", {"[w]", "a=1", "b=2"}, {"[w]", "a=0", "b=2"}, {false, true, false}},
        DiffCase{"keyAdded", {"[w]", "a=1", "", "[x]"}, {"[w]", "a=1", "c=3", "", "[x]"},
                 {false, false, true, false, false}},
        DiffCase{"keyRemoved", {"[w]", "a=1", "b=2"}, {"[w]", "b=2"}, {false, false}},
        DiffCase{"sectionAppended", {"[il2]"}, {"[il2]", "[new]", "k=1"}, {false, true, true}},
        DiffCase{"duplicateLinesElsewhere", {"x=1", "[a]", "x=1"}, {"x=1", "[a]", "x=0"}, {false, false, true}},
        DiffCase{"fromNothing", {}, {"[il2]", "a=1"}, {true, true}}),
    [](const ::testing::TestParamInfo<DiffCase> &i) { return std::string(i.param.name); });

TEST(LineDiffSize, ManyLinesFewChangesIsQuick)
{
    Lines before(100000, "key=value");
    for (size_t i = 0; i < before.size(); i += 7)
        before[i] = "k" + std::to_string(i) + "=1";
    Lines after = before;
    after[500] = "changed=1";
    after.insert(after.begin() + 90000, "added=1");
    const std::vector<bool> changed = changedLines(before, after);
    size_t count = 0;
    for (bool b : changed)
        count += b;
    EXPECT_EQ(count, 2u);
    EXPECT_TRUE(changed[500]);
    EXPECT_TRUE(changed[90000]);
}

// 5,000 lines in reverse order. The old difference copied
// its whole array at every step (126 MB, 2 s) and, past its bound, called
// every line common: no change at all.
TEST(LineDiffReversed, EveryLineButOneIsAChangeAndTheScriptIsTrue)
{
    Lines before, after;
    for (int i = 0; i < 5000; ++i)
        before.push_back("key" + std::to_string(i) + "=" + std::to_string(i % 7));
    after.assign(before.rbegin(), before.rend());
    const auto start = std::chrono::steady_clock::now();
    const LineEdits edits = lineEdits(views(before), views(after));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(trueScript(before, after, edits));
    // One line may stay common (any one), no more: the lines are all different.
    EXPECT_GE(marked(edits.removed), 4999u);
    EXPECT_GE(marked(edits.added), 4999u);
    EXPECT_LT(seconds, 2.0);
}

// Small random files: the script is always true, and the shortest one.
TEST(LineDiffRandom, TheScriptIsTrueAndShortest)
{
    std::mt19937 random(34);
    for (int round = 0; round < 400; ++round) {
        Lines a, b;
        const int alphabet = 1 + int(random() % 6);
        for (size_t n = random() % 40; n > 0; --n)
            a.push_back(std::string(1, char('a' + random() % unsigned(alphabet))));
        for (size_t n = random() % 40; n > 0; --n)
            b.push_back(std::string(1, char('a' + random() % unsigned(alphabet))));
        const LineEdits edits = lineEdits(views(a), views(b));
        ASSERT_TRUE(trueScript(a, b, edits)) << round;
        const size_t common = commonLength(a, b);
        EXPECT_EQ(marked(edits.removed), a.size() - common) << round;
        EXPECT_EQ(marked(edits.added), b.size() - common) << round;
    }
}

// Large files with nothing in common but a few lines: past the bound the
// script may be longer than the shortest, never false.
TEST(LineDiffRandom, PastTheBoundTheScriptStaysTrue)
{
    std::mt19937 random(35);
    Lines a, b;
    for (int i = 0; i < 30000; ++i) {
        a.push_back(std::to_string(random() % 20000));
        b.push_back(std::to_string(random() % 20000));
    }
    EXPECT_TRUE(trueScript(a, b, lineEdits(views(a), views(b))));
}

} // namespace
