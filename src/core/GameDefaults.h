#pragma once
#include <string>

// What the game uses for a key conf.ini lacks, where that is known: the
// window shows it for such a key instead of the page's own default. Returns
// nullptr where the game's value is not known (the letter case of section
// and key is ignored, as the game ignores it).
const char *gameDefaultOf(const std::string &section, const std::string &key);
