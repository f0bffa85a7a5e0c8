#include "gamefolder/GameFolderStart.h"

#include "controller/Dialogs.h"
#include "gamefolder/GameFolderChooser.h"
#include "gamefolder/GameFolderSwitch.h"
#include "gamefolder/RecentGameFolders.h"
#include "core/GameFolderFinder.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QStatusBar>
#include <QTimer>

namespace {

bool holdsConfIni(const QString &folder)
{
    return GameFolderFinder::holdsConfIni(QFile::encodeName(folder).toStdString());
}

// The folder a start settled on, remembered once the window shows.
QString g_remembered;

// Waits for the window's first show, which comes only after the folder
// check has passed (a failed check ends the program before).
class FirstShow : public QObject {
public:
    FirstShow(QWidget *window, QStatusBar *status, const QString &gameFolder, const QString &remembered)
        : QObject(window), status_(status), gameFolder_(gameFolder), remembered_(remembered)
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched == parent()) {
            watched->removeEventFilter(this);
            status_->addPermanentWidget(new GameFolderSwitch(static_cast<QWidget *>(watched), gameFolder_));
            if (!remembered_.isEmpty()) {
                // Written a little later, off the start-up's path, or
                // at the end if that comes first.
                QTimer::singleShot(1500, this, &FirstShow::remember);
                connect(qApp, &QCoreApplication::aboutToQuit, this, &FirstShow::remember);
            }
        }
        return false;
    }

private:
    void remember()
    {
        if (remembered_.isEmpty())
            return;
        RecentGameFolders::remember(remembered_);
        remembered_.clear();
    }

    QStatusBar *status_;
    QString gameFolder_;
    QString remembered_;
};

} // namespace

std::string settleGameFolder(const std::string &folder, bool fromCommandLine, bool automation)
{
    if (automation)
        return folder;
    QString settled;
    QString remembered;
    if (fromCommandLine) {
        // A name no QString can carry (Windows-1251 bytes) is not remembered:
        // its decoded text would name another folder.
        remembered = QFile::decodeName(QByteArray::fromStdString(folder));
        if (QFile::encodeName(remembered).toStdString() != folder)
            remembered.clear();
    } else if (!GameFolderFinder::holdsConfIni(folder)) {
        const QString last = RecentGameFolders::lastPassed();
        if (!last.isEmpty() && holdsConfIni(last)) {
            settled = last;
            // Until the check passes: a folder that fails it now is not
            // opened directly next time, the chooser asks.
            RecentGameFolders::startingOnLast();
        } else {
            // An installed program (in a "bin" folder) was started from a
            // menu: nobody expects a game folder beside it.
            const bool installed = QDir(QFile::decodeName(QByteArray::fromStdString(folder))).dirName() == QLatin1String("bin");
            settled = GameFolderChooser::choose(installed ? GameFolderChooser::AtStartFromMenu
                                                          : GameFolderChooser::AtStart);
            if (settled.isEmpty())
                return std::string();
        }
        // No change of working folder (the program reaches every file by its
        // full path; a library loaded later must not be looked up there).
        settled = QDir(settled).absolutePath() + QLatin1Char('/');
        remembered = settled;
    }
    g_remembered = remembered;
    // The folder of the start itself keeps the system's bytes.
    return settled.isEmpty() ? folder : QFile::encodeName(settled).toStdString();
}

void offerGameFolderSwitch(QWidget *window, QStatusBar *status, const QString &gameFolder)
{
    window->installEventFilter(new FirstShow(window, status, gameFolder, g_remembered));
}
