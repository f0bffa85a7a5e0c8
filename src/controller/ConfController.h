#pragma once
#include "controller/SettingChange.h"
#include "core/ConfSession.h"
#include "core/KeyEdits.h"
#include "core/ListingLines.h"
#include "settings/SettingsModel.h"

#include <QObject>
#include <QString>
#include <memory>
#include <string>
#include <vector>

class ChangeSteps;
struct ChoiceSnapshot;
class JoystickPage;
class QFileSystemWatcher;
class SettingCatalogue;
class WindowChanges;

// The file's life behind the window: the load (the folder check, the user's
// axes, every setting into the model), the player's choices, the save with
// its questions, the restore of an earlier version, the reload, and
// following conf.ini on disk. The window shows what it emits and answers its
// questions; features (history, key table, search, automation) talk to it,
// never to the window.
class ConfController : public QObject, private ConfSession::Questions {
    Q_OBJECT
public:
    // What a save or a restore asks the player: the window's boxes.
    class Asker {
    public:
        using OnChanged = ConfSession::Questions::OnChanged;
        using OnConflict = ConfSession::Questions::OnConflict;
        using OnCutShort = ConfSession::Questions::OnCutShort;
        virtual ~Asker() = default;
        // A restore finds conf.ini changed (or deleted) by another program since the load.
        virtual OnChanged changedBeforeRestore(bool deleted) = 0;
        // Another program changed keys the player changed too.
        virtual OnConflict conflicts(const std::vector<ConfSession::Conflict> &conflicts) = 0;
        // The file looks cut short since the load.
        virtual OnCutShort cutShort(const ConfSession::CutShort &cut) = 0;
        // The confirmation of "Записать": the question, the settings the
        // save changes and the raw diff.
        virtual bool confirmSave(const QString &question, const std::vector<SettingChange> &rows,
                                 const QString &rawDiff) = 0;
    };

    // gameFolder ends with a path separator, the system's bytes. `controls`
    // holds every page's controls (the window); `joystick` keeps the axes
    // and curves; `asker` puts the questions.
    ConfController(const std::string &gameFolder, QWidget *controls, JoystickPage &joystick, Asker &asker,
                   QObject *parent = nullptr);
    ~ConfController() override;

    // The first load, then the offer of a version an interrupted write left.
    void start();
    bool started() const { return started_; }
    // Reads conf.ini, the active user and their axes, and every setting.
    void load();
    // `written`: the bytes a save just wrote, checked instead of reading the file.
    // False when the folder is not the game's: the program is to end.
    bool verifyGameFolder(std::shared_ptr<const std::string> written = nullptr);
    // The folder check ended the program: nothing more runs.
    bool ended() const { return ended_; }

    const std::string &folder() const { return folder_; }
    QString gameFolder() const { return gameFolder_; }
    QString activeUser() const;
    // The game folder's conf.ini as the folder check found it.
    std::string confPath() const { return session_.path(); }
    // The folder that keeps this game folder's earlier versions of conf.ini.
    std::string historyFolder() const { return session_.historyFolder(); }
    // conf.ini as the window shows it (the load's or the last save's bytes).
    std::string knownBytes() const;
    bool changedOnDisk() const { return session_.changedOnDisk(); }

    const SettingsModel &model() const { return model_; }
    // Edits of single keys (the key table, --set-key, --remove-key) that the
    // next save writes after the pages' rows; a load drops them.
    KeyEdits &keyEdits() { return keyEdits_; }
    // A key's value as the questions and notes quote it («1»; "нет" for none).
    static QString quoted(const std::optional<std::string> &value);
    // Every page's settings as the pages declare them, made on first use.
    static const SettingCatalogue &catalogue();

    // The controls of `root` (a page just built) report the player's edits.
    void followControls(QWidget *root);
    // A page was built after the start: its controls show the model's values.
    void bindBuilt();
    // The player chose what the control named so shows (also the value it
    // already shows).
    void chooseControl(const QString &name);
    // The change mark's revert of a control: its row goes back to the file's value.
    void revertControl(QWidget *control);
    // Whether a control's row is changed; an edit not taken yet is taken first.
    bool isControlChanged(const QWidget *control);

    // What a save would do: the player's changes applied in memory to one
    // read of conf.ini as it is on disk now; nothing is written.
    using ComposedSave = ConfSession::Composed;
    ComposedSave composeSave();
    bool hasPendingChanges();
    // What a save would change now, by a dry run that writes nothing: the
    // unified diff of conf.ini, and the changed settings in the window's
    // words, a line each under its page (both empty when nothing would
    // change). The diff reports, as the save would, why a save could not be made.
    std::string pendingDiff();
    QString pendingChangesText();

    // "Записать": confirm and write; false when nothing was written.
    bool save();
    // Writes the changes without asking (the close question's "save").
    bool write() { return writeConf(nullptr); }
    // The save before the game starts: asked as "Записать" asks, unless
    // there is nothing to save; false when the game is not to start.
    bool saveBeforeStart();
    // Nothing more runs and nothing is written: the program ends with
    // Dialogs::endStatus() (the folder check failed, or the game started).
    void endProgram();
    // Puts an earlier version in place of conf.ini the way a save does
    // (confirmation, the same checks and safe write), then loads it.
    void restoreVersion(const std::string &bytes, const QString &label);
    // Drops the player's changes (asking first) and reads conf.ini again.
    void rereadFile();

    // Named setups: the window's values of the pages' keys; a setup's
    // values taken as the player's changes, in one step.
    std::vector<SetupEntry> setupValues();
    void applySetupValues(const std::vector<SetupEntry> &values, const QString &setupName = QString());

    // Undo and redo of the player's changes, a step each (an edit not
    // checked yet becomes a step first). A load, a restore and a save
    // empty the steps. The names say what a step changed; empty: no step.
    void undo();
    void redo();
    QString undoName() const;
    QString redoName() const;
    // Whether steps are kept at all: each step holds the player's choices
    // as they were, so a run that never undoes (the automation without
    // --undo) keeps none and thousands of key edits cost no snapshot each.
    void keepSteps(bool on) { keepSteps_ = on; }

public slots:
    // Brings "anything to save?" up to date once the event being handled is done.
    void scheduleModifiedCheck();

signals:
    void loadStarted();
    // The bytes of conf.ini the window shows now (a load's, a save's, a restore's).
    void fileShown(std::shared_ptr<const std::string> bytes);
    // A load or reload is through: the controls show the file's values.
    void loaded();
    // A save wrote conf.ini; `before` is what it replaced.
    void saved(const ListingLines &before);
    // Whether conf.ini on disk is another than the one the window shows.
    void diskStateChanged(bool changedOnDisk);
    // Whether there is something to save now (after a load, a save, a reload).
    void modified(bool modified);
    // The same after the player's edit: what a save said before is old news.
    void changesChecked(bool modified);
    // The steps to undo and redo changed (their names or whether there are any).
    void stepsChanged();
    // An undo or redo put the choices back (the key edits among them).
    void choicesRestored();
    // A line for the status bar (empty: none).
    void note(const QString &text);
    // The folder is not the game's: the program ends.
    void programEnded();

private:
    bool writeConf(const std::string *replacement);
    bool confirmSave();
    std::vector<SettingChange> changeRows(const ComposedSave &save) const;
    QString failureText(const ConfSession::Failure &failure) const;
    QString historyUnavailableText() const;
    void checkFileOnDisk();
    void reloadFromDisk();
    void onFileChangedOnDisk();
    void followFileOnDisk();
    void offerInterruptedWrite();
    bool restoreAtStart(const std::string &damaged, const std::string &version, const QString &when);
    void putVersionInPlace(const std::string &bytes);
    ChoiceSnapshot takeSnapshot() const;
    ChoiceSnapshot loadedSnapshot() const;
    void restoreSnapshot(const ChoiceSnapshot &snapshot);
    // The check found the choices changed since the last one: a step.
    void recordStep();
    bool keepSteps_ = true;  // off: no step is kept (an automation run that never undoes)
    // A load (`loaded`: the status bar says so) or a save: the steps are
    // dropped, and the choices now are where the next step starts.
    void dropSteps(bool loaded);
    // `text` with the news that the steps were dropped, once.
    QString withStepsDropped(const QString &text);

    OnChanged changedBeforeRestore(bool deleted) override;
    OnConflict conflicts(const std::vector<ConfSession::Conflict> &conflicts) override;
    OnCutShort cutShort(const ConfSession::CutShort &cut) override;
    void historyUnavailable() override;

    std::string folder_;  // the game folder as the system's bytes
    QString gameFolder_;  // the same, as text to show
    QWidget *controls_;
    JoystickPage &joystick_;
    Asker &asker_;
    std::string activeUser_;  // Windows-1251 bytes from all.ini
    std::string userFolder_;  // the active user's folder, as found by the check
    KeyEdits keyEdits_;
    SettingsModel model_;
    ConfSession session_;  // conf.ini's life: read, compose, keep, replace
    std::unique_ptr<WindowChanges> changes_;
    // The dry run behind the confirmation the player is answering.
    std::unique_ptr<ComposedSave> preview_;
    QFileSystemWatcher *watcher_ = nullptr;
    // What the save did with each key of the last conflict (for the status bar).
    QString conflictOutcome_;
    bool started_ = false;  // start() has run: pages built later get the load's values
    bool ended_ = false;
    bool modifiedCheckDue_ = false;
    bool followingFile_ = false;  // a change on disk is being shown
    std::unique_ptr<ChangeSteps> steps_;     // made on the first change
    std::unique_ptr<ChoiceSnapshot> last_;   // the choices the last step left; none: as loaded
    QString nextStepName_;     // a step made in one go names itself (a setup, a revert)
    QString lastChosen_;       // the control the player chose last, for the merge of a drag
    bool restoring_ = false;   // an undo or redo puts choices back: no step of its own
    bool stepsDropped_ = false;  // the status bar is still to say so
};
