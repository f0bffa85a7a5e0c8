#pragma once
#include <QObject>
#include <memory>

// A system-wide hot key: the key press is taken from every application and
// delivered to us as activated(). On X11 it is a passive grab on the root
// window (with the CapsLock/NumLock variants), so the focused application
// never sees the press. Without an X11 connection (Wayland, offscreen)
// registration fails and reports false. Free it before the application
// object: it gives its grabs back through the application's X connection.
class HotKey : public QObject {
    Q_OBJECT
public:
    explicit HotKey(QObject *parent = nullptr);
    ~HotKey() override;

    // Grabs the key (an X11 keysym, e.g. XK_Escape 0xff1b) with no modifiers.
    // False when there is no X11 connection or another client (another copy
    // of this program included) already holds the key.
    bool registerKey(int id, unsigned keysym);
    // Whether a system-wide key can be had at all: false without an X11
    // connection (a Wayland session with no X server, offscreen).
    static bool supported();
    // Gives the key back; nothing happens for an id that is not registered.
    void unregisterKey(int id);

signals:
    // Queued: emitted from the event loop, never from inside X event dispatch.
    void activated(int id);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
