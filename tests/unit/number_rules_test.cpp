/*
 * Tests NumberRules, the logic of a numeric edit box run without any widget. Static helpers format
 * doubles, parse text, round halves to even and turn text into a double or an int. A rules object
 * keeps Min, Max, Tolerance (the grid spacing), Shift, Step and LargeStep and snaps the stored
 * value onto the grid inside the bounds. It reports through two callbacks: one with the text to
 * display and one when the stored value changes. Separate helpers edit UTF-16 text to toggle the
 * sign or insert a decimal point within a length limit.
 */
#include "core/NumberRules.h"
#include "core/AppError.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace {

// A box without a widget: records what it would show and how often the
// stored value changed.
struct Box {
    // shown keeps, in order, every text the rules ask to display; changes counts stored-value
    // changes.
    std::vector<std::string> shown;
    int changes = 0;
    // The callbacks capture this, so a Box must stay where it was built; a copy would still write
    // to the original's record.
    NumberRules rules{[this](const std::string &text) { shown.push_back(text); },
                      [this] { ++changes; }};

    // Stored value and text as a user left them, with the record cleared.
    void start(double stored, double max = 100)
    {
        // Max is set before the value, so a stored value above the default Max of 100 is not
        // clamped.
        rules.setMax(max);
        rules.setValue(stored);
        // Clearing the record after setup leaves only what the action under test produces.
        shown.clear();
        changes = 0;
    }
    std::string lastShown() const { return shown.empty() ? "<none>" : shown.back(); }
};

TEST(NumberRulesText, GeneralFormat)
{
    // At most 15 significant digits are kept, so 0.1 + 0.2 prints "0.3". The exponent form uses
    // 'E' with no plus sign, from 1E15 upward and below 0.00001, so 0.00001 stays plain while
    // 0.000001 becomes "1E-6". Negative zero prints "0".
    const struct { double value; const char *text; } cases[] = {
        {0, "0"}, {-0.0, "0"}, {5, "5"}, {-5, "-5"}, {100, "100"}, {2.5, "2.5"},
        {0.1 + 0.2, "0.3"}, {1.0 / 3, "0.333333333333333"}, {-2.0 / 3, "-0.666666666666667"},
        {123456789012345, "123456789012345"}, {1e15, "1E15"}, {1.25e20, "1.25E20"},
        {0.00001, "0.00001"}, {0.000015, "0.000015"}, {0.000001, "1E-6"}, {-1.5e-7, "-1.5E-7"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NumberRules::format(c.value), c.text) << c.value;
}

TEST(NumberRulesText, ParsesNumbers)
{
    // Surrounding blanks, a leading sign, a bare point on either side and exponents are all
    // accepted. An underflow such as "1e-400" reads as 0 rather than failing.
    const struct { const char *text; double value; } cases[] = {
        {"0", 0}, {"150", 150}, {"  12  ", 12}, {"+3", 3}, {"-3", -3}, {"2.5", 2.5},
        {".5", 0.5}, {"5.", 5}, {"1e3", 1000}, {"1E-2", 0.01}, {"-0", 0}, {"007", 7},
        {"1e-400", 0}, {"0e999999999999999999", 0},
    };
    for (const auto &c : cases) {
        double value = -1;
        EXPECT_TRUE(NumberRules::tryParse(c.text, value)) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        if (c.value == 0) {
            EXPECT_FALSE(std::signbit(value)) << c.text;  // never shown as "-0"
        }
    }
}

TEST(NumberRulesText, RejectsNonNumbers)
{
    // Hex forms, commas, inner blanks, inf, nan and overflow such as "1e400" are refused, and each
    // failure leaves the output at 42.
    for (const char *text : {"", " ", "-", "+", ".", "-.", "abc", "1,5", "1e", "1e+", "--1",
                             "1 2", "1.2.3", "0x10", "$10", "inf", "nan", "1e400", "-1e99999999",
                             "12a", "\xd0\xb0"}) {
        double value = 42;
        EXPECT_FALSE(NumberRules::tryParse(text, value)) << text;
        EXPECT_EQ(value, 42) << text;
    }
    try {
        // parse is the throwing form; its message quotes the text.
        NumberRules::parse("1..5");
        FAIL() << "no error raised";
    } catch (const AppError &error) {
        EXPECT_STREQ(error.what(), "'1..5' is not a valid floating point value");
    }
}

TEST(NumberRulesText, RoundsHalvesToEven)
{
    // Ties go to the even neighbour on both sides of zero: 2.5 gives 2, 3.5 gives 4 and -2.5 gives
    // -2.
    const struct { double value, rounded; } cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
        {2.4, 2}, {2.6, 3}, {-2.6, -3}, {1e300, 1e300},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NumberRules::roundHalfEven(c.value), c.rounded) << c.value;
}

TEST(NumberRulesText, ValueAndIntValueOfText)
{
    // Empty text counts as 0. intValueOfText rounds halves to even and clamps to the int range, so
    // "1e20" gives INT_MAX. A lone "-" raises instead of reading as 0.
    const struct { const char *text; double value; int intValue; } cases[] = {
        {"", 0, 0}, {"150", 150, 150}, {"2.5", 2.5, 2}, {"3.5", 3.5, 4}, {"-2.5", -2.5, -2},
        {"1e20", 1e20, INT_MAX}, {"-1e20", -1e20, INT_MIN},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(NumberRules::valueOfText(c.text), c.value) << c.text;
        EXPECT_EQ(NumberRules::intValueOfText(c.text), c.intValue) << c.text;
    }
    EXPECT_THROW(NumberRules::intValueOfText("-"), AppError);
}

TEST(NumberRulesBox, StartsAtZeroWithDefaults)
{
    Box box;
    EXPECT_EQ(box.rules.storedValue(), 0);
    EXPECT_EQ(box.rules.minimum(), 0);
    EXPECT_EQ(box.rules.maximum(), 100);
    EXPECT_EQ(box.rules.tolerance(), 1);
    EXPECT_EQ(box.rules.step(), 1);
    EXPECT_EQ(box.rules.largeStep(), 5);
    EXPECT_EQ(box.rules.shift(), 0);
    EXPECT_FALSE(box.rules.decimalsAllowed());
}

// Commits and steps on a box 0..100 with Tolerance 1, Step 1, LargeStep 5.
TEST(NumberRulesBox, CommitsAndSteps)
{
    // A delta of 0 means a plain commit of the text; otherwise the text is committed and then
    // stepped. For example, "20" then +1 reports two changes and ends at 21. "7.6" snaps to 8 on
    // the grid of 1. Text above Max with Max already stored still redisplays "100" but counts no
    // change.
    const struct {
        const char *name;
        double stored;
        const char *text;
        double delta;  // 0: a plain commit
        double storedAfter;
        const char *shownAfter;
        int changes;
    } cases[] = {
        {"typed above Max", 40, "150", 0, 100, "100", 1},
        {"typed above Max, already at Max: the box shows Max", 100, "150", 0, 100, "100", 0},
        {"typed below Min", 40, "-7", 0, 0, "0", 1},
        {"empty text with 0 stored", 0, "", 0, 0, "0", 0},
        {"empty text with 7 stored", 7, "", 0, 0, "0", 1},
        {"same value typed", 7, "7.0", 0, 7, "7", 0},
        {"fraction snaps to the grid", 7, "7.6", 0, 8, "8", 1},
        {"up at Max", 100, "100", 1, 100, "100", 0},
        {"down at Min", 0, "0", -1, 0, "0", 0},
        {"page down to Min", 3, "3", -5, 0, "0", 1},
        {"page up", 3, "3", 5, 8, "8", 1},
        {"step after a typed value raises twice", 10, "20", 1, 21, "21", 2},
        {"step from a text beyond Max", 100, "150", 1, 100, "100", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Box box;
        box.start(c.stored);
        if (c.delta == 0)
            box.rules.commit(c.text);
        else
            box.rules.stepBy(c.text, c.delta);
        EXPECT_EQ(box.rules.storedValue(), c.storedAfter);
        EXPECT_EQ(box.lastShown(), c.shownAfter);
        EXPECT_EQ(box.changes, c.changes);
    }
}

TEST(NumberRulesBox, FailedCommitChangesNothing)
{
    // Text that fails to parse raises from both commit and stepBy before anything is stored, shown
    // or counted.
    for (const char *text : {"-", "abc", "1..5"}) {
        Box box;
        box.start(40);
        EXPECT_THROW(box.rules.commit(text), AppError) << text;
        EXPECT_THROW(box.rules.stepBy(text, 1), AppError) << text;
        EXPECT_EQ(box.rules.storedValue(), 40);
        EXPECT_TRUE(box.shown.empty());
        EXPECT_EQ(box.changes, 0);
    }
}

TEST(NumberRulesBox, ValueAndIntValueSetters)
{
    Box box;
    box.start(40, 255);
    // 300 clamps to 255 and is displayed. The following 255 and 255.4 clamp to the same stored
    // value and report nothing, and -3 clamps to 0, giving two changes and two texts.
    box.rules.setIntValue(300);
    EXPECT_EQ(box.rules.storedValue(), 255);
    box.rules.setIntValue(255);
    box.rules.setValue(255.4);  // clamped to 255: no change
    box.rules.setIntValue(-3);
    EXPECT_EQ(box.rules.storedValue(), 0);
    EXPECT_EQ(box.changes, 2);
    EXPECT_EQ(box.shown, (std::vector<std::string>{"255", "0"}));
}

TEST(NumberRulesBox, MaxBelowTheStoredValueMovesIt)
{
    Box box;
    box.start(150, 200);
    // Lowering Max under the stored value pulls the value down to it, displays it and counts one
    // change.
    box.rules.setMax(100);
    EXPECT_EQ(box.rules.maximum(), 100);
    EXPECT_EQ(box.rules.storedValue(), 100);
    EXPECT_EQ(box.lastShown(), "100");
    EXPECT_EQ(box.changes, 1);
}

TEST(NumberRulesBox, BoundsKeepOneToleranceApart)
{
    // Min 150 with Max 100 settles at 99, one tolerance below Max, and Max -20 is then held at
    // 100. Min 10.4 snaps to 10, but the value already raised to 99 stays.
    Box box;
    box.rules.setMin(150);
    EXPECT_EQ(box.rules.minimum(), 99);
    box.rules.setMax(-20);
    EXPECT_EQ(box.rules.maximum(), 100);
    box.rules.setMin(10.4);
    EXPECT_EQ(box.rules.minimum(), 10);
    EXPECT_EQ(box.rules.storedValue(), 99);  // raised by the first Min, not lowered again
    EXPECT_EQ(box.changes, 1);
}

TEST(NumberRulesBox, ToleranceReshapesGridAndSteps)
{
    Box box;
    // A zero tolerance is refused and stays 1, while -0.5 is taken as 0.5. A tolerance below 1
    // allows decimals, so "2.3" snaps to 2.5.
    box.rules.setTolerance(0);
    EXPECT_EQ(box.rules.tolerance(), 1);

    box.rules.setTolerance(-0.5);
    EXPECT_EQ(box.rules.tolerance(), 0.5);
    EXPECT_TRUE(box.rules.decimalsAllowed());
    box.start(1);
    box.rules.commit("2.3");
    EXPECT_EQ(box.rules.storedValue(), 2.5);
    EXPECT_EQ(box.lastShown(), "2.5");
    EXPECT_EQ(box.changes, 1);

    // Tolerance 3 rescales Step to 3 and LargeStep to 6, and Max snaps from 100 to 99.
    box.rules.setTolerance(3);
    EXPECT_FALSE(box.rules.decimalsAllowed());
    EXPECT_EQ(box.rules.step(), 3);
    EXPECT_EQ(box.rules.largeStep(), 6);
    EXPECT_EQ(box.rules.maximum(), 99);

    // Steps are whole multiples of the tolerance: 7 / 3 is about 2.33, which rounds to 2 grid
    // units, giving 6. LargeStep 1 then leaves 6 in place.
    box.rules.setStep(7);
    EXPECT_EQ(box.rules.step(), 6);  // 7 / 3 rounds to 2
    EXPECT_EQ(box.rules.largeStep(), 6);
    box.rules.setLargeStep(1);
    EXPECT_EQ(box.rules.largeStep(), 6);
}

TEST(NumberRulesBox, ShiftMovesTheGrid)
{
    Box box;
    // Shift 1 on a grid of 2 puts the points at odd numbers, so Min moves 0 to 1, Max 100 to 101
    // and the stored 0 to 1. Committing "6" gives 1 + 2 × 2 = 5.
    box.rules.setTolerance(2);
    box.rules.setShift(1);
    EXPECT_EQ(box.rules.minimum(), 1);
    EXPECT_EQ(box.rules.maximum(), 101);
    EXPECT_EQ(box.rules.storedValue(), 1);
    box.rules.commit("6");  // (6 - 1) / 2 = 2.5 rounds to 2
    EXPECT_EQ(box.rules.storedValue(), 5);
}

// A grid point nearest to the stored value can lie beyond a bound that was
// rounded without the shift; the stored value still stays inside.
TEST(NumberRulesBox, SnappingNeverLeavesTheBounds)
{
    // With Shift 0.25 and Tolerance 2 the grid points are 0.25 + 2k, so the bounds themselves are
    // not grid points.
    Box box;
    box.rules.setShift(0.25);
    box.rules.setTolerance(2);
    box.rules.setValue(1000);
    EXPECT_LE(box.rules.storedValue(), box.rules.maximum());
    box.rules.setValue(-1000);
    EXPECT_GE(box.rules.storedValue(), box.rules.minimum());

    Box fractional;
    fractional.rules.setTolerance(0.5);
    fractional.rules.setMin(2.5);
    fractional.rules.setValue(10);
    // The stored 2.5 shows that the clamp goes to the real Min, not to its integer part.
    fractional.rules.setIntValue(1);  // Min cut toward zero is 2
    EXPECT_EQ(fractional.rules.storedValue(), 2.5);
}

TEST(NumberRulesEditing, ToggleSign)
{
    // The leading '-' is added or removed and the caret moves with it, except that a caret at 0
    // stays at 0 when the sign is removed. Adding is refused when the text is already at
    // maxLength, in which case text and caret are unchanged; removing always fits.
    const struct { const char *text; int caret, maxLength; bool done; const char *after; int caretAfter; } cases[] = {
        {"5", 1, 10, true, "-5", 2},
        {"-5", 2, 10, true, "5", 1},
        {"-5", 0, 10, true, "5", 0},
        {"", 0, 10, true, "-", 1},
        {"12", 0, 10, true, "-12", 1},
        {"123", 3, 3, false, "123", 3},
        {"-12", 3, 3, true, "12", 2},
    };
    for (const auto &c : cases) {
        std::string text8 = c.text;
        // The ASCII inputs widen byte by byte into UTF-16 and are narrowed back the same way for
        // comparison.
        std::u16string text(text8.begin(), text8.end());
        int caret = c.caret;
        EXPECT_EQ(NumberRules::toggleSign(text, caret, c.maxLength), c.done) << c.text;
        EXPECT_EQ(std::string(text.begin(), text.end()), c.after) << c.text;
        EXPECT_EQ(caret, c.caretAfter) << c.text;
    }
}

TEST(NumberRulesEditing, DecimalSeparator)
{
    // The selection is replaced by '.', and any existing point elsewhere is removed first. "1.2"
    // at 3 becomes "12." because removing the old point shifts the position. In front of a sign
    // the point goes after it ("-.5"). The caret ends just after the new point. A refusal leaves
    // the caret untouched at -1.
    const struct { const char *text; int start, length, maxLength; bool done; const char *after; int caret; } cases[] = {
        {"12", 1, 0, 10, true, "1.2", 2},
        {"1.2", 3, 0, 10, true, "12.", 3},
        {"1.2", 0, 0, 10, true, ".12", 1},
        {"-5", 0, 0, 10, true, "-.5", 2},
        {"123", 1, 1, 10, true, "1.3", 2},
        {"1.5", 1, 1, 3, true, "1.5", 2},
        {"1.5", 3, 0, 3, false, "1.5", -1},
        {"", 0, 0, 10, true, ".", 1},
    };
    for (const auto &c : cases) {
        std::string text8 = c.text;
        std::u16string text(text8.begin(), text8.end());
        int caret = -1;
        EXPECT_EQ(NumberRules::insertDecimalSeparator(text, c.start, c.length, caret, c.maxLength), c.done) << c.text;
        EXPECT_EQ(std::string(text.begin(), text.end()), c.after) << c.text;
        EXPECT_EQ(caret, c.caret) << c.text;
    }
}

} // namespace
