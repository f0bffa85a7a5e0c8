#pragma once
#include <QByteArray>
#include <QString>
#include <memory>

class MainWindow;

// Small helpers shared by the widget tests.
namespace TestSupport {
// A fresh copy of examples/game in a temporary folder that lives until exit.
QString copyExampleGame();
// A fresh copy of the game folder FROM, the same way.
QString copyGame(const QString &from);
// The window on a fresh copy of examples/game (the working folder too),
// loaded, shown and active. allPages: every page is built after the load (as
// the save or the search does), so that tests can find any control by name.
std::unique_ptr<MainWindow> openExampleWindow(bool allPages = true);
// A file's bytes; empty when it cannot be read.
QByteArray readFile(const QString &path);
}
