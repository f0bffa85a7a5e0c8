#pragma once
#include "core/ConfSession.h"
#include "core/KeyEdits.h"
#include "joystick/JoystickPage.h"
#include "settings/SettingsModel.h"

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class ConfListing;
class ConfViewSwitch;
class QPushButton;
class PageControl;
class HotKey;
class WheelNeedsFocus;
class ChangeMarkers;
class WindowSearch;
class QFileSystemWatcher;
class HistoryDialog;
class WindowChanges;
struct SettingChange;

// The one window: nine pages, the save button and the status bar. It runs the
// load pass when it is created and the save pass on "Записать"; the file's
// life is its ConfSession's, the window shows and asks.
class MainWindow : public QWidget, private ConfSession::Questions {
    Q_OBJECT
public:
    // gameFolder ends with a path separator. The system's bytes: a folder
    // named in Windows-1251 works as well as any.
    explicit MainWindow(const std::string &gameFolder, QWidget *parent = nullptr);
    explicit MainWindow(const QString &gameFolder, QWidget *parent = nullptr);
    ~MainWindow() override;  // FormDestroy

    // The creation handler: the load pass, then the hot key and hint timing.
    void start(bool registerHotKey);

    void loadSettings();
    // `written`: the bytes a save just wrote, checked instead of reading the file.
    // False when the folder is not the game's: the program is to end.
    bool verifyGameFolder(std::shared_ptr<const std::string> written = nullptr);
    // The folder check ended the program: nothing more runs, main returns
    // Dialogs::endStatus() (a running event loop is told to end with it).
    bool ended() const { return ended_; }

    QString gameFolder() const { return gameFolder_; }
    QString activeUser() const;
    // Builds the joystick page's controls when they are not built yet.
    JoystickPage *joystickPage() const;
    PageControl *pageControl() const { return pageControl_; }
    // The lines of the page "Conf.ini"; the rows the last save changed or
    // added are its changedRows().
    const ConfListing *listing() const { return listing_; }
    QStringList statusTexts() const;
    // Ctrl+F and the marks of changed settings (Ctrl+M).
    WindowSearch *search() const { return search_; }
    ChangeMarkers *changeMarkers() const { return changeMarkers_; }
    // Edits of single keys (the key table, --set-key, --remove-key) that the
    // next save writes after the pages' rows; a load drops them.
    KeyEdits &keyEdits() { return keyEdits_; }
    // The switch of the page "Conf.ini" between its listing and its key table.
    ConfViewSwitch *confView() const { return confView_; }
    // The game folder's conf.ini as the folder check found it.
    std::string confPath() const;

    static QString caption();

    // What a save would do: the player's changes applied in memory to one
    // read of conf.ini as it is on disk now; nothing is written.
    using ComposedSave = ConfSession::Composed;
    ComposedSave composeSave();
    bool hasPendingChanges();
    // A key the player changed that another program changed too since the
    // load: both values.
    using Conflict = ConfSession::Conflict;
    const SettingsModel &settingsModel() const { return model_; }
    // The player chose what the control named so shows (the automation's
    // --set, which may set the value the control already shows).
    void chooseControl(const QString &name);
    // The status bar's note of the last save or of a Ctrl+S with nothing to save.
    QString statusNote() const;
    // What a save would change now, by a dry run that writes nothing: the
    // unified diff of conf.ini, and the changed settings in the window's
    // words, a line each under its page, for the close question's details
    // (both empty when it would change nothing). The
    // diff reports, as the save would, why a save could not be made.
    std::string pendingDiff();
    QString pendingChangesText();

    // Puts an earlier version in place of conf.ini the way a save does
    // (confirmation, the same checks and safe write), then loads it.
    void restoreVersion(const std::string &bytes, const QString &label);
    // The folder that keeps this game folder's earlier versions of conf.ini.
    std::string historyFolder() const;
    // Shows the earlier versions (the dialog is made on first use).
    void showHistory();
    // Drops the player's changes (asking first) and reads conf.ini again.
    void rereadFile();
    // The status bar's note that conf.ini changed on disk; empty when none.
    QString changedOnDiskNote() const;

public slots:
    void onSaveClicked();
    void onEscapeHotKey();
    void openForumLink();

    // A window larger than `available` (the screen's free area) becomes
    // resizable and its pages scroll; one that fits stays as it is.
    void fitInto(const QSize &available);
    bool fittedToScreen() const { return fitted_; }

protected:
    void keyPressEvent(QKeyEvent *event) override;  // FormKeyDown
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    // Brings the title's mark of unsaved changes up to date once the event
    // being handled is done.
    void scheduleModifiedCheck();

private:
    void placeFurniture();
    void endProgram();
    bool confirmSave();
    bool saveConfirmed();
    std::vector<SettingChange> changeRows(const ComposedSave &save) const;
    void showEscapeNote();
    void followModified();
    void makeRoomForNotes();
    QWidget *addPage(const char *name, const QString &tabCaption);
    void prepareControls(QWidget *root);
    void onPageBuilt(QWidget *page);
    QLabel *addStatusNote(const char *name, const QString &text, const QString &hint);
    void showStatusNote(const QString &text);
    void putVersionInPlace(const std::string &bytes);
    void followControls(QWidget *root);
    void addPicture(QWidget *page, const char *panelName, const char *imageName, const QRect &geometry,
                    const QString &resource);

    // Writes conf.ini from the window (or `replacement`); false when nothing
    // was written (cancelled, reloaded).
    bool writeConf(const std::string *replacement);
    // What the player is told when the file cannot be read or written.
    QString failureText(const ConfSession::Failure &failure) const;
    OnChanged changedBeforeRestore(bool deleted) override;
    OnConflict conflicts(const std::vector<Conflict> &conflicts) override;
    OnCutShort cutShort(const ConfSession::CutShort &cut) override;
    // What the save did with each key of the last conflict (for the status bar).
    QString conflictOutcome_;
    static QString writeRefusedText(const std::string &path, int error);
    void historyUnavailable() override;
    void checkFileOnDisk();
    void reloadFromDisk();
    void onFileChangedOnDisk();
    void followFileOnDisk();
    // What the save says when it cannot keep the version it replaces.
    QString historyUnavailableText() const;
    // A write in place that a kill cut short: offers the version before it.
    void offerInterruptedWrite();
    // Puts that version in place of a damaged conf.ini found at start, after a confirmation.
    bool restoreAtStart(const std::string &damaged, const std::string &version, const QString &when);

    std::string folder_;  // the game folder as the system's bytes
    QString gameFolder_;  // the same, as text to show
    bool fitted_ = false;  // resizable, its pages scroll: see fitInto
    bool askOnReturn_ = false;  // Escape came from another program: ask when the player is back
    QLabel *markersNote_ = nullptr;  // "Ctrl+M — изменённые", made when first needed
    // The dry run behind the confirmation the player is answering.
    std::unique_ptr<ComposedSave> preview_;
    QFileSystemWatcher *watcher_ = nullptr;
    QLabel *changedNote_ = nullptr;
    HistoryDialog *history_ = nullptr;
    std::string activeUser_;  // Windows-1251 bytes from all.ini
    std::string userFolder_;  // the active user's folder, as found by the check
    PageControl *pageControl_ = nullptr;
    ConfListing *listing_ = nullptr;
    QPushButton *saveButton_ = nullptr;
    QPushButton *startButton_ = nullptr;  // "Записать и запустить игру"
    QLabel *statusPanels_[2] = {nullptr, nullptr};
    QLabel *banner_ = nullptr;
    JoystickPage *joystick_ = nullptr;
    std::unique_ptr<HotKey> hotKey_;
    WindowSearch *search_ = nullptr;
    ChangeMarkers *changeMarkers_ = nullptr;
    WheelNeedsFocus *wheelGuard_ = nullptr;
    KeyEdits keyEdits_;
    ConfViewSwitch *confView_ = nullptr;
    QWidget *joystickSheet_ = nullptr;
    QWidget *networkSheet_ = nullptr;
    bool started_ = false;      // start() has run: pages built later get the load's values
    SettingsModel model_;
    ConfSession session_;  // conf.ini's life: read, compose, keep, replace
    std::unique_ptr<WindowChanges> changes_;
    QLabel *statusNote_ = nullptr;
    bool modifiedCheckDue_ = false;
    bool ended_ = false;
    bool followingFile_ = false;  // a change on disk is being shown
};
