#pragma once
#include <string>

// The game's files and the Russian texts are in the Windows-1251 code page.
// These two functions convert between it and UTF-8 without Qt, so the core
// can build messages from file bytes. Every byte decodes to some character
// (the one unassigned byte, 0x98, to U+0098), so decode then encode gives the
// bytes back; a character the code page lacks encodes as '?'.
namespace cp1251 {
std::string toUtf8(const std::string &bytes);
std::string fromUtf8(const std::string &utf8);
}
