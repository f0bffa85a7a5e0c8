#include "platform/HotKey.h"

#include <QMetaObject>
#include <windows.h>

#include <set>

namespace {

// The keys the program asks for, as X11 keysyms, and their virtual keys.
UINT virtualKeyOf(unsigned keysym)
{
    switch (keysym) {
    case 0xff1b:
        return VK_ESCAPE;
    default:
        return 0;
    }
}

constexpr wchar_t kWindowClass[] = L"HalvaneHotKeyWindow";

} // namespace

// RegisterHotKey delivers WM_HOTKEY to a window: a message-only window of
// our own, so the key reaches us whichever program has the focus and
// whatever Qt does with its own windows' messages.
struct HotKey::Impl {
    HotKey *owner;
    HWND window = nullptr;
    std::set<int> registered;

    explicit Impl(HotKey *owner) : owner(owner) {}

    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_HOTKEY) {
            auto *impl = reinterpret_cast<Impl *>(GetWindowLongPtrW(window, GWLP_USERDATA));
            if (impl) {
                const int id = int(wParam);
                QMetaObject::invokeMethod(impl->owner, [owner = impl->owner, id] { emit owner->activated(id); },
                                          Qt::QueuedConnection);
            }
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    bool ensureWindow()
    {
        if (window)
            return true;
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = windowProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kWindowClass;
        RegisterClassW(&windowClass);  // fails harmlessly when a second HotKey registered it already
        window = CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        if (window)
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        return window != nullptr;
    }
};

HotKey::HotKey(QObject *parent) : QObject(parent), d(std::make_unique<Impl>(this)) {}

HotKey::~HotKey()
{
    for (int id : d->registered)
        UnregisterHotKey(d->window, id);
    if (d->window)
        DestroyWindow(d->window);
}

bool HotKey::registerKey(int id, unsigned keysym)
{
    const UINT key = virtualKeyOf(keysym);
    if (!key || !d->ensureWindow())
        return false;
    // Fails when another program (another running copy included) holds the key.
    if (!RegisterHotKey(d->window, id, MOD_NOREPEAT, key))
        return false;
    d->registered.insert(id);
    return true;
}

bool HotKey::supported()
{
    return true;
}

void HotKey::unregisterKey(int id)
{
    if (d->registered.erase(id))
        UnregisterHotKey(d->window, id);
}
