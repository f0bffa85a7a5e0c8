#include "platform/HotKey.h"

#include "XcbConnection.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <xcb/xcb_keysyms.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

namespace {
// CapsLock and NumLock are modifiers to the X server: a grab without them
// would miss every press made while one of them is on, and the focused
// application would get the key after all. So each key is grabbed four times.
const uint16_t kIgnoredModifiers = XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2;
const uint16_t kModifierVariants[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2, kIgnoredModifiers};
// The modifier bits of a key event's state (the rest are mouse buttons).
const uint16_t kModifierBits = 0xff;

std::vector<xcb_keycode_t> keycodesOf(xcb_connection_t *connection, unsigned keysym)
{
    std::vector<xcb_keycode_t> keycodes;
    xcb_key_symbols_t *symbols = xcb_key_symbols_alloc(connection);
    if (!symbols)
        return keycodes;
    if (xcb_keycode_t *found = xcb_key_symbols_get_keycode(symbols, keysym)) {
        for (xcb_keycode_t *k = found; *k != XCB_NO_SYMBOL; ++k)
            keycodes.push_back(*k);
        free(found);
    }
    xcb_key_symbols_free(symbols);
    return keycodes;
}
} // namespace

struct HotKey::Impl : QAbstractNativeEventFilter {
    HotKey *owner;
    xcb_connection_t *connection = nullptr;
    std::vector<xcb_window_t> roots;
    std::map<int, std::vector<xcb_keycode_t>> grabs; // id -> grabbed key codes
    bool filterInstalled = false;

    explicit Impl(HotKey *owner) : owner(owner) {}

    // The application's connection must still be open: a HotKey is freed
    // before the application object (the window that owns it is).
    ~Impl() override
    {
        if (!QCoreApplication::instance())
            return; // the connection is gone, and the server dropped its grabs with it
        while (!grabs.empty())
            ungrab(grabs.begin()->first);
        if (filterInstalled)
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    // Every variant of every key code on every root, or nothing: a grab that
    // another client holds fails with BadAccess, and then the ones already
    // made are given back so no half-registered key is left behind.
    bool grab(int id, const std::vector<xcb_keycode_t> &keycodes)
    {
        std::vector<xcb_void_cookie_t> cookies;
        for (xcb_window_t root : roots)
            for (xcb_keycode_t keycode : keycodes)
                for (uint16_t modifiers : kModifierVariants)
                    cookies.push_back(xcb_grab_key_checked(connection, 0, root, modifiers, keycode,
                                                           XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        bool ok = true;
        for (xcb_void_cookie_t cookie : cookies) {
            if (xcb_generic_error_t *error = xcb_request_check(connection, cookie)) {
                ok = false;
                free(error);
            }
        }
        grabs[id] = keycodes;
        if (!ok)
            ungrab(id);
        return ok;
    }

    void ungrab(int id)
    {
        auto it = grabs.find(id);
        if (it == grabs.end())
            return;
        for (xcb_window_t root : roots)
            for (xcb_keycode_t keycode : it->second)
                for (uint16_t modifiers : kModifierVariants)
                    xcb_ungrab_key(connection, keycode, root, modifiers);
        xcb_flush(connection);
        grabs.erase(it);
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        auto *event = static_cast<xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_KEY_PRESS)
            return false;
        auto *press = reinterpret_cast<xcb_key_press_event_t *>(event);
        if (std::find(roots.begin(), roots.end(), press->event) == roots.end())
            return false;
        if ((press->state & kModifierBits & ~kIgnoredModifiers) != 0)
            return false;
        for (const auto &[id, keycodes] : grabs) {
            if (std::find(keycodes.begin(), keycodes.end(), press->detail) == keycodes.end())
                continue;
            // Delivered from the event loop rather than from inside the X
            // event dispatch: the handler may close windows or end the program.
            // The call is dropped if the HotKey is gone by then.
            HotKey *target = owner;
            const int activatedId = id;
            QMetaObject::invokeMethod(owner, [target, activatedId] { emit target->activated(activatedId); },
                                      Qt::QueuedConnection);
            return true;
        }
        return false;
    }
};

HotKey::HotKey(QObject *parent) : QObject(parent), d(std::make_unique<Impl>(this)) {}

HotKey::~HotKey() = default;

bool HotKey::registerKey(int id, unsigned keysym)
{
    unregisterKey(id);
    if (!d->connection) {
        d->connection = XcbConnection::connection();
        if (!d->connection)
            return false;
        d->roots = XcbConnection::rootWindows(d->connection);
    }
    const std::vector<xcb_keycode_t> keycodes = keycodesOf(d->connection, keysym);
    if (keycodes.empty() || !d->grab(id, keycodes))
        return false;
    if (!d->filterInstalled) {
        QCoreApplication::instance()->installNativeEventFilter(d.get());
        d->filterInstalled = true;
    }
    return true;
}

bool HotKey::supported()
{
    return XcbConnection::connection() != nullptr;
}

void HotKey::unregisterKey(int id)
{
    if (d->connection)
        d->ungrab(id);
}
