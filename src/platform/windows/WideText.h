#pragma once
#include <string>

// The program's paths and texts are UTF-8; Windows names files in UTF-16.
// Every call into the system converts at the call, so a player's folder
// named in Cyrillic works whatever the system's ANSI code page is.
namespace WideText {

std::wstring fromUtf8(const std::string &text);
std::string toUtf8(const std::wstring &text);
// A path for the system: UTF-16 with the system's own separators.
std::wstring path(const std::string &utf8Path);
// A path from the system, the program's way: UTF-8 with '/' between folders.
std::string portablePath(const std::wstring &systemPath);

} // namespace WideText
