#include "automation/Automation.h"
#include "controller/Dialogs.h"
#include "look/FontPin.h"
#include "gamefolder/GameFolderStart.h"
#include "look/HintTiming.h"
#include "look/QtTranslation.h"
#include "look/StylePictures.h"
#include "app/MainWindow.h"
#include "controller/PageControl.h"
#include "look/Translation.h"
#include "platform/FileSystem.h"
#include "platform/PlatformChoice.h"
#include "platform/StandardStreams.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <cstdio>
#include <cstdlib>

namespace {

QStringList rawArguments(int argc, char **argv)
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    return args;
}

// The folder of the running executable, ending with a separator, as the
// system's bytes: a folder unpacked from a Windows archive may be named in
// Windows-1251, which no QString can carry.
std::string executableFolder()
{
    std::string path = FileSystem::executablePath();
    if (path.empty())
        path = QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
    return path.substr(0, path.rfind('/') + 1);
}

// The folder the command line names, absolute and clean, without a
// trailing separator.
std::string absoluteFolder(const std::string &given)
{
    std::error_code error;
    // '/' between folders on every system, as the rest of the program has it.
    std::string path =
        std::filesystem::absolute(std::filesystem::path(given), error).lexically_normal().generic_string();
    if (error)
        path = given;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

int main(int argc, char **argv)
{
    StandardStreams::attachParentConsole();
    const CommandLine cl = parseCommandLine(rawArguments(argc, argv));
    if (cl.help) {
        std::fputs(commandLineHelp().toUtf8().constData(), stdout);
        return 0;
    }
    if (cl.version) {
        std::printf("halvane %s\n", HALVANE_VERSION);
        return 0;
    }
    if (!cl.usageError.isEmpty()) {
        std::fprintf(stderr, "usage: %s\n", cl.usageError.toUtf8().constData());
        std::fprintf(stderr, "usage: halvane [--game-folder DIR] [--dump] [--set NAME=VALUE] [--click NAME] "
                             "[--type NAME=TEXT] [--key NAME=KEY] [--save] [--lang en|ru] ... "
                             "(halvane --help lists them)\n");
        return 64;
    }
    const bool automation = !cl.actions.empty();
    if (automation) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Standard error carries the boxes' texts, one line each: keep Qt's
        // own chatter out of it.
        if (qEnvironmentVariableIsEmpty("HALVANE_DEBUG"))
            qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &msg) {
                if (type == QtFatalMsg)
                    std::fprintf(stderr, "fatal: %s\n", msg.toUtf8().constData());
            });
    }

    if (!automation)
        PlatformChoice::applyToEnvironment();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Halvane"));
    // No display name of its own (it defaults to the name above): Qt would
    // append it to the window's title, and the Escape hot key finds the
    // window by its exact caption.
    installHintTiming(app);
    FontPin::install(app);
    preloadStylePictures();
    // The locale's language or "--lang" chooses; Qt's own texts
    // (standard buttons, file dialogs) follow.
    Language language = languageOfLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    if (!cl.language.isEmpty())
        languageNamed(cl.language.toStdString(), language);
    if (language == Language::Russian)
        installQtTranslation(app);
    else
        installTranslation(language);
    Dialogs::setAutomation(automation);

    // The game folder travels as the system's bytes; only what is shown is decoded.
    std::string gameFolder;
    if (!cl.gameFolder.isEmpty()) {
        const std::string dir = absoluteFolder(argv[cl.gameFolderArgument]);
        // Past the system's limit the folder check cannot open its files by their paths.
        if (dir.size() + std::strlen("/Users/all.ini") >= PATH_MAX) {
            std::fprintf(stderr, "usage: --game-folder %s: the path is longer than the system allows (%d bytes)\n",
                         cl.gameFolder.toUtf8().constData(), PATH_MAX);
            return 64;
        }
        if (!FileSystem::isFolder(dir)) {
            std::fprintf(stderr, "usage: --game-folder %s is no folder\n", cl.gameFolder.toUtf8().constData());
            return 64;
        }
        // The program does not change into the game folder: every file is
        // reached by its full path, and libraries it loads later (SDL2) are
        // looked up as a linked program's would be, never in a folder that
        // others may write (an empty entry of LD_LIBRARY_PATH, Windows'
        // search of the current folder).
        gameFolder = dir == "/" ? dir : dir + '/';
    } else {
        gameFolder = executableFolder();
    }
    gameFolder = settleGameFolder(gameFolder, !cl.gameFolder.isEmpty(), automation);
    if (gameFolder.empty())
        return Dialogs::endStatus();  // the chooser was cancelled

    MainWindow form(gameFolder);
    // A dump shows every control; other actions build the pages of the
    // controls they name, and a save or a diff alone builds none.
    const bool dumps = std::any_of(cl.actions.begin(), cl.actions.end(),
                                   [](const AutomationAction &a) { return a.kind == AutomationAction::Dump; });
    if (automation && dumps)
        form.pageControl()->buildAllPages();
    form.start(!automation);
    // The folder check ends the program when the folder is not the game's.
    if (form.ended())
        return Dialogs::endStatus();
    if (automation) {
        form.show();
        form.activateWindow();
        return runAutomation(form.automationTarget(), cl.actions);
    }
    offerGameFolderSwitch(&form, form.statusBar(), QFile::decodeName(QByteArray::fromStdString(gameFolder)));
    form.show();
    app.exec();
    return form.ended() ? Dialogs::endStatus() : 0;
}
