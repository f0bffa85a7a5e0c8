#include "core/LineDiff.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

std::vector<bool> changedLines(const Lines &before, const Lines &after, int maxEdits = 4000)
{
    return ::changedLines(std::vector<std::string_view>(before.begin(), before.end()),
                          std::vector<std::string_view>(after.begin(), after.end()), maxEdits);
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

TEST(LineDiffLimit, TooManyEditsFallsBackToUnknownLines)
{
    Lines before{"a", "b", "c", "d"};
    Lines after{"d", "c", "x", "b", "a"};
    EXPECT_EQ(changedLines(before, after, 1), (std::vector<bool>{false, false, true, false, false}));
}

TEST(LineDiffSize, ManyLinesFewChangesIsQuick)
{
    Lines before(100000, "key=value");
    for (size_t i = 0; i < before.size(); i += 7)
        before[i] = "k" + std::to_string(i) + "=1";
    Lines after = before;
    after[500] = "changed=1";
    after.insert(after.begin() + 90000, "added=1");
    const std::vector<bool> changed = changedLines(before, after);
    size_t marked = 0;
    for (bool b : changed)
        marked += b;
    EXPECT_EQ(marked, 2u);
    EXPECT_TRUE(changed[500]);
    EXPECT_TRUE(changed[90000]);
}

} // namespace
