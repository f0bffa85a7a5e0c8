/*
 * Tests the integer text parser, its throwing wrapper and the trimming helper against tables of
 * inputs. tryParseInteger returns a success flag and writes the value through a reference,
 * strToInt raises AppError with a message quoting the text, and trimText strips blanks and control
 * bytes from both ends. The cases cover the decimal, 0x, x and $ hex forms, signs, the 32-bit
 * limits and spellings that must be refused.
 */
#include "core/AppError.h"
#include "core/IntegerText.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct IntegerCase {
    std::string text;
    bool valid;
    int32_t value;
};

// Hex text is read as 32 raw bits, so "$FFFFFFFF" gives -1 and "$80000000" gives INT32_MIN, while
// decimal "2147483648" is refused and a ninth hex digit fails. Only leading spaces are skipped, so
// "42 " and "\t42" both fail.
const IntegerCase kIntegerCases[] = {
    {"0", true, 0},
    {"123", true, 123},
    {"-1", true, -1},
    {"+5", true, 5},
    {"  42", true, 42},
    {" -42", true, -42},
    {"000000000000123", true, 123},
    {"2147483647", true, INT32_MAX},
    {"-2147483648", true, INT32_MIN},
    {"2147483648", false, 0},
    {"-2147483649", false, 0},
    {"99999999999999999999", false, 0},
    {"0x0BB8", true, 3000},
    {"0X0bb8", true, 3000},
    {"$FFFFFFFF", true, -1},
    {"$7fffffff", true, INT32_MAX},
    {"$80000000", true, INT32_MIN},
    {"-$80000000", true, INT32_MIN},
    {"x10", true, 16},
    {"X10", true, 16},
    {"-$1", true, -1},
    {"-0x10", true, -16},
    {"+$10", true, 16},
    {"  0x10", true, 16},
    {"$123456789", false, 0},
    {"$", false, 0},
    {"0x", false, 0},
    {"0X", false, 0},
    {"x", false, 0},
    {"-0x", false, 0},
    {"$G", false, 0},
    {"3000abc", false, 0},
    {"true", false, 0},
    {"", false, 0},
    {" ", false, 0},
    {"-", false, 0},
    {"+-1", false, 0},
    {"--1", false, 0},
    {"42 ", false, 0},
    {"\t42", false, 0},
    {"1.5", false, 0},
    {"1e3", false, 0},
    {std::string("30\0", 3), false, 0},
};

TEST(IntegerText, ConvertsTheGameNumberForms)
{
    for (const IntegerCase &c : kIntegerCases) {
        // SCOPED_TRACE tags each failure with its input, since every case in the loop reports from
        // the same source line.
        SCOPED_TRACE("text \"" + c.text + "\"");
        // The value starts at 777, so a valid case that never writes it fails the comparison.
        // Invalid cases leave the value unchecked.
        int32_t value = 777;
        EXPECT_EQ(tryParseInteger(c.text, value), c.valid);
        if (c.valid) {
            EXPECT_EQ(value, c.value);
        }
    }
}

TEST(IntegerText, StrToIntRaisesWithTheDecodedText)
{
    EXPECT_EQ(strToInt("-17"), -17);
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"abc", "'abc' is not a valid integer value"},
        {"", "'' is not a valid integer value"},
        {"\xC8\xE2\xE0\xED", "'\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD' is not a valid integer value"},  // "Иван"
        // A NUL byte would end the message read as a C string: shown as \0.
        {std::string("1\0x", 3), "'1\\0x' is not a valid integer value"},
    };
    // The expected messages show that the quoted text is re-encoded: the third case's four input
    // bytes become eight in the message, and an embedded NUL is written as the two characters
    // backslash and zero.
    for (const auto &c : cases) {
        try {
            strToInt(c.text);
            // ADD_FAILURE is used instead of FAIL so that a missing throw does not stop the loop
            // before the remaining cases run.
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const AppError &e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(IntegerText, TrimRemovesControlCodesAndBlanksAtBothEnds)
{
    // Every byte up to and including space is cut from each end (NUL, \x01, tab, CR, LF), while
    // inner blanks stay. The \xA0 byte counts as text and is kept.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {" \t\r\n", ""},
        {"  a b \t\r\n", "a b"},
        {"\x01x\x20", "x"},
        {std::string("\0k\0", 3), "k"},
        {"\xA0x\xA0", "\xA0x\xA0"},  // a no-break space is a letter of the code page, not a blank
    };
    for (const auto &c : cases)
        EXPECT_EQ(trimText(c.first), c.second) << "text \"" << c.first << "\"";
}

} // namespace
