/*
 * Turns the game's number texts into 32-bit integers. tryParseInteger skips leading spaces and a
 * sign, then reads either hexadecimal digits (after a prefix found by hexPrefixLength, valued by
 * hexDigitValue) or decimal digits checked against the signed limit. strToInt throws AppError with
 * the text decoded from Windows-1251 when parsing fails. trimText strips bytes of code 32 or less
 * from both ends.
 */
#include "core/IntegerText.h"

#include "core/Cp1251.h"
#include "core/AppError.h"

namespace {

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Length of the hexadecimal prefix at text[i] ("$", "x", "X", "0x", "0X"), or 0.
size_t hexPrefixLength(const std::string &text, size_t i)
{
    if (i >= text.size())
        return 0;
    const char c = text[i];
    if (c == '$' || c == 'x' || c == 'X')
        return 1;
    if (c == '0' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X'))
        return 2;
    return 0;
}

} // namespace

bool tryParseInteger(const std::string &original, int32_t &out)
{
    std::string text = original;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text = "$" + text.substr(2);

    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    // Unsigned arithmetic: the 32-bit pattern wraps the way the game's tools do
    // ("-$80000000" stays the smallest integer).
    uint32_t magnitude = 0;
    if (const size_t prefix = hexPrefixLength(text, i)) {
        i += prefix;
        const size_t digits = text.size() - i;
        // One to eight digits fill at most 32 bits, so nothing is shifted out: "$FFFFFFFF" gives
        // the pattern 0xFFFFFFFF, which is -1, and "$" alone fails here.
        if (digits < 1 || digits > 8)
            return false;
        for (; i < text.size(); ++i) {
            const int v = hexDigitValue(text[i]);
            if (v < 0)
                return false;
            magnitude = magnitude << 4 | uint32_t(v);
        }
    } else {
        // A sign with no digits, such as "-", fails here; only leading spaces are skipped, so "5 "
        // fails on its trailing space.
        if (i >= text.size())
            return false;
        // The range is checked after every digit, so value never exceeds limit * 10 + 9 and cannot
        // overflow 64 bits. "-2147483648" passes, while "2147483648" fails.
        const uint64_t limit = negative ? 2147483648u : 2147483647u;
        uint64_t value = 0;
        for (; i < text.size(); ++i) {
            if (text[i] < '0' || text[i] > '9')
                return false;
            value = value * 10 + uint64_t(text[i] - '0');
            if (value > limit)
                return false;
        }
        magnitude = uint32_t(value);
    }
    // Negation wraps in 32 bits: "-$1" gives 0xFFFFFFFF, which is -1, and "-$FFFFFFFF" gives 1.
    out = int32_t(negative ? 0u - magnitude : magnitude);
    return true;
}

int32_t strToInt(const std::string &text)
{
    int32_t value = 0;
    if (!tryParseInteger(text, value))
        throw AppError("'" + cp1251::toUtf8(text) + "' is not a valid integer value");
    return value;
}

std::string trimText(const std::string &text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= 32)
        ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 32)
        --end;
    return text.substr(begin, end - begin);
}
