/*
 * Gives the status-bar button that reopens the program on another game folder. A click asks the
 * chooser, closes the window, stores a new command line in a file-scope vector and quits the
 * application. An exit handler, registered once, then replaces the process with that command line
 * through execv. The command line is stored only after close() succeeds, so a refused close leaves
 * nothing to run at exit.
 */
#include "gamefolder/GameFolderSwitch.h"

#include "gamefolder/GameFolderChooser.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Empty unless a switch went through; restart() does nothing while it is empty, so an ordinary
// quit just ends.
std::vector<std::string> g_restart;  // the program and its arguments

// Runs at the very end, after the window and the application are gone.
void restart()
{
    if (g_restart.empty())
        return;
    // execv wants a null-terminated array of writable char pointers; these point into the strings
    // of g_restart, which still exist while the exit handler runs.
    std::vector<char *> argv;
    for (std::string &arg : g_restart)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    // Buffered stdio output is written first, because execv replaces the process and would drop
    // it.
    std::fflush(nullptr);
    ::execv(argv[0], argv.data());
    // Reached only when execv fails; the process then goes on ending as an ordinary exit would.
    std::perror("halvane: cannot start again");
}

} // namespace

GameFolderSwitch::GameFolderSwitch(QWidget *window, const QString &gameFolder)
    : QToolButton(window), window_(window), gameFolder_(gameFolder)
{
    setObjectName(QStringLiteral("GameFolderBtn"));
    setText(tr("Папка игры…"));
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setToolTip(tr("Папка игры: %1\nОткрыть другую папку игры")
                   .arg(QDir::toNativeSeparators(QDir::cleanPath(gameFolder))));
    connect(this, &QToolButton::clicked, this, &GameFolderSwitch::switchFolder);
}

void GameFolderSwitch::switchFolder()
{
    const QString folder = GameFolderChooser::choose(GameFolderChooser::Switching, gameFolder_, window_);
    // Nothing happens when the chooser is cancelled or the window's close is refused.
    if (folder.isEmpty() || !window_->close())
        return;
    g_restart = {QFile::encodeName(QApplication::applicationFilePath()).toStdString(), "--game-folder",
                 QFile::encodeName(folder).toStdString()};
    // A language chosen on the command line stays chosen.
    const QStringList args = QApplication::arguments();
    // Only the first --lang counts, and only when a value follows it; e.g. arguments {prog,
    // --lang, en} give index 1 and add "--lang en".
    const qsizetype lang = args.indexOf(QStringLiteral("--lang"));
    if (lang >= 0 && lang + 1 < args.size())
        g_restart.insert(g_restart.end(), {"--lang", args[lang + 1].toStdString()});
    // The function-local static registers restart only on the first switch, so it is never queued
    // twice in one run.
    static const bool registered = std::atexit(restart) == 0;
    (void)registered;
    QApplication::quit();
}
