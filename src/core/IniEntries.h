#pragma once
#include <string>
#include <string_view>
#include <vector>

// One entry of an INI file as the game reads it.
struct IniEntry {
    std::string section;  // the section's name as its header spells it
    std::string key;      // blanks around it trimmed
    std::string value;    // blanks around it trimmed
};

// The entries of an INI file that a read can reach, in file order, under the
// same rules as IniDocument: of a section repeated, only the first is read
// (entries under a later header of the same name are never seen); of a key
// repeated in it, the first; lines before the first header belong to no
// section and are never read either.
class IniEntries {
public:
    static std::vector<IniEntry> list(std::string_view bytes);

};
