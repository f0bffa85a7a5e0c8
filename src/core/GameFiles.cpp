/*
 * Looks up the game's files and the active user's folder by name, ignoring letter case, and checks
 * the opening line of conf.ini. find and findUserFolder try exact names first. Only then do they
 * list the folder, sorted, and take the first entry equal to the wanted name once both are lowered
 * in Windows-1251. findUserFolder also tries the name converted to UTF-8, and converts UTF-8
 * entries back to the code page before comparing, so a folder in either encoding is found.
 */
#include "core/GameFiles.h"

#include "core/TextLines.h"
#include "core/UserList.h"
#include "core/Cp1251.h"
#include "core/IntegerText.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <vector>

namespace GameFiles {
namespace {

// The names in a folder, without "." and "..", in byte order.
std::vector<std::string> sortedNames(const std::string &folder)
{
    std::vector<std::string> names;
    FileSystem::listFolder(folder, [&](const std::string &name, bool) {
        names.push_back(name);
        return true;
    });
    // Sorting makes the choice among names that differ only in case independent of the order the
    // file system lists them in.
    std::sort(names.begin(), names.end());
    return names;
}

// Lower case in Windows-1251: ASCII letters, А..Я and the other Cyrillic
// capitals of the code page (Ё, Ђ, Ѓ, ...).
std::string foldCase(std::string bytes)
{
    static const unsigned char kPairs[][2] = {
        {0x80, 0x90}, {0x81, 0x83}, {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8D, 0x9D}, {0x8E, 0x9E}, {0x8F, 0x9F},
        {0xA1, 0xA2}, {0xA3, 0xBC}, {0xA5, 0xB4}, {0xA8, 0xB8}, {0xAA, 0xBA}, {0xAF, 0xBF}, {0xB2, 0xB3},
        {0xBD, 0xBE}};
    for (char &ch : bytes) {
        const unsigned char c = static_cast<unsigned char>(ch);
        // ASCII capitals and the block 0xC0..0xDF each lie 0x20 below their lower case: 'A' (0x41)
        // becomes 'a' (0x61). The other capitals are looked up in kPairs.
        if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDF)) {
            ch = char(c + 0x20);
            continue;
        }
        for (const auto &pair : kPairs)
            if (c == pair[0])
                ch = char(pair[1]);
    }
    return bytes;
}

bool isValidUtf8(const std::string &s)
{
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the sequence length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3 and
        // 11110xxx is 4. A stray continuation byte or any other lead gives 0 and fails. Only this
        // structure is checked.
        const size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        if (len == 0 || i + len > s.size())
            return false;
        for (size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        i += len;
    }
    return true;
}

// A UTF-8 name whose every character the code page has.
bool inCodePage(const std::string &name)
{
    // The name counts only when converting it to the code page and back yields the same bytes, so
    // any character the conversion alters rules it out.
    return isValidUtf8(name) && cp1251::toUtf8(cp1251::fromUtf8(name)) == name;
}

} // namespace

std::string find(const std::string &folder, const std::string &name)
{
    // The exact name needs no listing.
    if (FileSystem::exists(folder + name))
        return folder + name;
    const std::vector<std::string> names = sortedNames(folder);
    const std::string wanted = foldCase(name);
    for (const std::string &entry : names)
        if (foldCase(entry) == wanted)
            return folder + entry;
    // Falling back to the requested name makes a missing file's error show that name.
    return folder + name;
}

std::string findUserFolder(const std::string &usersFolder, const std::string &userName)
{
    // Besides unsafe names, an empty one is refused, since it would give the Users folder itself.
    if (userName.empty() || isUnsafeUserName(userName))
        return std::string();
    for (const std::string &exact : {cp1251::toUtf8(userName), userName})
        if (FileSystem::exists(usersFolder + exact))
            return usersFolder + exact;
    const std::vector<std::string> names = sortedNames(usersFolder);
    // A name in UTF-8 is compared in the code page; any other name as raw bytes.
    const std::string wanted = foldCase(userName);
    for (const std::string &entry : names) {
        // The first test compares raw bytes. The second turns an entry in UTF-8 back into
        // code-page bytes, so a folder written by Wine in another letter case still matches.
        if (foldCase(entry) == wanted || (inCodePage(entry) && foldCase(cp1251::fromUtf8(entry)) == wanted))
            return usersFolder + entry;
    }
    return std::string();
}

bool hasGameHeader(std::string_view content)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (content.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        content.remove_prefix(kByteOrderMark.size());
    while (!content.empty()) {
        // A lone CR ends a line, as the game reads the file.
        const size_t end = content.find_first_of("\r\n");
        std::string_view line = content.substr(0, end);
        // A CR LF pair leaves an empty line between its two bytes, which the loop skips as blank.
        content = end == std::string_view::npos ? std::string_view() : content.substr(end + 1);
        // Bytes up to 32 are trimmed from both ends: the space and the control characters.
        while (!line.empty() && static_cast<unsigned char>(line.front()) <= 32)
            line.remove_prefix(1);
        while (!line.empty() && static_cast<unsigned char>(line.back()) <= 32)
            line.remove_suffix(1);
        if (line.empty() || line.front() == ';')
            continue;
        // Only the first line that is not blank and not a comment decides; nothing after it is
        // read.
        return line == "[il2]";
    }
    return false;
}

} // namespace GameFiles
