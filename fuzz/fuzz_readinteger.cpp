// The integer conversion against a second, plainly written version of the
// same rules: both must agree on every text, and strToInt must raise exactly
// when the text is no integer.
#include "core/AppError.h"
#include "core/IntegerText.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// True only for a non-empty text made wholly of the given characters, so a bare sign or prefix
// with no digits fails.
bool allOf(const std::string &text, const char *alphabet)
{
    return !text.empty() && text.find_first_not_of(alphabet) == std::string::npos;
}

bool referenceParse(std::string text, int32_t &out)
{
    // A leading 0x or 0X with more after it becomes the $ form before blanks are skipped, e.g.
    // "0x1F" becomes "$1F".
    if (text.size() > 2 && (text.compare(0, 2, "0x") == 0 || text.compare(0, 2, "0X") == 0))
        text = "$" + text.substr(2);
    // Only leading blanks are skipped; a trailing blank fails the digit checks below.
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return false;
    std::string rest = text.substr(first);
    const bool negative = rest[0] == '-';
    if (rest[0] == '-' || rest[0] == '+')
        rest.erase(0, 1);

    for (const char *prefix : {"0x", "0X", "$", "x", "X"}) {
        const std::string p(prefix);
        if (rest.compare(0, p.size(), p) != 0)
            continue;
        const std::string digits = rest.substr(p.size());
        if (digits.size() > 8 || !allOf(digits, "0123456789abcdefABCDEF"))
            return false;
        // Up to eight hex digits form a 32-bit pattern, negated modulo 2^32 when signed:
        // "$FFFFFFFF" and "-$1" both give -1.
        const uint32_t pattern = uint32_t(std::stoul(digits, nullptr, 16));
        out = int32_t(negative ? uint32_t(-int64_t(pattern)) : pattern);
        return true;
    }
    if (!allOf(rest, "0123456789"))
        return false;
    // Leading zeros are dropped so the ten-digit cap counts significant digits and stoll cannot
    // overflow; the range check then rejects "2147483648" but keeps "-2147483648".
    const size_t nonZero = rest.find_first_not_of('0');
    const std::string significant = nonZero == std::string::npos ? "0" : rest.substr(nonZero);
    if (significant.size() > 10)
        return false;
    const int64_t value = negative ? -std::stoll(significant) : std::stoll(significant);
    if (value < INT32_MIN || value > INT32_MAX)
        return false;
    out = int32_t(value);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    int32_t expected = 0, actual = 0;
    const bool valid = referenceParse(text, expected);
    // tryParseInteger must match the reference on validity and, when valid, on value.
    if (tryParseInteger(text, actual) != valid || (valid && actual != expected))
        std::abort();
    bool raised = false;
    try {
        actual = strToInt(text);
    } catch (const AppError &) {
        raised = true;
    }
    // strToInt must raise on exactly the texts the reference rejects, and otherwise give its
    // value.
    if (raised == valid || (valid && actual != expected))
        std::abort();
    return 0;
}
