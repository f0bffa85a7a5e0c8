#include "core/IniEntries.h"

#include <unordered_set>

namespace {

bool isBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

std::string folded(std::string_view name)
{
    std::string out(IniEntries::trim(name));
    for (char &c : out)
        c = lowerAscii(c);
    return out;
}

} // namespace

std::string_view IniEntries::trim(std::string_view text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

bool IniEntries::sameName(std::string_view a, std::string_view b)
{
    a = trim(a);
    b = trim(b);
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    return true;
}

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
        const std::string_view text = trim(bytes.substr(pos, end - pos));
        pos = end + (end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n' ? 2 : 1);

        if (!text.empty() && text[0] == '[') {
            const size_t close = text.find(']');
            if (close == std::string_view::npos)
                continue;  // no header and, starting with "[", no entry either
            section = std::string(trim(text.substr(1, close - 1)));
            reading = sectionsSeen.insert(folded(section)).second;
            keysSeen.clear();
            continue;
        }
        if (!reading || text.empty() || text[0] == ';')
            continue;
        const size_t equals = text.find('=');
        if (equals == std::string_view::npos)
            continue;
        const std::string_view key = trim(text.substr(0, equals));
        if (key.empty() || !keysSeen.insert(folded(key)).second)
            continue;
        entries.push_back({section, std::string(key), std::string(trim(text.substr(equals + 1)))});
    }
    return entries;
}
