#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace TestSupport {

QString copyExampleGame()
{
    // Saves keep earlier versions in the user's state folder: a private one.
    static QTemporaryDir state;
    qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());
    static std::vector<std::unique_ptr<QTemporaryDir>> dirs;
    dirs.push_back(std::make_unique<QTemporaryDir>());
    const QString to = dirs.back()->path();
    const QString from = QString::fromLocal8Bit(qgetenv("HALVANE_EXAMPLES_DIR")) + "/game";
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

} // namespace TestSupport
