#include "platform/WindowFinder.h"

#include <windows.h>

namespace {

struct Search {
    std::wstring title, changedTitle;
    HWND found = nullptr;
};

BOOL CALLBACK visit(HWND window, LPARAM data)
{
    auto *search = reinterpret_cast<Search *>(data);
    const int length = GetWindowTextLengthW(window);
    if (length != int(search->title.size()) && length != int(search->changedTitle.size()))
        return TRUE;
    std::wstring text(size_t(length) + 1, L'\0');
    text.resize(size_t(GetWindowTextW(window, text.data(), length + 1)));
    if (text == search->title || text == search->changedTitle) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

WId findTopLevelWindowTitled(const QString &title)
{
    // EnumWindows goes from the top of the stacking order down, as FindWindow
    // does; it also takes the title with the "*" of unsaved changes.
    Search search;
    search.title = title.toStdWString();
    search.changedTitle = search.title + L"*";
    EnumWindows(visit, reinterpret_cast<LPARAM>(&search));
    return WId(search.found);
}

void askWindowToClose(WId window)
{
    // The quit message ends that copy's message loop the way Escape ends
    // ours: its quit closes the window, asking about unsaved changes.
    PostMessageW(reinterpret_cast<HWND>(window), WM_QUIT, 0, 0);
}
