#include "platform/WindowFinder.h"

#include <windows.h>

#include <string>

namespace {

struct Search {
    std::wstring title;
    HWND found = nullptr;
};

// The title, then what the window names after it (" — …") and the mark of
// unsaved changes.
bool titled(const std::wstring &shown, const std::wstring &title)
{
    if (shown.size() < title.size() || shown.compare(0, title.size(), title) != 0)
        return false;
    const std::wstring rest = shown.substr(title.size());
    return rest.empty() || rest == L"*" || rest.rfind(L" \u2014 ", 0) == 0;
}

BOOL CALLBACK visit(HWND window, LPARAM data)
{
    auto *search = reinterpret_cast<Search *>(data);
    const int length = GetWindowTextLengthW(window);
    if (length < int(search->title.size()))
        return TRUE;
    std::wstring text(size_t(length) + 1, L'\0');
    text.resize(size_t(GetWindowTextW(window, text.data(), length + 1)));
    if (titled(text, search->title)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

WId findTopLevelWindowTitled(const QString &title)
{
    // EnumWindows goes from the top of the stacking order down, as FindWindow
    // does; it also takes the title with the open folder and the "*" of
    // unsaved changes after it.
    // An empty title would begin every window's.
    if (title.isEmpty())
        return 0;
    Search search;
    search.title = title.toStdWString();
    EnumWindows(visit, reinterpret_cast<LPARAM>(&search));
    return WId(search.found);
}

void askWindowToClose(WId window)
{
    // The quit message ends that copy's message loop the way Escape ends
    // ours: its quit closes the window, asking about unsaved changes.
    PostMessageW(reinterpret_cast<HWND>(window), WM_QUIT, 0, 0);
}
