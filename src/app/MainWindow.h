#pragma once
#include "app/SaveQuestions.h"
#include "automation/Automation.h"
#include "controller/ConfController.h"

#include <QString>
#include <QWidget>
#include <memory>
#include <string>

class QLabel;
class ConfListing;
class ConfViewSwitch;
class QPushButton;
class QStatusBar;
class WindowStatusBar;
class PageControl;
class PageNavigator;
class HotKey;
class WheelNeedsFocus;
class ChangeMarkers;
class ChangeStepButtons;
class WindowSearch;
class HistoryDialog;
class ControllerSetups;
class SetupsDialog;
class JoystickPage;

// The one window, a frame: nine pages, "Записать", the status bar and its
// notes, and the boxes it is asked to show. The file's life is its
// controller's; the window shows what the controller emits.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    // gameFolder ends with a path separator. The system's bytes: a folder
    // named in Windows-1251 works as well as any.
    explicit MainWindow(const std::string &gameFolder, QWidget *parent = nullptr);
    explicit MainWindow(const QString &gameFolder, QWidget *parent = nullptr);
    ~MainWindow() override;  // FormDestroy

    // The creation handler: the load, then the hot key.
    void start(bool registerHotKey);
    // The folder check ended the program: nothing more runs, main returns
    // Dialogs::endStatus() (a running event loop is told to end with it).
    bool ended() const { return controller_->ended(); }

    ConfController &controller() { return *controller_; }
    // Builds the joystick page's controls when they are not built yet.
    JoystickPage *joystickPage() const;
    PageControl *pageControl() const { return pageControl_; }
    QStatusBar *statusBar() const;
    // The lines of the page "Conf.ini"; the rows the last save changed or
    // added are its changedRows().
    const ConfListing *listing() const { return listing_; }
    QStringList statusTexts() const;
    // Ctrl+F and the marks of changed settings (Ctrl+M).
    WindowSearch *search() const { return search_; }
    ChangeMarkers *changeMarkers() const { return changeMarkers_; }
    // The switch of the page "Conf.ini" between its listing and its key table.
    ConfViewSwitch *confView() const { return confView_; }
    // What the automation drives.
    AutomationTarget automationTarget();

    static QString caption();

    // The status bar's note of the last save or of a Ctrl+S with nothing to save.
    QString statusNote() const;
    // The status bar's note that conf.ini changed on disk; empty when none.
    QString changedOnDiskNote() const;
    // Shows the earlier versions (the dialog is made on first use).
    void showHistory();
    // Shows the named setups (the dialog is made on first use).
    void showSetups();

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

private:
    void buildPages();
    void buildConfPage(QWidget *conf);
    void addActions();
    void followController();
    void placeFurniture();
    void followModified();
    void onModified(bool modified);
    QWidget *addPage(const char *name, const QString &tabCaption);
    void prepareControls(QWidget *root);
    void onPageBuilt(QWidget *page);
    void showStatusNote(const QString &text);
    void addPicture(QWidget *page, const char *panelName, const char *imageName, const QRect &geometry,
                    const QString &resource);

    bool fitted_ = false;  // resizable, its pages scroll: see fitInto
    bool askOnReturn_ = false;  // Escape came from another program: ask when the player is back
    HistoryDialog *history_ = nullptr;
    std::unique_ptr<ControllerSetups> setups_;
    SetupsDialog *setupsDialog_ = nullptr;
    PageControl *pageControl_ = nullptr;
    ConfListing *listing_ = nullptr;
    QPushButton *saveButton_ = nullptr;
    QPushButton *startButton_ = nullptr;  // "Записать и запустить игру"
    WindowStatusBar *statusBar_ = nullptr;
    QLabel *banner_ = nullptr;
    JoystickPage *joystick_ = nullptr;
    std::unique_ptr<HotKey> hotKey_;
    WindowSearch *search_ = nullptr;
    ChangeMarkers *changeMarkers_ = nullptr;
    ChangeStepButtons *stepButtons_ = nullptr;  // undo and redo
    WheelNeedsFocus *wheelGuard_ = nullptr;
    ConfViewSwitch *confView_ = nullptr;
    QWidget *joystickSheet_ = nullptr;
    QWidget *networkSheet_ = nullptr;
    QWidget *confSheet_ = nullptr;
    SaveQuestions questions_{this};
    ConfController *controller_ = nullptr;
    std::unique_ptr<PageNavigator> navigator_;
};
