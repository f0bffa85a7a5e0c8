/*
 * Turns an INI file's bytes into the entries a read can reach, in one pass over its lines. Sets of
 * case-folded names track which sections, and which keys of the current section, were already
 * seen, so a repeated one adds nothing.
 */
#include "core/IniEntries.h"

#include "core/IniNames.h"

#include <unordered_set>

std::vector<IniEntry> IniEntries::list(std::string_view bytes)
{
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    std::vector<IniEntry> entries;
    std::unordered_set<std::string> sectionsSeen;
    std::unordered_set<std::string> keysSeen;
    bool reading = false;  // inside the first section of its name
    std::string section;
    size_t pos = 0;
    while (pos < bytes.size()) {
        // A line ends at LF, CR LF or a lone CR.
        size_t end = bytes.find_first_of("\r\n", pos);
        if (end == std::string_view::npos)
            end = bytes.size();
        const std::string_view text = IniNames::trim(bytes.substr(pos, end - pos));
        // Steps past the line end: two bytes for CR LF, else one; with no line end, pos passes
        // bytes.size() and the loop stops.
        pos = end + (end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n' ? 2 : 1);

        if (!text.empty() && text[0] == '[') {
            const size_t close = text.find(']');
            if (close == std::string_view::npos)
                continue;  // no header and, starting with "[", no entry either
            section = std::string(IniNames::trim(text.substr(1, close - 1)));
            // E.g. "[Video]" after "[video]" sets reading false, so its entries are skipped until
            // the next header.
            reading = sectionsSeen.insert(IniNames::folded(section)).second;
            keysSeen.clear();
            continue;
        }
        if (!reading || text.empty() || text[0] == ';')
            continue;
        const size_t equals = text.find('=');
        if (equals == std::string_view::npos)
            continue;
        const std::string_view key = IniNames::trim(text.substr(0, equals));
        // A line such as "=5" has an empty key and is no entry.
        if (key.empty() || !keysSeen.insert(IniNames::folded(key)).second)
            continue;
        entries.push_back({section, std::string(key), std::string(IniNames::trim(text.substr(equals + 1)))});
    }
    return entries;
}
