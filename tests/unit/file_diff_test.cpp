// What a save's preview shows: the unified diff `patch` applies, and the
// changed lines paired old with new.
#include "core/FileDiff.h"

#include <gtest/gtest.h>

struct UnifiedCase {
    const char *name;
    std::string before;
    std::string after;
    std::string diff;
};

class Unified : public ::testing::TestWithParam<UnifiedCase> {};

TEST_P(Unified, IsWhatDiffUPrints)
{
    EXPECT_EQ(FileDiff::unified(GetParam().before, GetParam().after, "conf.ini", 1), GetParam().diff);
}

const std::string kHead = "--- a/conf.ini\n+++ b/conf.ini\n";

INSTANTIATE_TEST_SUITE_P(
    Texts, Unified,
    ::testing::Values(
        UnifiedCase{"equal", "[il2]\r\na=1\r\n", "[il2]\r\na=1\r\n", ""},
        UnifiedCase{"oneLineCrlfKept", "[il2]\r\na=1\r\nb=2\r\nc=3\r\n", "[il2]\r\na=1\r\nb=0\r\nc=3\r\n",
                    kHead + "@@ -2,3 +2,3 @@\n a=1\r\n-b=2\r\n+b=0\r\n c=3\r\n"},
        UnifiedCase{"addedAtEnd", "[il2]\na=1\n", "[il2]\na=1\nb=2\n", kHead + "@@ -2 +2,2 @@\n a=1\n+b=2\n"},
        UnifiedCase{"removed", "[il2]\na=1\nb=2\nc=3\n", "[il2]\na=1\nc=3\n",
                    kHead + "@@ -2,3 +2,2 @@\n a=1\n-b=2\n c=3\n"},
        UnifiedCase{"farApartTwoHunks", "1\n2\n3\n4\n5\n6\n7\n", "x\n2\n3\n4\n5\n6\ny\n",
                    kHead + "@@ -1,2 +1,2 @@\n-1\n+x\n 2\n@@ -6,2 +6,2 @@\n 6\n-7\n+y\n"},
        UnifiedCase{"closeTogetherOneHunk", "1\n2\n3\n4\n", "x\n2\n3\ny\n",
                    kHead + "@@ -1,4 +1,4 @@\n-1\n+x\n 2\n 3\n-4\n+y\n"},
        UnifiedCase{"noNewlineAtEnd", "[il2]\na=1", "[il2]\na=1\nb=2\n",
                    kHead + "@@ -1,2 +1,3 @@\n [il2]\n-a=1\n\\ No newline at end of file\n+a=1\n+b=2\n"},
        UnifiedCase{"fromEmpty", "", "[il2]\n", kHead + "@@ -0,0 +1 @@\n+[il2]\n"},
        // CR-only line ends are lines, as the program reads them.
        UnifiedCase{"crOnlyOneLine", "[il2]\r[window]\rFullScreen=1\rwidth=1024\rheight=768\r",
                    "[il2]\r[window]\rFullScreen=0\rwidth=1024\rheight=768\r",
                    kHead + "@@ -2,3 +2,3 @@\n [window]\n-FullScreen=1\n+FullScreen=0\n width=1024\n"},
        UnifiedCase{"crOnlyAtEnd", "[il2]\ra=1\r", "[il2]\ra=1\rb=2\r", kHead + "@@ -2 +2,2 @@\n a=1\n+b=2\n"},
        // A CR that meets a LF only in the new text: the line ends are part of the change.
        UnifiedCase{"crBecomesCrlf", "[il2]\ra=1\rb=2\r", "[il2]\ra=1\r\nb=2\r",
                    kHead + "@@ -1,3 +1,3 @@\n [il2]\n-a=1\n+a=1\r\n b=2\n"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FileDiffChanges, PairsOldWithNewWithoutLineEnds)
{
    const std::vector<FileDiff::Change> changes =
        FileDiff::changes("[il2]\r\na=1\r\nb=2\r\nc=3\r\n", "[il2]\r\na=0\r\nc=3\r\nd=4\r\ne=5\r\n");
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_TRUE(changes[0].hasBefore && changes[0].hasAfter);
    EXPECT_EQ(changes[0].before, "a=1");
    EXPECT_EQ(changes[0].after, "a=0");
    EXPECT_TRUE(changes[1].hasBefore && !changes[1].hasAfter);
    EXPECT_EQ(changes[1].before, "b=2");
    EXPECT_TRUE(!changes[2].hasBefore && changes[2].hasAfter);
    EXPECT_EQ(changes[2].after, "d=4");
    EXPECT_EQ(changes[3].after, "e=5");
    EXPECT_TRUE(FileDiff::changes("same\n", "same\n").empty());
}

// A save of one key in a file with CR-only line ends is
// one changed line, not the whole file.
TEST(FileDiffChanges, CrOnlyLineEndsGiveOneChangePerLine)
{
    const std::vector<FileDiff::Change> changes =
        FileDiff::changes("[il2]\r[window]\rFullScreen=1\rwidth=1024\r", "[il2]\r[window]\rFullScreen=0\rwidth=1024\r");
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].before, "FullScreen=1");
    EXPECT_EQ(changes[0].after, "FullScreen=0");
}

// A file reversed line by line is a change of (nearly)
// every line, never "no change".
TEST(FileDiffChanges, AReversedFileIsChangedThroughout)
{
    std::string before, after;
    for (int i = 0; i < 5000; ++i)
        before += "key" + std::to_string(i) + "=1\r\n";
    for (int i = 4999; i >= 0; --i)
        after += "key" + std::to_string(i) + "=1\r\n";
    const std::string diff = FileDiff::unified(before, after, "conf.ini");
    size_t minus = 0, plus = 0;
    for (size_t at = diff.find("\n-"); at != std::string::npos; at = diff.find("\n-", at + 1))
        ++minus;
    for (size_t at = diff.find("\n+"); at != std::string::npos; at = diff.find("\n+", at + 1))
        ++plus;
    EXPECT_GE(minus, 4999u);
    EXPECT_GE(plus, 4999u);
    EXPECT_GE(FileDiff::changes(before, after).size(), 4999u);
}

// Only the changed part of a long file is compared: its lines keep their numbers.
TEST(FileDiff, LinesPastAnUnchangedHeadKeepTheirNumbers)
{
    std::string before, after;
    for (int i = 0; i < 100; ++i) {
        before += "l" + std::to_string(i) + "\n";
        after += i == 50 ? std::string("x\n") : "l" + std::to_string(i) + "\n";
    }
    EXPECT_EQ(FileDiff::unified(before, after, "conf.ini", 1),
              "--- a/conf.ini\n+++ b/conf.ini\n@@ -50,3 +50,3 @@\n l49\n-l50\n+x\n l51\n");
    const std::string longer = after + "end\n";  // the changes point into it
    const std::vector<FileDiff::Change> changes = FileDiff::changes(before, longer);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].before, "l50");
    EXPECT_EQ(changes[0].after, "x");
    EXPECT_EQ(changes[1].after, "end");
}
