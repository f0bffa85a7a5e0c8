#pragma once
#include "core/CurveRow.h"

#include <cstdint>
#include <string>

// The text form of a curve in conf.ini: twelve integers separated by blanks.

// Entry n (0..11) of a curve text. Only the blank separates numbers (a tab
// or a comma belongs to the number); whatever follows the twelfth number is
// ignored. A number that is missing reads as unset (-1). A number that is no
// integer raises AppError("'<token>' is not a valid integer value").
int32_t curveValue(const std::string &text, int n);

// Sets the twelve entries of the row from a curve text, entry by entry in
// order: a bad number raises with the entries before it already set.
void parseCurveText(const std::string &text, CurveRow &row);

// As parseCurveText, but a number that is no integer leaves its entry unset
// and the reading goes on. Returns whether the editor can show the text as it
// stands: at least eleven numbers, each an integer from 0 to `largest`.
bool readCurveText(const std::string &text, CurveRow &row, int32_t largest);

// Twelve decimal integers joined by single blanks, as the game writes them.
std::string formatCurveText(const CurveRow &row);

// What a curve text holds after its twelfth number (blanks included): the
// editor does not know its meaning, so a save writes it back as it was.
std::string curveTextTail(const std::string &text);
