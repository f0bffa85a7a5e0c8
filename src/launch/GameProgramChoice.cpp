/*
 * Stores, reads and asks for the game program chosen for a game folder, kept in QSettings under a
 * key derived from the folder's path. remember writes the program's absolute path. remembered
 * returns that path only while it still names an existing file. ask only shows the dialog, so the
 * caller has to pass its answer to remember.
 */
#include "launch/GameProgramChoice.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>

namespace {

// One key per folder however it is spelled: its real path, hashed, since
// a path's separators and drive colons have meanings in a settings key.
QString keyOf(const QString &gameFolder)
{
    const QString real = QFileInfo(gameFolder).canonicalFilePath();
    // A folder that does not exist has no canonical path, so its absolute path is hashed instead.
    // cleanPath folds '.', '..' and doubled separators either way.
    const QString folder = QDir::cleanPath(real.isEmpty() ? QDir(gameFolder).absolutePath() : real);
    return QStringLiteral("gamePrograms/")
        + QString::fromLatin1(QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha1).toHex());
}

QSettings settings()
{
    return QSettings(QStringLiteral("Halvane"), QStringLiteral("Halvane"));
}

} // namespace

namespace GameProgramChoice {

QString remembered(const QString &gameFolder)
{
    const QString program = settings().value(keyOf(gameFolder)).toString();
    return !program.isEmpty() && QFileInfo(program).isFile() ? program : QString();
}

void remember(const QString &gameFolder, const QString &program)
{
    settings().setValue(keyOf(gameFolder), QFileInfo(program).absoluteFilePath());
}

QString ask(QWidget *parent, const QString &gameFolder, const QString &likeliest)
{
    // With no likeliest name the dialog opens on the folder itself; otherwise it opens on that
    // file inside the folder.
    const QString start = likeliest.isEmpty() ? gameFolder : QDir(gameFolder).filePath(likeliest);
    return QFileDialog::getOpenFileName(parent, QCoreApplication::translate("GameProgramChoice", "Программа игры"), start,
                                        QCoreApplication::translate("GameProgramChoice", "Программы (*.exe)"));
}

} // namespace GameProgramChoice
