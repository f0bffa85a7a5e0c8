#include "platform/WindowFinder.h"

#include "XcbConnection.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

namespace {

template <typename T>
using XcbReply = std::unique_ptr<T, decltype(&free)>;

xcb_atom_t internAtom(xcb_connection_t *c, const char *name)
{
    XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr), free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

struct Atoms {
    xcb_atom_t netWmName, utf8String, wmProtocols, wmDeleteWindow;
};

XcbReply<xcb_get_property_reply_t> property(xcb_connection_t *c, xcb_window_t window, xcb_atom_t name)
{
    // 64 KiB of title is far more than any window has.
    return {xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 16384),
                                   nullptr),
            free};
}

// _NET_WM_NAME (UTF-8) when the window has it, else the ICCCM WM_NAME.
QString titleOf(xcb_connection_t *c, const Atoms &atoms, xcb_window_t window)
{
    for (xcb_atom_t name : {atoms.netWmName, xcb_atom_t(XCB_ATOM_WM_NAME)}) {
        auto reply = property(c, window, name);
        if (!reply || reply->type == XCB_ATOM_NONE || reply->format != 8)
            continue;
        const auto *text = static_cast<const char *>(xcb_get_property_value(reply.get()));
        const int length = xcb_get_property_value_length(reply.get());
        return reply->type == atoms.utf8String ? QString::fromUtf8(text, length) : QString::fromLatin1(text, length);
    }
    return QString();
}

std::vector<xcb_window_t> childrenTopmostFirst(xcb_connection_t *c, xcb_window_t window)
{
    XcbReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr), free);
    if (!tree)
        return {};
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    // The server lists children bottom to top in the stacking order.
    return std::vector<xcb_window_t>(std::make_reverse_iterator(children + xcb_query_tree_children_length(tree.get())),
                                     std::make_reverse_iterator(children));
}

// A window manager puts each client window into a frame of its own, so the
// titled window is a child of the root or one level further down. The
// frame's children are looked at first: a frame that copies its client's
// title must not be taken for the client.
// The title, then what the window names after it (" — …") and the mark of
// unsaved changes that a window titled "…[*]" shows while modified.
bool titled(const QString &shown, const QString &title)
{
    if (!shown.startsWith(title))
        return false;
    const QStringView rest = QStringView(shown).mid(title.size());
    return rest.isEmpty() || rest == u"*" || rest.startsWith(u" — ");
}

xcb_window_t findTitled(xcb_connection_t *c, const Atoms &atoms, const QString &title)
{
    for (xcb_window_t root : XcbConnection::rootWindows(c)) {
        for (xcb_window_t topLevel : childrenTopmostFirst(c, root)) {
            for (xcb_window_t client : childrenTopmostFirst(c, topLevel))
                if (titled(titleOf(c, atoms, client), title))
                    return client;
            if (titled(titleOf(c, atoms, topLevel), title))
                return topLevel;
        }
    }
    return XCB_WINDOW_NONE;
}

Atoms internAtoms(xcb_connection_t *c)
{
    return {internAtom(c, "_NET_WM_NAME"), internAtom(c, "UTF8_STRING"), internAtom(c, "WM_PROTOCOLS"),
            internAtom(c, "WM_DELETE_WINDOW")};
}

bool takesDeleteRequest(xcb_connection_t *c, const Atoms &atoms, xcb_window_t window)
{
    auto reply = property(c, window, atoms.wmProtocols);
    if (!reply || reply->type != XCB_ATOM_ATOM || reply->format != 32)
        return false;
    const auto *protocols = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    return std::find(protocols, protocols + count, atoms.wmDeleteWindow) != protocols + count;
}

void sendDeleteRequest(xcb_connection_t *c, const Atoms &atoms, xcb_window_t window)
{
    xcb_client_message_event_t event;
    memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atoms.wmProtocols;
    event.data.data32[0] = atoms.wmDeleteWindow;
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
}

} // namespace

WId findTopLevelWindowTitled(const QString &title)
{
    xcb_connection_t *c = XcbConnection::connection();
    // An empty title would match any untitled helper window.
    if (!c || title.isEmpty())
        return 0;
    return findTitled(c, internAtoms(c), title);
}

void askWindowToClose(WId window)
{
    xcb_connection_t *c = XcbConnection::connection();
    if (!c || !window)
        return;
    const Atoms atoms = internAtoms(c);
    const auto xWindow = xcb_window_t(window);
    if (takesDeleteRequest(c, atoms, xWindow))
        sendDeleteRequest(c, atoms, xWindow);
    else
        xcb_kill_client(c, xWindow);
    xcb_flush(c);
}
