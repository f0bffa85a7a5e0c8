#pragma once
#include <QString>
#include <QStringList>
#include <vector>

#include <functional>

class ConfController;
class ConfListing;
class JoystickPage;
class PageControl;
class QWidget;

// What the automation drives and reads: the window's controls and tabs, the
// listing and the status bar it shows, and the controller behind them.
struct AutomationTarget {
    QWidget *window = nullptr;
    PageControl *pages = nullptr;
    ConfController *controller = nullptr;
    const ConfListing *listing = nullptr;
    std::function<JoystickPage *()> joystick;  // builds the page's controls first
    std::function<QStringList()> statusTexts;
    QString title;
};

// Scripted use of the real window: `halvane [--game-folder DIR] [--lang en|ru] [ACTION...]`.
// Each action works through the widgets as a user would, so the same
// handlers run as in the window.
struct AutomationAction {
    enum Kind { Dump, Set, Click, Type, Key, Save, Diff, SetKey, RemoveKey, Setups, SetupSave, SetupApply, SetupExport,
                SetupImport, GameProgram, SaveAndStart, Undo, Redo };
    Kind kind;
    QString name;   // control name (Set, Click, Type, Key); SECTION/KEY (SetKey, RemoveKey); a setup's
                    // name (SetupSave, SetupApply, SetupExport); FILE (SetupImport)
    QString value;  // VALUE, TEXT or KEY; FILE (SetupExport); PATH (GameProgram)
};

struct CommandLine {
    QString gameFolder;                    // empty: the executable's folder
    int gameFolderArgument = 0;            // its index in the arguments: the system's bytes are argv's
    QString language;                      // "--lang": "en", "ru"; empty: the locale's
    std::vector<AutomationAction> actions; // empty: the window
    QString usageError;                    // non-empty: exit 64 with it
    bool help = false;                     // --help: print commandLineHelp(), exit 0
    bool version = false;                  // --version: print the name and version, exit 0
};

CommandLine parseCommandLine(const QStringList &args);

// The text of --help: the usage line, then every option and action, one line each.
QString commandLineHelp();

// Runs the actions on the loaded window; returns the exit status
// (0 nothing reported, 1 an error box would have shown, 64 usage error).
int runAutomation(const AutomationTarget &form, const std::vector<AutomationAction> &actions);

// The state of the window as one line of JSON.
QByteArray dumpState(const AutomationTarget &form);
