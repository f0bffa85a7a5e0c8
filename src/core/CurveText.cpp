/*
 * Reads and writes a curve as a row of blank-separated integers. curveValue scans the text from
 * its start for entry n, and the row readers call it once per entry. parseCurveText stops at the
 * first bad number. readCurveText goes on past it and reports whether the row can be shown as it
 * stands. formatCurveText writes the numbers back, and curveTextTail keeps whatever followed the
 * last one.
 */
#include "core/CurveText.h"

#include "core/IntegerText.h"

#include <stdexcept>

int32_t curveValue(const std::string &text, int n)
{
    // An index outside the row throws instead of reading as unset, so only a short text yields
    // Unset.
    if (n < 0 || n >= CurveRow::Size)
        throw std::out_of_range("curve entry " + std::to_string(n));
    size_t pos = 0;
    for (int token = 0;; ++token) {
        // Runs of blanks count as one separator: in "  5   7", token 0 is "5" and token 1 is "7".
        pos = text.find_first_not_of(' ', pos);
        // A text with n or fewer tokens leaves entry n unset rather than failing.
        if (pos == std::string::npos)
            return CurveRow::Unset;
        size_t end = text.find(' ', pos);
        if (end == std::string::npos)
            end = text.size();
        if (token == n)
            return strToInt(text.substr(pos, end - pos));
        pos = end;
    }
}

void parseCurveText(const std::string &text, CurveRow &row)
{
    for (int n = 0; n < CurveRow::Size; ++n)
        row[n] = curveValue(text, n);
}

bool readCurveText(const std::string &text, CurveRow &row, int32_t largest)
{
    bool asItStands = true;
    for (int n = 0; n < CurveRow::Size; ++n) {
        try {
            row[n] = curveValue(text, n);
        } catch (const std::exception &) {
            row[n] = CurveRow::Unset;
            asItStands = false;
            continue;
        }
        // A missing smoothing is all a short line may lack.
        const bool missing = row[n] == CurveRow::Unset && n >= CurveRow::Smoothing;
        // With largest 100, an entry of 150 makes the result false. So does an unset entry before
        // Smoothing, since -1 is below 0.
        if (!missing && (row[n] < 0 || row[n] > largest))
            asItStands = false;
    }
    return asItStands;
}

std::string formatCurveText(const CurveRow &row)
{
    std::string text;
    for (int n = 0; n < CurveRow::Size; ++n) {
        if (n > 0)
            text += ' ';
        text += std::to_string(row[n]);
    }
    return text;
}

std::string curveTextTail(const std::string &text)
{
    size_t pos = 0;
    // Each pass skips blanks and then one token, so after twelve passes pos is at the blank that
    // follows the twelfth number. For "1 2 3 4 5 6 7 8 9 10 11 12 x" the tail is " x"; a text that
    // ends at the twelfth number gives an empty tail.
    for (int token = 0; token < CurveRow::Size; ++token) {
        pos = text.find_first_not_of(' ', pos);
        if (pos == std::string::npos)
            return std::string();
        pos = text.find(' ', pos);
        if (pos == std::string::npos)
            return std::string();
    }
    return text.substr(pos);
}
