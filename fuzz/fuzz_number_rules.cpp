// Typed sequences and setter calls on the number rules of the numeric edit
// box, with a plain model of the edit text around them. After every step the
// box must keep its invariants; nothing may crash or overflow.
#include "core/NumberRules.h"
#include "core/AppError.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

class Input {
public:
    Input(const uint8_t *data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    // A finite value of moderate size, whole or with one or two decimals.
    double number()
    {
        const int16_t raw = static_cast<int16_t>(byte() | (byte() << 8));
        static const double divisors[] = {1, 2, 4, 10, 100};
        return raw / divisors[byte() % 5];
    }

private:
    const uint8_t *data_;
    size_t size_;
    size_t at_ = 0;
};

void check(bool condition)
{
    if (!condition)
        std::abort();
}

bool close(double a, double b)
{
    return std::fabs(a - b) <= 1e-9 * std::fmax(1.0, std::fmax(std::fabs(a), std::fabs(b)));
}

bool wholeMultiple(double value, double of)
{
    const double ratio = value / of;
    return std::fabs(ratio - NumberRules::roundHalfEven(ratio)) <= 1e-6 * std::fmax(1.0, ratio);
}

void checkInvariants(const NumberRules &rules)
{
    check(rules.tolerance() > 0);
    check(rules.minimum() <= rules.maximum() - rules.tolerance() || close(rules.minimum(), rules.maximum() - rules.tolerance()));
    check(rules.step() >= rules.tolerance() || close(rules.step(), rules.tolerance()));
    check(rules.largeStep() >= rules.step() || close(rules.largeStep(), rules.step()));
    check(wholeMultiple(rules.step(), rules.tolerance()));
    check(wholeMultiple(rules.largeStep(), rules.tolerance()));
    check(rules.storedValue() >= rules.minimum() && rules.storedValue() <= rules.maximum());

    // What the box shows reads back as the stored value.
    double shown = 0;
    check(NumberRules::tryParse(NumberRules::format(rules.storedValue()), shown));
    check(std::fabs(shown - rules.storedValue()) <= 1e-13 * std::fmax(1.0, std::fabs(rules.storedValue())));
}

std::string narrow(const std::u16string &text)
{
    return std::string(text.begin(), text.end());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Input in(data, size);
    const int maxLength = 1 + in.byte() % 12;
    std::u16string text;
    int caret = 0;
    NumberRules rules([&](const std::string &shown) {
        text.assign(shown.begin(), shown.end());
        caret = static_cast<int>(text.size());
    }, [&] { checkInvariants(rules); });
    rules.redisplay();

    while (!in.empty()) {
        const uint8_t op = in.byte();
        try {
            switch (op % 20) {
            case 0:  // a digit at the caret, within the length limit
                if (static_cast<int>(text.size()) < maxLength)
                    text.insert(static_cast<size_t>(caret++), 1, static_cast<char16_t>(u'0' + in.byte() % 10));
                break;
            case 1:
                if (caret > 0)
                    text.erase(static_cast<size_t>(--caret), 1);
                break;
            case 2:
                if (rules.minimum() < 0)
                    NumberRules::toggleSign(text, caret, maxLength);
                break;
            case 3:
                if (rules.decimalsAllowed()) {
                    const int start = caret;
                    NumberRules::insertDecimalSeparator(text, start, in.byte() % 3, caret, maxLength);
                }
                break;
            case 4: rules.commit(narrow(text)); break;
            case 5: rules.redisplay(); break;
            case 6: rules.stepBy(narrow(text), rules.step()); break;
            case 7: rules.stepBy(narrow(text), -rules.step()); break;
            case 8: rules.stepBy(narrow(text), rules.largeStep()); break;
            case 9: rules.stepBy(narrow(text), -rules.largeStep()); break;
            case 10: caret = in.byte() % (static_cast<int>(text.size()) + 1); break;
            case 11: rules.setValue(in.number()); break;
            case 12: rules.setIntValue(static_cast<int16_t>(in.byte() | (in.byte() << 8))); break;
            case 13: rules.setMin(in.number()); break;
            case 14: rules.setMax(in.number()); break;
            case 15: {
                // Tolerances from 0 (taken as 1) to 327; the grid stays coarse
                // enough for the bounds to hold whole multiples of it.
                const double tolerance = in.number();
                if (std::fabs(tolerance) == 0 || std::fabs(tolerance) >= 0.01)
                    rules.setTolerance(tolerance);
                break;
            }
            case 16: rules.setStep(in.number()); break;
            case 17: rules.setLargeStep(in.number()); break;
            case 18: rules.setShift(in.number()); break;
            case 19: {  // a paste: any bytes
                text.clear();
                for (int n = in.byte() % 16; n > 0; --n)
                    text.push_back(in.byte());
                caret = static_cast<int>(text.size());
                break;
            }
            }
        } catch (const AppError &) {
            // A text that is no number: the commit changed nothing.
        }
        checkInvariants(rules);
        check(caret >= 0 && caret <= static_cast<int>(text.size()));
    }
    return 0;
}
