/*
 * Converts a curve row to and from text of space-separated numbers; parsing reads each entry by
 * its own scan through CurveValue.
 */
#include "joystick/CurveText.h"

#include "settings/IntegerText.h"

#include <stdexcept>

int32_t CurveValue(const std::string &text, int n)
{
    if (n < 0 || n >= CurveRow::Size)
        throw std::out_of_range("curve entry " + std::to_string(n));
    size_t pos = 0;
    // Runs of spaces count as one separator: "5  7" with n 1 returns 7.
    for (int token = 0;; ++token) {
        pos = text.find_first_not_of(' ', pos);
        // Fewer than n+1 numbers leaves entry n unset.
        if (pos == std::string::npos)
            return CurveRow::Unset;
        size_t end = text.find(' ', pos);
        if (end == std::string::npos)
            end = text.size();
        if (token == n)
            return StrToInt(text.substr(pos, end - pos));
        pos = end;
    }
}

void ParseCurveText(const std::string &text, CurveRow &row)
{
    for (int n = 0; n < CurveRow::Size; ++n)
        row[n] = CurveValue(text, n);
}

std::string FormatCurveText(const CurveRow &row)
{
    std::string text;
    for (int n = 0; n < CurveRow::Size; ++n) {
        if (n > 0)
            text += ' ';
        // Unset entries are written as their number too.
        text += std::to_string(row[n]);
    }
    return text;
}
