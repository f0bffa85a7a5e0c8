#pragma once
#include <QByteArray>
#include <QString>
#include <memory>

class MainWindow;

// Small helpers shared by the widget tests (built once, as a library).
namespace TestSupport {
// A fresh copy of examples/game in a temporary folder that lives until exit.
QString copyExampleGame();
// A fresh copy of the game folder FROM, the same way.
QString copyGame(const QString &from);

// How openWindow sets the window up. The default: loaded, every page built
// after the load (as the save or the search does, so that tests can find any
// control by name), shown and active.
struct WindowOptions {
    bool load = true;             // start(): the folder check and the load
    bool hotKey = false;          // start(true): the Escape hot key too
    bool allPages = true;         // every page built
    bool pagesBeforeLoad = false; // ... before the load rather than after it
    bool show = true;             // shown and active

    WindowOptions &notLoaded() { load = false; return *this; }
    WindowOptions &withHotKey() { hotKey = true; return *this; }
    // Pages behind the tabs are built when first shown, as for a player.
    WindowOptions &pagesWhenShown() { allPages = false; return *this; }
    WindowOptions &allPagesBeforeLoad() { allPages = pagesBeforeLoad = true; return *this; }
    WindowOptions &hidden() { show = false; return *this; }
};

// The window on the game folder FOLDER, which becomes the working folder.
std::unique_ptr<MainWindow> openWindow(const QString &folder, const WindowOptions &options = WindowOptions());
// A file's bytes; empty when it cannot be read.
QByteArray readFile(const QString &path);
}
