#pragma once
#include <cstdint>
#include <string>

// The game's number texts, read the way the Windows tools that wrote them do.
//
// tryParseInteger: optional leading spaces, optional "+" or "-", then decimal
// digits (within the 32-bit signed range) or a hexadecimal prefix ("$", "x",
// "X", "0x", "0X") and one to eight hex digits (the 32-bit pattern, so
// "$FFFFFFFF" is -1); nothing after the digits. "0x"/"0X" at the start of a
// text longer than two characters is taken as "$".
bool tryParseInteger(const std::string &text, int32_t &out);

// The same conversion, raising AppError("'<text>' is not a valid integer
// value") when the text is no integer (text decoded from Windows-1251).
int32_t strToInt(const std::string &text);

// Removes leading and trailing characters with codes of 32 or less.
std::string trimText(const std::string &text);
