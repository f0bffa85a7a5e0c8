/*
 * Tests the curve rows of conf.ini's [rts_joystick] section: twelve integers per row, entry 0 the
 * dead zone, 1 to 10 the curve points and 11 the smoothing, with Unset written as -1. Text reaches
 * a row through curveValue, one entry at a time, or through parseCurveText, which throws at the
 * first bad token, and goes back through formatCurveText; curveTextTail gives what follows the
 * twelfth number. Presets rewrite the ten points of a row. JoystickCurves loads rows for the axes
 * listed by slot, writes a row only after markEdited, and learns which keys were written through
 * saved().
 */
#include "core/CurvePresets.h"
#include "core/CurveText.h"
#include "core/JoystickCurves.h"

#include "TempFolder.h"
#include "TestFiles.h"
#include "core/AppError.h"
#include "core/IniFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {

// Builds a row from all twelve entries in order: dead zone, ten points, smoothing.
CurveRow rowOf(std::array<int32_t, 12> entries)
{
    CurveRow row;
    row.entries = entries;
    return row;
}

// Dead zone 0, the squares 1 to 100 as points, smoothing 0.
const CurveRow kSquares = rowOf({0, 1, 4, 9, 16, 25, 36, 49, 64, 81, 100, 0});
// Default-constructed, so every entry is Unset; formatCurveText writes it as twelve -1.
const CurveRow kUnset;

// ---- curveValue and the text form

struct CurveTextCase {
    const char *name;
    std::string text;
    CurveRow row;
};

class CurveTextTest : public testing::TestWithParam<CurveTextCase> {};

// curveValue reads entry n straight from the text, so each of the twelve entries is checked on its
// own against the expected row.
TEST_P(CurveTextTest, EveryEntry)
{
    for (int n = 0; n < CurveRow::Size; ++n)
        EXPECT_EQ(curveValue(GetParam().text, n), GetParam().row[n]) << "entry " << n;
}

// Blanks of any count separate tokens; a missing twelfth stays Unset (-1); everything from a
// thirteenth token on is ignored, even text that is no integer; "$10" and "0x20" read as
// hexadecimal, 16 and 32; the int32 limits are accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurveTextTest,
    testing::Values(
        CurveTextCase{"Twelve", "0 1 4 9 16 25 36 49 64 81 100 0", kSquares},
        CurveTextCase{"ExtraBlanks", "  0  1 4   9 16 25 36 49 64 81 100 0   ", kSquares},
        CurveTextCase{"ElevenTokensLastUnset", "0 10 20 30 40 50 60 70 80 90 100",
                      rowOf({0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, -1})},
        CurveTextCase{"ThirteenTokensRestIgnored", "0 100 100 100 100 100 100 100 100 100 100 0 0",
                      rowOf({0, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 0})},
        CurveTextCase{"AfterTwelfthEvenGarbageIgnored", "0 1 4 9 16 25 36 49 64 81 100 0 x,y", kSquares},
        CurveTextCase{"SignsAndHex", "-5 +7 $10 0x20 250 -1 -2147483648 2147483647 0 0 0 0",
                      rowOf({-5, 7, 16, 32, 250, -1, INT32_MIN, INT32_MAX, 0, 0, 0, 0})},
        CurveTextCase{"Empty", "", kUnset},
        CurveTextCase{"BlanksOnly", "    ", kUnset}),
    [](const testing::TestParamInfo<CurveTextCase> &info) { return info.param.name; });

// badEntry is the index of the first token that is no integer; every entry before it parses.
struct BadTokenCase {
    const char *name;
    std::string text;
    int badEntry;
    std::string message;
};

class BadTokenTest : public testing::TestWithParam<BadTokenCase> {};

// curveValue must not throw for entries before the bad one, so reading an entry does not depend on
// later tokens; parseCurveText throws an AppError naming the token, and the row keeps the entries
// parsed before it while the bad entry and all later ones stay Unset.
TEST_P(BadTokenTest, EntriesBeforeAreKeptAndTheTokenIsNamed)
{
    const BadTokenCase &c = GetParam();
    for (int n = 0; n < c.badEntry; ++n)
        EXPECT_NO_THROW(curveValue(c.text, n));

    // Starts all Unset, which is how the loop below tells parsed entries from the rest.
    CurveRow row;
    try {
        parseCurveText(c.text, row);
        FAIL() << "no error raised";
    } catch (const AppError &e) {
        EXPECT_EQ(std::string(e.what()), c.message);
    }
    for (int n = 0; n < CurveRow::Size; ++n)
        EXPECT_EQ(row[n] != CurveRow::Unset, n < c.badEntry) << "entry " << n;
}

// A tab is no separator, so "4\t9" is a single token at index 2; 2147483648 is one past INT32_MAX
// and is rejected.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadTokenTest,
    testing::Values(
        BadTokenCase{"CommaJoinsTwoNumbers", "0 1,4 9 16 25 36 49 64 81 100 0", 1,
                     "'1,4' is not a valid integer value"},
        BadTokenCase{"TabIsNoSeparator", "0 1 4\t9 16 25 36 49 64 81 100 0", 2,
                     "'4\t9' is not a valid integer value"},
        BadTokenCase{"Word", "0 1 4 9 16 25 36 49 64 81 max 0", 10, "'max' is not a valid integer value"},
        BadTokenCase{"OutOfRange", "2147483648 1 4 9 16 25 36 49 64 81 100 0", 0,
                     "'2147483648' is not a valid integer value"}),
    [](const testing::TestParamInfo<BadTokenCase> &info) { return info.param.name; });

// One blank between numbers, none at the ends, Unset written as -1; formatting and parsing back
// gives the same row, int32 limits included.
TEST(CurveText, FormatIsTwelveNumbersWithSingleBlanks)
{
    EXPECT_EQ(formatCurveText(kSquares), "0 1 4 9 16 25 36 49 64 81 100 0");
    EXPECT_EQ(formatCurveText(kUnset), "-1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1");
    const CurveRow extremes = rowOf({INT32_MIN, -7, 0, 200, 250, INT32_MAX, 1, 2, 3, 4, 5, 6});
    EXPECT_EQ(formatCurveText(extremes), "-2147483648 -7 0 200 250 2147483647 1 2 3 4 5 6");

    CurveRow back;
    parseCurveText(formatCurveText(extremes), back);
    EXPECT_EQ(back, extremes);
}

// ---- presets

struct PresetCase {
    // apply rewrites a row in place; points are the expected entries 1 to 10.
    const char *name;
    std::function<void(CurveRow &)> apply;
    std::array<int32_t, 10> points;
};

class PresetTest : public testing::TestWithParam<PresetCase> {};

TEST_P(PresetTest, SetsThePointsOnly)
{
    // Dead zone 5, smoothing 7 and mixed points, so a preset that touched entry 0 or 11 would
    // show.
    CurveRow row = rowOf({5, -1, 3, 150, 0, 0, 0, 0, 0, 0, 0, 7});
    GetParam().apply(row);
    EXPECT_EQ(row[CurveRow::DeadZone], 5);
    EXPECT_EQ(row[CurveRow::Smoothing], 7);
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(row[i], GetParam().points[i - 1]) << "point " << i;
}

// The linearity tables follow first = 10 + 9 × level and step = (100 − first) / 9: level 3 gives
// 37 and step 7, level 5 gives 55 and step 5, level 10 gives 100 and step 0, and level 0 matches
// Linear.
INSTANTIATE_TEST_SUITE_P(
    Cases, PresetTest,
    testing::Values(
        PresetCase{"Standard", CurvePresets::standard, {1, 4, 9, 16, 25, 36, 49, 64, 81, 100}},
        PresetCase{"Linear", CurvePresets::linear, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
        PresetCase{"All100", CurvePresets::all100, {100, 100, 100, 100, 100, 100, 100, 100, 100, 100}},
        PresetCase{"All0", CurvePresets::all0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        PresetCase{"Level0", [](CurveRow &r) { CurvePresets::linearity(r, 0); },
                   {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
        PresetCase{"Level3", [](CurveRow &r) { CurvePresets::linearity(r, 3); },
                   {37, 44, 51, 58, 65, 72, 79, 86, 93, 100}},
        PresetCase{"Level5", [](CurveRow &r) { CurvePresets::linearity(r, 5); },
                   {55, 60, 65, 70, 75, 80, 85, 90, 95, 100}},
        PresetCase{"Level10", [](CurveRow &r) { CurvePresets::linearity(r, 10); },
                   {100, 100, 100, 100, 100, 100, 100, 100, 100, 100}}),
    [](const testing::TestParamInfo<PresetCase> &info) { return info.param.name; });

// ---- the [rts_joystick] load and save steps

AxisDescriptions assigned(std::initializer_list<int> slots)
{
    // Gives each listed slot a description, as an assigned axis has; slots not listed get none.
    AxisDescriptions descriptions;
    for (int slot : slots)
        descriptions[slot] = "f" + AxisSlot(slot).descriptionSuffix();
    return descriptions;
}

// Slots 0, 1 and 5 give rows 0, 1 and 2 in that order, so rows are indexed by position in the list
// while texts() is indexed by slot; a row past the list or below zero throws out_of_range.
TEST(JoystickCurves, RowsFollowTheListedAxesNotTheSlots)
{
    TempFolder folder;
    const std::string path = folder.write("conf.ini",
                                          "[rts_joystick]\r\n"
                                          "1Y=0 1 4 9 16 25 36 49 64 81 100 0\r\n"
                                          "1X2=0 1 1 1 1 1 1 1 1 1 1 0\r\n"
                                          "1RZ=\r\n");
    JoystickCurves curves;
    IniFile conf(path);
    curves.load(conf, assigned({0, 1, 5}));

    ASSERT_EQ(curves.listedCount(), 3);
    EXPECT_EQ(curves.row(0), kUnset);    // "1X" missing
    EXPECT_EQ(curves.row(1), kSquares);  // "1Y"
    EXPECT_EQ(curves.row(2), kUnset);    // "1RZ" empty
    EXPECT_EQ(curves.texts()[1], "0 1 4 9 16 25 36 49 64 81 100 0");
    EXPECT_EQ(curves.texts()[16], "");   // "1X2" belongs to an unassigned axis
    EXPECT_THROW(curves.row(3), std::out_of_range);
    EXPECT_THROW(curves.row(-1), std::out_of_range);
}

// Slots 8 and 19 listed; only row 1 (slot 19, key 1RX2) is edited, so save returns just that key,
// and the LF line ends and the other keys survive.
TEST(JoystickCurves, SaveWritesListedAxesInSlotOrderAndLeavesOthers)
{
    TempFolder folder;
    const std::string path = folder.write("conf.ini",
                                          "[rts_joystick]\n"
                                          "1X2=0 1 1 1 1 1 1 1 1 1 1 0\n"
                                          "FF=1\n");
    JoystickCurves curves;
    {
        IniFile conf(path);
        curves.load(conf, assigned({8, 19}));
        curves.row(1) = kSquares;
        curves.markEdited(1);
        EXPECT_EQ(curves.save(conf), std::vector<std::string>{"1RX2"});
        // saved() gets back the keys that were written, after which texts() for slot 19 shows the
        // new line.
        curves.saved({"1RX2"});
    }
    // Row 0 had no key and nobody edited it: no line is invented for it.
    // Row 1 had none either but was edited: it is written.
    const std::string after = folder.read("conf.ini");
    // rfind from position 0 tests a prefix: the section header and the untouched 1X2 line must
    // still open the file.
    EXPECT_EQ(after.rfind("[rts_joystick]\n1X2=0 1 1 1 1 1 1 1 1 1 1 0\n", 0), 0u) << after;
    EXPECT_EQ(after.find("1X1="), std::string::npos) << after;
    EXPECT_NE(after.find("1RX2=0 1 4 9 16 25 36 49 64 81 100 0\n"), std::string::npos) << after;
    EXPECT_NE(after.find("FF=1\n"), std::string::npos) << after;
    EXPECT_EQ(curves.texts()[19], "0 1 4 9 16 25 36 49 64 81 100 0");
}

// A number that is no integer stops nothing but its own entry: the other
// rows and entries are read, and the row says the editor cannot show its
// line as it stands.
TEST(JoystickCurves, BadNumberStopsOnlyItsOwnEntry)
{
    // "10,20" is a single token at index 1, so row 1 gets 0, then Unset, then 30 from index 2
    // onward; unlike parseCurveText, the load goes on past the bad entry.
    TempFolder folder;
    const std::string path = folder.write("conf.ini",
                                          "[rts_joystick]\n"
                                          "1X=0 1 4 9 16 25 36 49 64 81 100 0\n"
                                          "1Y=0 10,20 30 40 50 60 70 80 90 100 0\n"
                                          "1Z=0 1 4 9 16 25 36 49 64 81 100 0\n");
    JoystickCurves curves;
    IniFile conf(path);
    curves.load(conf, assigned({0, 1, 2}));
    EXPECT_EQ(curves.row(0), kSquares);
    EXPECT_EQ(curves.row(1)[0], 0);
    EXPECT_EQ(curves.row(1)[1], CurveRow::Unset);
    EXPECT_EQ(curves.row(1)[2], 30);
    EXPECT_EQ(curves.row(2), kSquares);
    EXPECT_TRUE(curves.isShownAsItStands(0));
    EXPECT_FALSE(curves.isShownAsItStands(1));
}

// Lines the editor cannot show as they stand; none is written until the
// player edits its axis.
TEST(JoystickCurves, OddLinesAreMarkedAndKept)
{
    // Rows with eleven, twelve or thirteen numbers count as shown as they stand; too few numbers,
    // a word, a negative first entry, a negative point or points of 300 do not.
    const struct {
        const char *line;
        bool asItStands;
    } cases[] = {
        {"0 10 20 30 40 50 60 70 80 90 100 0", true},
        {"0 10 20 30 40 50 60 70 80 90 100", true},          // no smoothing
        {"0 10 20 30 40 50 60 70 80 90 100 0 7", true},      // a thirteenth number
        {"-5", false},
        {"-1", false},
        {"-1 10 20 30 40 50 60 70 80 90 100 0", false},
        {"0 10 20 30 40 50 60 70 80 90 -7 0", false},
        {"0 300 300 300 300 300 300 300 300 300 300 0", false},
        {"abc", false},
        {"0 10 20", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        // A fresh folder and file per case, so one case's save cannot leak into the next.
        TempFolder folder;
        const std::string before = std::string("[rts_joystick]\n1X=") + c.line + "\n";
        folder.write("conf.ini", before);
        JoystickCurves curves;
        IniFile conf(folder.file("conf.ini"));
        curves.load(conf, assigned({0}));
        EXPECT_EQ(curves.isShownAsItStands(0), c.asItStands);
        // What the editor's display may put into the row is no edit.
        curves.row(0)[CurveRow::DeadZone] = 0;
        EXPECT_FALSE(curves.isChanged(0));
        // No edit, so save writes no key and the file stays byte-identical.
        EXPECT_TRUE(curves.save(conf).empty());
        // conf is still alive here, so its content is flushed by hand before the file is read.
        conf.flush();
        EXPECT_EQ(folder.read("conf.ini"), before);
    }
}

TEST(JoystickCurves, RealConfIniRoundTrip)
{
    const std::string samples = TestFiles::samplesFolder();
    // An empty samples folder means no samples are available, and the test is skipped.
    if (samples.empty())
        GTEST_SKIP() << TestFiles::kNoSamples;
    TempFolder folder;
    const std::string before = TestFiles::read(samples + "/open-sturmovik/conf.ini");
    ASSERT_FALSE(before.empty());
    folder.write("conf.ini", before);

    JoystickCurves curves;
    {
        IniFile conf(folder.file("conf.ini"));
        // Slots 0, 5 and 6 are listed; rows 0 and 1 are checked against the sample's values, then
        // a save runs with no edits.
        curves.load(conf, assigned({0, 5, 6}));
        EXPECT_EQ(curves.row(0), rowOf({0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 0}));
        EXPECT_EQ(curves.row(1), rowOf({0, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 0}));
        curves.save(conf);
    }
    // The texts were already in the game's form: the file does not change.
    EXPECT_EQ(folder.read("conf.ini"), before);
}

// Our own file: curve lines of eleven and thirteen numbers, a key in lower
// case and one with blanks around "=". A save with no edits writes nothing;
// a row the player changed is written in the game's form (a missing twelfth
// as -1), followed by what its line held after the twelfth number.
TEST(JoystickCurves, ElevenAndThirteenNumbersFixture)
{
    const std::string before = TestFiles::read(TestFiles::quirk("curve-lines.ini"));
    ASSERT_FALSE(before.empty());
    TempFolder folder;
    folder.write("conf.ini", before);

    JoystickCurves curves;
    {
        IniFile conf(folder.file("conf.ini"));
        curves.load(conf, assigned({0, 1, 5}));
        EXPECT_EQ(curves.row(0), rowOf({0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, -1}));
        EXPECT_EQ(curves.row(1), kSquares);
        EXPECT_EQ(curves.row(2), rowOf({0, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 0}));
        // Nothing edited, so save returns no keys.
        EXPECT_TRUE(curves.save(conf).empty());
    }
    EXPECT_EQ(folder.read("conf.ini"), before);

    {
        IniFile conf(folder.file("conf.ini"));
        // Rows 0 and 2 are marked and changed; save returns their keys in slot order, 1X then 1RZ.
        curves.markEdited(0);
        curves.row(0)[1] = 15;
        curves.markEdited(2);
        curves.row(2)[1] = 50;
        EXPECT_EQ(curves.save(conf), (std::vector<std::string>{"1X", "1RZ"}));
    }
    std::string expected = before;
    const auto replace = [&expected](const std::string &from, const std::string &to) {
        const size_t at = expected.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        expected.replace(at, from.size(), to);
    };
    // Worked through: 1X's second entry 10 becomes 15 and -1 fills the twelfth place; 1RZ's second
    // entry 100 becomes 50, while " = " and the trailing " 0" stay as they were.
    replace("1X=0 10 20 30 40 50 60 70 80 90 100\n", "1X=0 15 20 30 40 50 60 70 80 90 100 -1\n");
    replace("1RZ = 0 100 100 100 100 100 100 100 100 100 100 0 0\n",
            "1RZ = 0 50 100 100 100 100 100 100 100 100 100 0 0\n");
    EXPECT_EQ(folder.read("conf.ini"), expected);
}

struct TailCase {
    const char *text;
    const char *tail;
};
class CurveTailTest : public testing::TestWithParam<TailCase> {};

// curveTextTail returns everything after the twelfth number, its leading blanks included, and an
// empty string when there are twelve or fewer numbers.
TEST_P(CurveTailTest, WhatFollowsTheTwelfthNumber)
{
    EXPECT_EQ(curveTextTail(GetParam().text), GetParam().tail);
}

// "0 1 2 3" holds only four numbers, so it has no tail; a single blank after the twelfth number
// comes back as " ".
INSTANTIATE_TEST_SUITE_P(
    Texts, CurveTailTest,
    testing::Values(TailCase{"0 1 2 3 4 5 6 7 8 9 10 11", ""}, TailCase{"0 1 2 3 4 5 6 7 8 9 10 11 0", " 0"},
                    TailCase{"0 1 2 3 4 5 6 7 8 9 10 11  7 x", "  7 x"}, TailCase{"0 1 2 3", ""},
                    TailCase{"", ""}, TailCase{"0 1 2 3 4 5 6 7 8 9 10 11 ", " "}));

} // namespace
