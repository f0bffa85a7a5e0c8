/*
 * Keeps a numeric edit box's value inside its bounds and on a grid of Tolerance steps offset by
 * Shift, and converts between text and values. A setter clamps the value, then store() saves it,
 * redisplay() snaps and clamps it again and hands the formatted text to show_, and only then does
 * changed_ run. Because both callbacks may call the setters again, setValue and setIntValue
 * compare with the stored value first, so a handler that writes back what it read ends the chain.
 * Changing Min, Max, Tolerance or Shift re-runs setValue so the stored value follows the new
 * bounds.
 */
#include "core/NumberRules.h"

#include "core/AppError.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <utility>

NumberRules::NumberRules(ShowText show, Changed changed)
    : show_(std::move(show)), changed_(std::move(changed))
{
}

double NumberRules::snap(double x) const
{
    // Example: Shift 0.5, Tolerance 1, x 3.0 gives (3.0 - 0.5) = 2.5, which rounds to 2, so the
    // result is 2.5.
    return shift_ + roundHalfEven((x - shift_) / tolerance_) * tolerance_;
}

void NumberRules::setValue(double x)
{
    // Bounds are applied before the comparison, so a value beyond Max that clamps to the stored
    // Max stores nothing.
    if (x > max_)
        x = max_;
    else if (x < min_)
        x = min_;
    // Compared before the grid snapping, so that a handler that sets the box
    // again with what it read ends the chain here.
    if (x != stored_)
        store(x);
}

void NumberRules::setIntValue(int n)
{
    double x = n;
    // Fractional bounds are cut toward zero, so Max 7.5 gives 7 and Min -2.5 gives -2.
    if (x > max_)
        x = std::trunc(max_);
    else if (x < min_)
        x = std::trunc(min_);
    // Compared with the stored value rounded half to even, so with 2.5 stored, setIntValue(2)
    // stores nothing.
    if (x != roundHalfEven(stored_))
        store(x);
}

void NumberRules::store(double x)
{
    // The owner's callback runs after redisplay, so it sees the value already snapped and clamped.
    stored_ = x;
    redisplay();
    if (changed_)
        changed_();
}

void NumberRules::setMin(double x)
{
    // Example: with Max 10 and Tolerance 1, x 12 gives Min 9, and x 3.4 snaps to 3.
    min_ = x > max_ - tolerance_ ? max_ - tolerance_ : snap(x);
    // Snapping may round up past the limit when Max lies off the grid.
    if (min_ > max_ - tolerance_)
        min_ = max_ - tolerance_;
    // Pulls the stored value back inside the new bounds; if it already lies inside, nothing is
    // stored.
    setValue(stored_);
}

void NumberRules::setMax(double x)
{
    max_ = x < min_ + tolerance_ ? min_ + tolerance_ : snap(x);
    if (max_ < min_ + tolerance_)
        max_ = min_ + tolerance_;
    setValue(stored_);
}

void NumberRules::setTolerance(double x)
{
    const double magnitude = std::fabs(x);
    if (magnitude == tolerance_)
        return;
    // The sign is ignored and 0 becomes 1, so Tolerance is never zero and the divisions below are
    // defined.
    tolerance_ = magnitude == 0 ? 1 : magnitude;
    // Tolerance 0.5 allows decimals; Tolerance 2 does not.
    decimalsAllowed_ = tolerance_ != std::trunc(tolerance_);
    min_ = roundHalfEven(min_ / tolerance_) * tolerance_;
    // Example: Tolerance 3 turns Max 100 into 99, because 100 / 3 rounds to 33.
    max_ = roundHalfEven(max_ / tolerance_) * tolerance_;
    // Min 0 and Max 1 with Tolerance 5 would both round to 0, so Max becomes 5.
    if (max_ <= min_)
        max_ = min_ + tolerance_;
    // Both steps must stay whole multiples of the new Tolerance, so they are derived again.
    setStep(step_);
    setLargeStep(largeStep_);
    setValue(stored_);
}

void NumberRules::setStep(double x)
{
    step_ = std::fabs(x);
    if (step_ < tolerance_)
        step_ = tolerance_;
    // Example: Tolerance 0.5 and step 1.3 give 2.6, which rounds to 3, so Step is 1.5.
    step_ = roundHalfEven(step_ / tolerance_) * tolerance_;
    if (largeStep_ < step_)
        largeStep_ = step_;
}

void NumberRules::setLargeStep(double x)
{
    largeStep_ = std::fabs(x);
    if (largeStep_ < step_)
        largeStep_ = step_;
    // The step is raised before rounding, and Step is itself a multiple of Tolerance, so the
    // rounded result never falls below Step.
    largeStep_ = roundHalfEven(largeStep_ / tolerance_) * tolerance_;
}

void NumberRules::setShift(double x)
{
    if (x == shift_)
        return;
    shift_ = x;
    // setMin and setMax snap with the new Shift, so the bounds move onto the shifted grid before
    // the value does.
    setMin(min_);
    setMax(max_);
    setValue(stored_);
}

void NumberRules::redisplay()
{
    // Bounds set through Tolerance ignore Shift, and intValue cuts a
    // fractional bound toward zero, so the value can lie just outside the
    // bounds here; it stays inside regardless.
    stored_ = std::clamp(snap(stored_), min_, max_);
    if (show_)
        show_(format(stored_));
}

void NumberRules::commit(const std::string &text)
{
    const double before = stored_;
    setValue(valueOfText(text));
    // A value outside the bounds that clamps to the one stored changes
    // nothing, yet the box must show what it holds, not what was typed.
    if (stored_ == before)
        redisplay();
}

void NumberRules::stepBy(const std::string &text, double delta)
{
    // If the text is no number, commit throws and no step is taken. Otherwise the delta applies to
    // what was typed and then clamps, so 99 + 5 with Max 100 gives 100.
    commit(text);
    setValue(stored_ + delta);
}

double NumberRules::valueOfText(const std::string &text)
{
    // Empty text reads 0 instead of raising AppError.
    return text.empty() ? 0.0 : parse(text);
}

int NumberRules::intValueOfText(const std::string &text)
{
    const double rounded = roundHalfEven(valueOfText(text));
    // A pasted text can hold any number; beyond int it reads as the nearest end.
    if (rounded >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (rounded <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(rounded);
}

bool NumberRules::tryParse(const std::string &text, double &out)
{
    size_t i = 0;
    const size_t n = text.size();
    // Only spaces count as blanks here; a tab makes the text no number.
    while (i < n && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // The sign stays outside the range passed to from_chars, which does not accept a '+'.
    const size_t numberStart = i;

    // Decimal exponent of the first significant digit, to tell an underflow
    // (reads 0) from an overflow (no number) when the conversion gives up.
    long magnitude = 0;
    bool significant = false;
    size_t digits = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9') {
        // Example: in "00123" the digit 1 is the first significant one, and each of the two digits
        // after it adds one, giving magnitude 2. The cap keeps the long from overflowing.
        if (significant)
            magnitude = std::min(magnitude + 1, 1000000L);
        else if (text[i] != '0')
            significant = true;
        ++digits;
        ++i;
    }
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && text[i] >= '0' && text[i] <= '9') {
            if (!significant) {
                // Example: "0.004" steps through -1 and -2 and stops at -3 on the 4, which is the
                // exponent of 4e-3.
                magnitude = std::max(magnitude - 1, -1000000L);
                significant = text[i] != '0';
            }
            ++digits;
            ++i;
        }
    }
    // A lone sign, a lone "." or an empty text holds no digit.
    if (digits == 0)
        return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            negativeExponent = text[i++] == '-';
        long exponent = 0;
        const size_t exponentStart = i;
        while (i < n && text[i] >= '0' && text[i] <= '9')
            exponent = std::min(exponent * 10 + (text[i++] - '0'), 1000000L);
        // "1e" with no exponent digits is no number.
        if (i == exponentStart)
            return false;
        magnitude += negativeExponent ? -exponent : exponent;
    }
    const size_t numberEnd = i;
    while (i < n && text[i] == ' ')
        ++i;
    if (i != n)
        return false;

    double value = 0;
    // A number made only of zeros, such as "0e99999", never reaches from_chars and reads 0.
    if (significant) {
        const auto result = std::from_chars(text.data() + numberStart, text.data() + numberEnd,
                                            value, std::chars_format::general);
        if (result.ec == std::errc::result_out_of_range) {
            // A non-negative magnitude means overflow ("1e400", magnitude 400). A negative one
            // ("5e-400") means the value is too small to show, so it reads 0.
            if (magnitude >= 0)
                return false;
            value = 0;
        } else if (result.ec != std::errc() || result.ptr != text.data() + numberEnd) {
            return false;
        }
    }
    // "+ 0.0" turns a negative zero into 0, which is what the box shows.
    out = (negative ? -value : value) + 0.0;
    return true;
}

double NumberRules::parse(const std::string &text)
{
    double value = 0;
    if (!tryParse(text, value))
        throw AppError("'" + text + "' is not a valid floating point value");
    return value;
}

std::string NumberRules::format(double value)
{
    // Both zeros return "0" before the scientific text is taken apart.
    if (value == 0)
        return "0";
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value > 0 ? "INF" : "-INF";

    // 15 significant digits, correctly rounded, then trailing zeros dropped.
    char buffer[64];
    // Fourteen digits after the point make 15 significant digits. For example, 1234.5 gives
    // "1.23450000000000e+03", which yields the digits "12345" and exponent 3.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    const std::string scientific(buffer, result.ptr);
    const size_t e = scientific.find('e');
    const bool negative = scientific[0] == '-';
    std::string digits;
    for (size_t k = negative ? 1 : 0; k < e; ++k)
        if (scientific[k] != '.')
            digits += scientific[k];
    const int exponent = std::stoi(scientific.substr(e + 1));
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string text = negative ? "-" : "";
    if (exponent >= 15 || exponent < -5) {
        text += digits.substr(0, 1);
        if (digits.size() > 1)
            text += "." + digits.substr(1);
        text += "E" + std::to_string(exponent);
    } else if (exponent < 0) {
        // Example: digits "15" with exponent -3 give "0.0015".
        text += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else {
        const size_t integerDigits = static_cast<size_t>(exponent) + 1;
        // With exponent 3, digits "12345" give "1234.5" and digits "12" give "1200".
        if (digits.size() <= integerDigits)
            text += digits + std::string(integerDigits - digits.size(), '0');
        else
            text += digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
    }
    return text;
}

double NumberRules::roundHalfEven(double value)
{
    const double down = std::floor(value);
    const double fraction = value - down;
    if (fraction > 0.5)
        return down + 1;
    if (fraction < 0.5)
        return down;
    // Example: 2.5 gives 2, 3.5 gives 4, and -2.5 has floor -3, which is odd, so it gives -2.
    return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

bool NumberRules::toggleSign(std::u16string &text, int &caret, int maxLength)
{
    if (!text.empty() && text[0] == u'-') {
        text.erase(0, 1);
        caret = std::max(caret - 1, 0);
        return true;
    }
    // Only adding a sign can exceed maxLength; removing one always fits.
    if (static_cast<int>(text.size()) + 1 > maxLength)
        return false;
    text.insert(text.begin(), u'-');
    caret = std::min(caret + 1, static_cast<int>(text.size()));
    return true;
}

bool NumberRules::insertDecimalSeparator(std::u16string &text, int selectionStart,
                                         int selectionLength, int &caret, int maxLength)
{
    const int size = static_cast<int>(text.size());
    const int start = std::clamp(selectionStart, 0, size);
    const int length = std::clamp(selectionLength, 0, size - start);
    // Typed into a full box, the separator is refused like any character.
    if (size - length + 1 > maxLength)
        return false;
    std::u16string before = text.substr(0, static_cast<size_t>(start));
    std::u16string after = text.substr(static_cast<size_t>(start + length));
    before.erase(std::remove(before.begin(), before.end(), u'.'), before.end());
    after.erase(std::remove(after.begin(), after.end(), u'.'), after.end());
    int separator = static_cast<int>(before.size());
    text = before + u'.' + after;
    // Example: "-5" with the caret at 0 becomes ".-5", then "-.5", and the caret lands at 2.
    if (text.size() >= 2 && text[1] == u'-') {
        std::swap(text[0], text[1]);
        if (separator == 0)
            separator = 1;
    }
    caret = separator + 1;
    return true;
}
