/*
 * Checks the first meaningful line of bytes for the game's section header, line by line, without
 * copying.
 */
#include "settings/GameFileCheck.h"

bool isGameFile(std::string_view bytes)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        bytes.remove_prefix(kByteOrderMark.size());
    while (!bytes.empty()) {
        const size_t end = bytes.find_first_of("\r\n");
        std::string_view line = bytes.substr(0, end);
        // A CR and an LF each end a line, so CRLF leaves an empty line, which is skipped below.
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
        while (!line.empty() && static_cast<unsigned char>(line.front()) <= 32)
            line.remove_prefix(1);
        while (!line.empty() && static_cast<unsigned char>(line.back()) <= 32)
            line.remove_suffix(1);
        if (line.empty() || line.front() == ';')
            continue;
        return line == "[il2]";
    }
    return false;
}
