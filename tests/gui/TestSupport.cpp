/*
 * Copies a game folder into a fresh temporary folder, opens the main window on such a folder in
 * the order the options ask for, and reads a file's bytes back. The copies and the state folder
 * are held in statics, so they stay on disk until the process exits. Each copy points
 * XDG_STATE_HOME at that one shared state folder.
 */
#include "TestSupport.h"
#include "app/MainWindow.h"
#include "controller/PageControl.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

namespace TestSupport {

QString copyExampleGame()
{
    return copyGame(QString::fromLocal8Bit(qgetenv("HALVANE_EXAMPLES_DIR")) + "/game");
}

QString copyGame(const QString &from)
{
    // Saves keep earlier versions in the user's state folder: a private one.
    static QTemporaryDir state;
    qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());
    // Keeping each QTemporaryDir here is what keeps its folder alive: a local one would delete the
    // copy on return.
    static std::vector<std::unique_ptr<QTemporaryDir>> dirs;
    dirs.push_back(std::make_unique<QTemporaryDir>());
    const QString to = dirs.back()->path();
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = QDir(from).relativeFilePath(path);
        if (it.fileInfo().isDir())
            QDir(to).mkpath(rel);
        else
            QFile::copy(path, to + "/" + rel);
    }
    return to;
}

std::unique_ptr<MainWindow> openWindow(const QString &folder, const WindowOptions &options)
{
    QDir::setCurrent(folder);
    auto form = std::make_unique<MainWindow>(folder + "/");
    // With the default options (allPages true, pagesBeforeLoad false) this check is skipped and
    // the pages are built by the one after start().
    if (options.allPages && options.pagesBeforeLoad)
        form->pageControl()->buildAllPages();
    if (options.load)
        form->start(options.hotKey);
    if (options.allPages && !options.pagesBeforeLoad)
        form->pageControl()->buildAllPages();
    if (options.show) {
        form->show();
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("the window did not become active");
    }
    return form;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

} // namespace TestSupport
