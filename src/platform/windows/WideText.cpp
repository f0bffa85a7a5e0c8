/*
 * Converts between the program's UTF-8 and Windows' UTF-16, and turns paths between '/' and the
 * system's separators.
 */
#include "WideText.h"

#include <windows.h>

namespace WideText {

std::wstring fromUtf8(const std::string &text)
{
    if (text.empty())
        return std::wstring();
    // The first call, with no buffer, returns the length needed; a failed call gives 0 and so an
    // empty result.
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(size_t(n > 0 ? n : 0), L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), n);
    return wide;
}

std::string toUtf8(const std::wstring &text)
{
    if (text.empty())
        return std::string();
    // Same two-call pattern as fromUtf8: the length first, then the conversion into a string of
    // that size.
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string narrow(size_t(n > 0 ? n : 0), '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), narrow.data(), n, nullptr, nullptr);
    return narrow;
}

std::wstring path(const std::string &utf8Path)
{
    std::wstring wide = fromUtf8(utf8Path);
    for (wchar_t &c : wide)
        if (c == L'/')
            c = L'\\';
    return wide;
}

std::string portablePath(const std::wstring &systemPath)
{
    std::wstring wide = systemPath;
    // \\?\C:\... (the long form GetFinalPathNameByHandle gives) is C:\...
    if (wide.compare(0, 8, L"\\\\?\\UNC\\") == 0)
        wide = L"\\\\" + wide.substr(8);
    else if (wide.compare(0, 4, L"\\\\?\\") == 0)
        wide = wide.substr(4);
    for (wchar_t &c : wide)
        if (c == L'\\')
            c = L'/';
    return toUtf8(wide);
}

} // namespace WideText
