#pragma once
#include <string>
#include <string_view>

// Names in the game's INI files compare as the game compares them: ASCII
// letter case and the blanks (any byte up to the space) around a name do not
// count. Inline: the store calls these for every line it reads.
class IniNames {
public:
    static bool isBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

    static char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

    static std::string_view trim(std::string_view text)
    {
        size_t begin = 0;
        size_t end = text.size();
        while (begin < end && isBlank(text[begin]))
            ++begin;
        while (end > begin && isBlank(text[end - 1]))
            --end;
        return text.substr(begin, end - begin);
    }

    // Equal ignoring ASCII letter case (blanks count: trim first where they
    // must not).
    static bool equalFolded(std::string_view a, std::string_view b)
    {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (lowerAscii(a[i]) != lowerAscii(b[i]))
                return false;
        return true;
    }

    static bool same(std::string_view a, std::string_view b) { return equalFolded(trim(a), trim(b)); }

    // The name trimmed and in lower case: a key for maps of names.
    static std::string folded(std::string_view name)
    {
        std::string out(trim(name));
        for (char &c : out)
            c = lowerAscii(c);
        return out;
    }
};
