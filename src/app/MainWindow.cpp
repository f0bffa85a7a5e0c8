#include "app/MainWindow.h"

#include "app/ChangeMarkers.h"
#include "app/ChangeStepButtons.h"
#include "app/WindowStatusBar.h"
#include "confview/ConfKeysModel.h"
#include "confview/ConfKeysView.h"
#include "confview/ConfListing.h"
#include "confview/ConfViewSwitch.h"
#include "controller/Dialogs.h"
#include "controller/PageControl.h"
#include "controller/PageNavigator.h"
#include "controller/PageRegistry.h"
#include "controls/NumberEdit.h"
#include "controls/WheelNeedsFocus.h"
#include "gamefolder/GameFolderStart.h"
#include "history/HistoryDialog.h"
#include "joystick/JoystickPage.h"
#include "launch/SaveAndStart.h"
#include "look/PictureBox.h"
#include "pages/Pages.h"
#include "platform/HotKey.h"
#include "platform/WindowFinder.h"
#include "search/WindowSearch.h"
#include "setups/ControllerSetups.h"
#include "setups/SetupsDialog.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

const char kForumUrl[] = "http://forum.skywings.example/";

} // namespace

QString MainWindow::caption()
{
    return tr("Halvane — настройка конфигурации авиасимулятора  forum.skywings.example  [Halvane]");
}

MainWindow::MainWindow(const QString &gameFolder, QWidget *parent)
    : MainWindow(QFile::encodeName(gameFolder).toStdString(), parent)
{
}

MainWindow::MainWindow(const std::string &gameFolder, QWidget *parent) : QWidget(parent)
{
    Q_INIT_RESOURCE(pictures);
    setObjectName(QStringLiteral("Form1"));
    // The title names the open game folder after the fixed caption (the
    // Escape key's search for another copy goes by the caption); its mark
    // shows while there are changes a save would write.
    const QString folderName =
        QFileInfo(QDir::cleanPath(QFile::decodeName(QByteArray::fromStdString(gameFolder)))).fileName();
    setWindowTitle(caption() + (folderName.isEmpty() ? QString() : QStringLiteral(" — ") + folderName)
                   + QStringLiteral("[*]"));
    // Fixed frame without a maximize command.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(602, 587);
    setWindowIcon(QIcon(PictureBox::read(QStringLiteral(":/pictures/icon.png"))));

    pageControl_ = new PageControl(this);
    pageControl_->setObjectName(QStringLiteral("PageControl1"));
    pageControl_->setGeometry(0, 0, 601, 537);
    buildPages();
    // The page's model (assignments, curves) is there from the start: the
    // load fills it whether or not the controls exist.
    controller_ = new ConfController(gameFolder, this, *joystick_, questions_, this);
    navigator_ = std::make_unique<PageNavigator>(pageControl_, ConfController::catalogue(), joystick_);
    buildConfPage(confSheet_);

    saveButton_ = new QPushButton(tr("Записать"), this);
    saveButton_->setObjectName(QStringLiteral("SAVEBtn"));
    saveButton_->setGeometry(0, 540, 601, 25);
    saveButton_->setIcon(QIcon(PictureBox::read(QStringLiteral(":/pictures/save.png"))));
    connect(saveButton_, &QPushButton::clicked, this, &MainWindow::onSaveClicked);
    startButton_ = SaveAndStart::makeButton(this, gameFolder,
                                            {[this] { return controller_->saveBeforeStart(); },
                                             [this](bool hold) {
                                                 if (hotKey_ && hold)
                                                     hotKey_->registerKey(27, 0xff1b /* Escape */);
                                                 else if (hotKey_)
                                                     hotKey_->unregisterKey(27);
                                             },
                                             [this] { controller_->endProgram(); }});
    stepButtons_ = new ChangeStepButtons(this, *controller_);
    SaveAndStart::placeRow(saveButton_, startButton_, stepButtons_->placeInRow(QRect(0, 540, 601, 25)));
    // Ctrl+S presses "Записать", confirmation and all.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this), &QShortcut::activated, saveButton_,
            &QPushButton::click);
    prepareControls(this);
    statusBar_ = new WindowStatusBar(this);
    addActions();
    followController();

    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        fitInto(screen->availableGeometry().size());
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    }
}

// The tabs in the registry's order. The first page shows at start: it is
// built at once; the others when first shown (or when the automation needs
// every control), the controller's model holding the load's values for them.
void MainWindow::buildPages()
{
    const std::vector<PageEntry> &pages = PageRegistry::pages();
    std::vector<QWidget *> sheets;
    for (size_t i = 0; i < pages.size(); ++i)
        sheets.push_back(addPage(pages[i].sheet, PageRegistry::caption(int(i))));
    const auto sheet = [&](const char *name) {
        for (size_t i = 0; i < pages.size(); ++i)
            if (qstrcmp(pages[i].sheet, name) == 0)
                return sheets[i];
        qFatal("no page %s", name);
        return static_cast<QWidget *>(nullptr);
    };
    pageControl_->setTabHighlighted(1, true);

    // Its picture, the forum banner, is a link.
    QWidget *video = sheets.front();
    const PagePicture &banner = pages.front().picture;
    addPicture(video, banner.panel, banner.image, banner.geometry, QString::fromLatin1(banner.resource));
    banner_ = findChild<QLabel *>(QLatin1String(banner.image));
    banner_->setToolTip(tr("Заходите на авиафорум forum.skywings.example!"));
    banner_->installEventFilter(this);

    pages.front().build(video);
    // The banner takes the focus last on its page and opens on Enter or
    // Space as on a click.
    banner_->setFocusPolicy(Qt::TabFocus);
    banner_->setAccessibleName(banner_->toolTip());
    QWidget::setTabOrder(video->findChild<QWidget *>(QStringLiteral("Use3Renders")), banner_);

    const auto later = [this](QWidget *page, std::function<void()> build) {
        pageControl_->setPageBuilder(pageControl_->indexOf(page), std::move(build));
    };
    for (size_t i = 1; i < pages.size(); ++i) {
        const PageEntry &entry = pages[i];
        QWidget *page = sheets[i];
        if (!entry.build)
            continue;
        later(page, [this, page, &entry] {
            if (entry.picture.panel)
                addPicture(page, entry.picture.panel, entry.picture.image, entry.picture.geometry,
                           QString::fromLatin1(entry.picture.resource));
            entry.build(page);
        });
    }
    joystickSheet_ = sheet("TabSheet9");
    networkSheet_ = sheet("TabSheet8");
    confSheet_ = sheet("TabSheet7");
    joystick_ = new JoystickPage(joystickSheet_);
    auto *joystickLayout = new QVBoxLayout(joystickSheet_);
    joystickLayout->setContentsMargins(0, 0, 0, 0);
    joystickLayout->addWidget(joystick_);
    later(joystickSheet_, [this] { joystick_->buildControls(); });
    connect(pageControl_, &PageControl::pageBuilt, this, &MainWindow::onPageBuilt);
    pageControl_->setCurrentWidget(video);
}

// The page "Conf.ini": the listing of the file, its key table and the history.
void MainWindow::buildConfPage(QWidget *conf)
{
    listing_ = new ConfListing(this);
    auto *listBox = new QListView(conf);
    listBox->setObjectName(QStringLiteral("ListBox1"));
    listBox->setModel(listing_);
    listBox->setGeometry(8, 8, 575, 473);
    listBox->setUniformItemSizes(true);
    listBox->setSelectionMode(QAbstractItemView::SingleSelection);
    QFont listFont(QStringLiteral("DejaVu Sans"));
    listFont.setPixelSize(9);
    listFont.setBold(true);
    listBox->setFont(listFont);
    // The earlier versions of the file: its context menu, made when asked for.
    listBox->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(listBox, &QWidget::customContextMenuRequested, this, [this, listBox](const QPoint &at) {
        QMenu menu(listBox);
        menu.addAction(tr("Предыдущие версии…"), this, &MainWindow::showHistory);
        menu.exec(listBox->viewport()->mapToGlobal(at));
    });
    // The table shows the bytes the listing shows: no read of its own.
    confView_ = new ConfViewSwitch(conf, listBox, pageControl_, controller_->keyEdits(),
                                   ConfController::catalogue(), [this] { return controller_->knownBytes(); });
    connect(confView_->historyButton(), &QToolButton::clicked, this, &MainWindow::showHistory);
    connect(confView_, &ConfViewSwitch::ownerActivated, this,
            [this](const QString &owner, const QString &key) { navigator_->revealOwner(owner, key); });
    search_ = new WindowSearch(this, pageControl_, *navigator_, ConfController::catalogue(), listBox, listing_,
                               confView_);
}

// The window's context menu, wherever a control has no menu of its own, and
// the keys that walk the pages.
void MainWindow::addActions()
{
    // Ctrl+Tab and Ctrl+PageDown walk the pages from the keyboard.
    const auto nextPage = [this](int step) {
        pageControl_->setCurrentIndex((pageControl_->currentIndex() + step + pageControl_->count())
                                      % pageControl_->count());
    };
    for (const QKeySequence &keys : {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [nextPage] { nextPage(1); });
    for (const QKeySequence &keys :
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), QKeySequence(Qt::CTRL | Qt::Key_PageUp)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [nextPage] { nextPage(-1); });

    const SettingsModel &model = controller_->model();
    changeMarkers_ = new ChangeMarkers(
        this, [this](const QWidget *w) { return !joystick_->isCurveEditorControl(w); },
        [&model](const QWidget *w) { return model.isControlUnset(w->objectName()); });
    changeMarkers_->setModelHooks({[&model](const QWidget *w) { return model.isControlOfRow(w->objectName()); },
                                   [this](const QWidget *w) { return controller_->isControlChanged(w); },
                                   [this](QWidget *w) { controller_->revertControl(w); },
                                   [this](QWidget *w) { controller_->chooseControl(w->objectName()); }});
    addAction(stepButtons_->undoAction());
    addAction(stepButtons_->redoAction());
    addAction(search_->action());
    addAction(changeMarkers_->toggleAction());
    connect(changeMarkers_->toggleAction(), &QAction::toggled, this, &MainWindow::followModified);
    auto *history = new QAction(tr("Предыдущие версии…"), this);
    history->setObjectName(QStringLiteral("HistoryAction"));
    connect(history, &QAction::triggered, this, &MainWindow::showHistory);
    addAction(history);
    auto *setups = new QAction(tr("Наборы настроек…"), this);
    setups->setObjectName(QStringLiteral("SetupsAction"));
    connect(setups, &QAction::triggered, this, &MainWindow::showSetups);
    addAction(setups);
    auto *reread = new QAction(tr("Перечитать"), this);
    reread->setObjectName(QStringLiteral("RereadAction"));
    reread->setShortcut(QKeySequence(Qt::Key_F5));
    reread->setShortcutContext(Qt::WindowShortcut);
    connect(reread, &QAction::triggered, controller_, &ConfController::rereadFile);
    addAction(reread);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

// What the controller tells, shown.
void MainWindow::followController()
{
    connect(controller_, &ConfController::loadStarted, listing_, &ConfListing::clear);
    connect(controller_, &ConfController::fileShown, this, [this](std::shared_ptr<const std::string> bytes) {
        confView_->fileRead(*bytes);
        listing_->setLines(ListingLines(std::move(bytes)));
    });
    connect(controller_, &ConfController::loaded, this, [this] { changeMarkers_->takeLoadedState(); });
    connect(controller_, &ConfController::saved, this, [this](const ListingLines &before) {
        // Shows at a glance what the save wrote.
        listing_->markChangedSince(before);
        confView_->markChanges();
        changeMarkers_->takeLoadedState();
    });
    connect(controller_, &ConfController::diskStateChanged, statusBar_, &WindowStatusBar::showChangedOnDisk);
    connect(controller_, &ConfController::modified, this, &QWidget::setWindowModified);
    connect(controller_, &ConfController::changesChecked, this, &MainWindow::onModified);
    connect(controller_, &ConfController::note, this, &MainWindow::showStatusNote);
    // The key table lists the pending key edits an undo or redo put back.
    connect(controller_, &ConfController::choicesRestored, this, [this] {
        if (ConfKeysView *keys = confView_->keysView())
            keys->model()->editsChanged();
    });
    connect(controller_, &ConfController::programEnded, this, &QWidget::hide);
}

void MainWindow::onModified(bool modified)
{
    changeMarkers_->refreshAll();
    // What the last save said is old news once there is a new change.
    if (modified && statusBar_->noteShown())
        showStatusNote(QString());
    setWindowModified(modified);
}

MainWindow::~MainWindow()
{
    if (hotKey_)
        hotKey_->unregisterKey(27);
}

AutomationTarget MainWindow::automationTarget()
{
    AutomationTarget target;
    target.window = this;
    target.pages = pageControl_;
    target.controller = controller_;
    target.listing = listing_;
    target.joystick = [this] { return joystickPage(); };
    target.statusTexts = [this] { return statusTexts(); };
    target.title = caption();
    return target;
}

// What every page's controls get, whenever the page is built.
void MainWindow::prepareControls(QWidget *root)
{
    // A number box whose text is no number says so in an error box.
    for (NumberEdit *box : root->findChildren<NumberEdit *>())
        connect(box, &NumberEdit::commitFailed, this, [](const QString &message) { Dialogs::error(message); });
    // A focused button takes Enter as well as Space.
    for (QPushButton *button : root->findChildren<QPushButton *>())
        button->setAutoDefault(true);
    // The wheel scrolls the page unless a slider or a list has the focus.
    if (!wheelGuard_)
        wheelGuard_ = new WheelNeedsFocus(this);
    wheelGuard_->guard(root);
    controller_->followControls(root);
}

void MainWindow::onPageBuilt(QWidget *page)
{
    prepareControls(page);
    const auto built = [this](const QWidget *sheet) { return pageControl_->isPageBuilt(pageControl_->indexOf(sheet)); };
    if ((page == joystickSheet_ || page == networkSheet_) && built(joystickSheet_) && built(networkSheet_))
        wireCrossPageHandlers(this, joystick_, [joystick = joystick_] { joystick->deadZoneCommitted(); });
    if (!controller_->started())
        return;  // the start takes the controls as they are
    // As a load would have found them: the form's defaults, then what the
    // load read.
    changeMarkers_->trackControls(page);
    controller_->bindBuilt();
    if (page == joystickSheet_)
        joystick_->showLoaded();
    changeMarkers_->takeLoadedState(page);
}

void MainWindow::start(bool registerHotKey)
{
    statusBar_->showPanels();
    changeMarkers_->takeFormDefaults();
    controller_->start();
    if (ended() || !registerHotKey)
        return;
    hotKey_ = std::make_unique<HotKey>();
    connect(hotKey_.get(), &HotKey::activated, this, &MainWindow::onEscapeHotKey);
    hotKey_->registerKey(27, 0xff1b /* Escape */);
    if (!HotKey::supported())
        statusBar_->showEscapeNote();
}

void MainWindow::onSaveClicked()
{
    controller_->save();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The title bar's close and Alt+F4 ask before unsaved changes are lost;
    // the Escape hot key ends the program at once, as it always did.
    if (!Dialogs::automation()) {
        const QString changes = controller_->pendingChangesText();
        if (!changes.isEmpty()) {
            switch (Dialogs::askUnsaved(tr("Настройки изменены. Записать изменения в \"Conf.ini\"?"), changes)) {
            case Dialogs::UnsavedAnswer::Cancel:
                event->ignore();
                return;
            case Dialogs::UnsavedAnswer::Save:
                try {
                    if (!controller_->write()) {
                        event->ignore();
                        return;
                    }
                } catch (const std::exception &e) {
                    Dialogs::error(QString::fromUtf8(e.what()));
                    event->ignore();
                    return;
                }
                break;
            case Dialogs::UnsavedAnswer::Discard:
                break;
            }
        }
    }
    QWidget::closeEvent(event);
}

void MainWindow::showHistory()
{
    if (!history_) {
        history_ = new HistoryDialog(*controller_, this);
        connect(history_, &HistoryDialog::restoreRequested, controller_, &ConfController::restoreVersion);
    }
    history_->refresh();
    history_->show();
    history_->raise();
}

void MainWindow::showSetups()
{
    if (!setupsDialog_) {
        setups_ = std::make_unique<ControllerSetups>(*controller_);
        setupsDialog_ = new SetupsDialog(*setups_, this);
    }
    setupsDialog_->refresh();
    setupsDialog_->show();
    setupsDialog_->raise();
}

void MainWindow::fitInto(const QSize &available)
{
    // Room for the window manager's frame, which is not known before the
    // window is shown (the offscreen platform of the automation has none).
    const bool framed = QGuiApplication::platformName() != QLatin1String("offscreen");
    const QSize frame = framed ? QSize(8, 40) : QSize(0, 0);
    const QSize room = available - frame;
    if (width() <= room.width() && height() <= room.height())
        return;  // it fits: fixed, as always
    // Larger than the screen (a small screen, a large scale factor): the
    // window can be resized down to the screen and its pages scroll, with
    // the tabs, "Записать" and the status bar always in view.
    const QSize natural = size();
    const bool shown = isVisible();  // new flags hide a shown window
    setWindowFlags(windowFlags() & ~Qt::MSWindowsFixedSizeDialogHint);
    pageControl_->setPagesScrollable();
    // Wider by the vertical scroll bar, where the screen has room for it,
    // so the pages need no horizontal one.
    const QSize largest = natural + QSize(style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2, 0);
    setMinimumSize(320, 240);
    setMaximumSize(largest);
    resize(largest.boundedTo(room).expandedTo(minimumSize()));
    fitted_ = true;
    placeFurniture();
    if (shown)
        show();
}

void MainWindow::placeFurniture()
{
    pageControl_->setGeometry(0, 0, width() - 1, height() - 50);
    SaveAndStart::placeRow(saveButton_, startButton_,
                           stepButtons_->placeInRow(QRect(0, height() - 47, width() - 1, 25)));
    statusBar_->setGeometry(0, height() - 19, width(), 19);
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    if (fitted_)
        placeFurniture();
    QWidget::resizeEvent(event);
}

QWidget *MainWindow::addPage(const char *name, const QString &tabCaption)
{
    auto *page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    pageControl_->addTab(page, tabCaption);
    return page;
}

void MainWindow::addPicture(QWidget *page, const char *panelName, const char *imageName, const QRect &geometry,
                        const QString &resource)
{
    auto *panel = new QFrame(page);
    panel->setObjectName(QString::fromLatin1(panelName));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setGeometry(geometry);
    auto *image = new PictureBox(resource, panel);
    image->setObjectName(QString::fromLatin1(imageName));
    image->setGeometry(panel->contentsRect());
}

QStatusBar *MainWindow::statusBar() const
{
    return statusBar_;
}

QStringList MainWindow::statusTexts() const
{
    return statusBar_->panelTexts();
}

void MainWindow::showStatusNote(const QString &text)
{
    statusBar_->showNote(text);
}

QString MainWindow::statusNote() const
{
    return statusBar_->note();
}

JoystickPage *MainWindow::joystickPage() const
{
    pageControl_->buildPage(pageControl_->indexOf(joystickSheet_));
    return joystick_;
}

// While there are unsaved changes (the window is marked modified) and the
// marks are off, the status bar tells how to see them.
void MainWindow::followModified()
{
    statusBar_->showMarkersNote(isWindowModified() && !changeMarkers_->toggleAction()->isChecked());
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ModifiedChange && changeMarkers_)
        followModified();
    if (event->type() == QEvent::ActivationChange && askOnReturn_ && isActiveWindow()) {
        // Escape was pressed in another program: the player is back, the
        // close question comes up now (once the activation is through).
        askOnReturn_ = false;
        QTimer::singleShot(0, this, [this] {
            if (isActiveWindow() && !QApplication::activeModalWidget())
                close();
        });
    }
    QWidget::changeEvent(event);
}

QString MainWindow::changedOnDiskNote() const
{
    return statusBar_->changedOnDiskNote();
}

void MainWindow::onEscapeHotKey()
{
    // The key is ours system-wide, but while a dialog of ours is open it is
    // that dialog's Escape (its Cancel), never the end of the program.
    if (Dialogs::escapeToOpenDialog(this))
        return;
    Dialogs::beep();
    // The window with our caption that is found first may be another running
    // copy's: that one is asked to close, which ends it. Our own window, or
    // none, ends this program (quit also ends a box's loop, a close would not).
    const WId found = findTopLevelWindowTitled(caption());
    if (found && found != winId()) {
        askWindowToClose(found);
    } else {
        if (!isActiveWindow() && isWindowModified()) {
            // Pressed in another program (the game) with unsaved changes:
            // nothing pops up over it. The window asks for attention and puts
            // its question when the player comes back to it.
            askOnReturn_ = true;
            QApplication::alert(this);
            return;
        }
        // Without changes the program just ends; with them, in its own
        // window, the close question comes up.
        qApp->quit();
    }
}

void MainWindow::openForumLink()
{
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(kForumUrl)));
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    // Reached only when the window itself has the focus: the way out while
    // the hot key is not registered.
    if (event->key() == Qt::Key_Escape) {
        qApp->quit();  // as the hot key does in its own window
        return;
    }
    QWidget::keyPressEvent(event);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The hand over the link is set when the pointer first comes onto it:
    // reading the cursor theme would otherwise delay the window's first
    // showing whenever the pointer happens to rest where the banner appears.
    if (watched == banner_ && event->type() == QEvent::Enter && !banner_->testAttribute(Qt::WA_SetCursor))
        banner_->setCursor(Qt::PointingHandCursor);
    if (watched == banner_ && event->type() == QEvent::MouseButtonRelease) {
        openForumLink();
        return true;
    }
    if (watched == banner_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            openForumLink();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
