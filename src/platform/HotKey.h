#pragma once
#include <QObject>
#include <memory>

// A system-wide hot key: the key press is taken from every application and
// delivered to us as activated(). On X11 it is a passive grab on the root
// window (with the CapsLock/NumLock variants). Without an X11 connection
// (Wayland, offscreen) registration fails and reports false.
class HotKey : public QObject {
    Q_OBJECT
public:
    explicit HotKey(QObject *parent = nullptr);
    ~HotKey() override;

    // Grabs the key (an X11 keysym, e.g. XK_Escape 0xff1b) with no modifiers.
    bool registerKey(int id, unsigned keysym);
    void unregisterKey(int id);

signals:
    void activated(int id);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
