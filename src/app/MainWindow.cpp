#include "app/MainWindow.h"
#include "launch/SaveAndStart.h"

#include "app/ChangeMarkers.h"
#include "confview/ConfKeyOwners.h"
#include "confview/ConfListing.h"
#include "confview/ConfViewSwitch.h"
#include "app/Dialogs.h"
#include "core/FileDiff.h"
#include "core/GameFiles.h"
#include "history/HistoryDialog.h"
#include "app/PageControl.h"
#include "look/PictureBox.h"
#include "app/SaveChangeRows.h"
#include "app/WindowChanges.h"
#include "app/PageRegistry.h"
#include "settings/SettingCatalogue.h"
#include "core/UserList.h"
#include "search/WindowSearch.h"
#include "controls/NumberEdit.h"
#include "controls/WheelNeedsFocus.h"
#include "joystick/JoystickPage.h"
#include "pages/Pages.h"
#include "platform/HotKey.h"
#include "platform/WindowFinder.h"
#include "platform/WriteRefusal.h"
#include "core/AppError.h"
#include "platform/AtomicFile.h"
#include "core/HistoryStore.h"
#include "core/IniFile.h"
#include "controls/FileText.h"
#include "settings/SettingsModel.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QScopedValueRollback>
#include <QLineEdit>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QMetaProperty>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QFileSystemWatcher>
#include <QMenu>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QStatusBar>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

#include <cerrno>
#include <algorithm>
#include <functional>
#include <cstring>
#include <sys/stat.h>

namespace {

const char kForumUrl[] = "http://forum.skywings.example/";
const int kStatusPanelWidths[2] = {230, 250};

AppError tooLarge(const std::string &path)
{
    return AppError(MainWindow::tr("\"Conf.ini\" (%1) больше 64 МБ: файл не загружен и записан не будет")
                        .arg(QString::fromStdString(path))
                        .toStdString());
}

// Reads a whole file; false when it is not there or is no regular file (a
// FIFO or a device would stall the program); a read that fails midway is an
// error of the pass.
bool readWholeFile(const std::string &path, std::string &out)
{
    errno = 0;
    switch (AtomicFile::readAll(path, out)) {
    case AtomicFile::ReadResult::Read:
        return true;
    case AtomicFile::ReadResult::Failed:
        throw AppError("Unable to read " + path + ": " + std::strerror(errno));
    default:
        return false;
    }
}

bool isFolder(const std::string &path)
{
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

QString MainWindow::caption()
{
    return tr("Halvane — настройка конфигурации авиасимулятора  forum.skywings.example  [Halvane]");
}

MainWindow::MainWindow(const QString &gameFolder, QWidget *parent)
    : MainWindow(QFile::encodeName(gameFolder).toStdString(), parent)
{
}

MainWindow::MainWindow(const std::string &gameFolder, QWidget *parent)
    : QWidget(parent), folder_(gameFolder), gameFolder_(QFile::decodeName(QByteArray::fromStdString(gameFolder))),
      model_(tablesInLoadOrder()), session_(folder_ + "conf.ini", folder_)
{
    Q_INIT_RESOURCE(pictures);
    setObjectName(QStringLiteral("Form1"));
    // The title names the open game folder after the fixed caption (the
    // Escape key's search for another copy goes by the caption); its mark
    // shows while there are changes a save would write.
    const QString folderName = QFileInfo(QDir::cleanPath(gameFolder_)).fileName();
    setWindowTitle(caption() + (folderName.isEmpty() ? QString() : QStringLiteral(" — ") + folderName)
                   + QStringLiteral("[*]"));
    keyEdits_.setOnChange([this] { scheduleModifiedCheck(); });
    // Fixed frame without a maximize command.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(602, 587);
    setWindowIcon(QIcon(PictureBox::read(QStringLiteral(":/pictures/icon.png"))));

    pageControl_ = new PageControl(this);
    pageControl_->setObjectName(QStringLiteral("PageControl1"));
    pageControl_->setGeometry(0, 0, 601, 537);

    // The tabs in the registry's order.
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

    // The first page shows at start: it is built at once. Its picture, the
    // forum banner, is a link.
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

    // The pages behind the tabs are built when first shown (or when the
    // automation needs every control); the model of values holds the load's
    // values for them.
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
    QWidget *joystick = sheet("TabSheet9");
    QWidget *conf = sheet("TabSheet7");
    // The page's model (assignments, curves) is there from the start: the
    // load fills it whether or not the controls exist.
    joystick_ = new JoystickPage(joystick);
    changes_ = std::make_unique<WindowChanges>(model_, this, *joystick_, keyEdits_);
    auto *joystickLayout = new QVBoxLayout(joystick);
    joystickLayout->setContentsMargins(0, 0, 0, 0);
    joystickLayout->addWidget(joystick_);
    joystickSheet_ = joystick;
    later(joystick, [this] { joystick_->buildControls(); });
    networkSheet_ = sheet("TabSheet8");
    connect(pageControl_, &PageControl::pageBuilt, this, &MainWindow::onPageBuilt);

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
    confView_ = new ConfViewSwitch(conf, listBox, pageControl_, keyEdits_,
                                   [this] { return session_.knownBytes() ? *session_.knownBytes() : std::string(); });
    connect(confView_->historyButton(), &QToolButton::clicked, this, &MainWindow::showHistory);

    saveButton_ = new QPushButton(tr("Записать"), this);
    saveButton_->setObjectName(QStringLiteral("SAVEBtn"));
    saveButton_->setGeometry(0, 540, 601, 25);
    saveButton_->setIcon(QIcon(PictureBox::read(QStringLiteral(":/pictures/save.png"))));
    connect(saveButton_, &QPushButton::clicked, this, &MainWindow::onSaveClicked);
    startButton_ = SaveAndStart::makeButton(
        this, folder_,
        {[this] { return saveConfirmed(); },
         [this](bool hold) {
             if (hotKey_ && hold)
                 hotKey_->registerKey(27, 0xff1b /* Escape */);
             else if (hotKey_)
                 hotKey_->unregisterKey(27);
         },
         [this] { endProgram(); }});
    SaveAndStart::placeRow(saveButton_, startButton_, QRect(0, 540, 601, 25));
    // Ctrl+S presses "Записать", confirmation and all.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this), &QShortcut::activated, saveButton_,
            &QPushButton::click);
    prepareControls(this);

    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setGeometry(0, 568, 602, 19);
    status->setSizeGripEnabled(false);
    for (int i = 0; i < 2; ++i) {
        statusPanels_[i] = new QLabel(status);
        statusPanels_[i]->setFixedWidth(kStatusPanelWidths[i]);
        statusPanels_[i]->setFrameShape(QFrame::Panel);
        statusPanels_[i]->setFrameShadow(QFrame::Sunken);
        status->addWidget(statusPanels_[i]);
    }

    pageControl_->setCurrentWidget(video);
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

    // Both are offered in the window's context menu, wherever a control
    // has no menu of its own.
    search_ = new WindowSearch(this, pageControl_, listBox, listing_);
    changeMarkers_ = new ChangeMarkers(
        this, [this](const QWidget *w) { return !joystick_->isCurveEditorControl(w); },
        [this](const QWidget *w) { return model_.isControlUnset(w->objectName()); });
    changeMarkers_->setModelHooks(
        {[this](const QWidget *w) { return model_.isControlOfRow(w->objectName()); },
         [this](const QWidget *w) {
             // A marker may ask before the queued check took the edit.
             if (started_)
                 model_.takeEditsOf(w->objectName(), this);
             return model_.isControlChanged(w->objectName());
         },
         [this](QWidget *w) {
             model_.revert(w->objectName(), this);
             scheduleModifiedCheck();
         },
         [this](QWidget *w) { chooseControl(w->objectName()); }});
    addAction(search_->action());
    addAction(changeMarkers_->toggleAction());
    connect(changeMarkers_->toggleAction(), &QAction::toggled, this, &MainWindow::followModified);
    auto *history = new QAction(tr("Предыдущие версии…"), this);
    history->setObjectName(QStringLiteral("HistoryAction"));
    connect(history, &QAction::triggered, this, &MainWindow::showHistory);
    addAction(history);
    auto *reread = new QAction(tr("Перечитать"), this);
    reread->setObjectName(QStringLiteral("RereadAction"));
    reread->setShortcut(QKeySequence(Qt::Key_F5));
    reread->setShortcutContext(Qt::WindowShortcut);
    connect(reread, &QAction::triggered, this, &MainWindow::rereadFile);
    addAction(reread);
    setContextMenuPolicy(Qt::ActionsContextMenu);

    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        fitInto(screen->availableGeometry().size());
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    }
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

// The save button and the status bar at the bottom, the page control above
// them: where they are in the fixed window, moved with a resized one.
void MainWindow::placeFurniture()
{
    pageControl_->setGeometry(0, 0, width() - 1, height() - 50);
    SaveAndStart::placeRow(saveButton_, startButton_, QRect(0, height() - 47, width() - 1, 25));
    if (auto *status = findChild<QStatusBar *>(QStringLiteral("StatusBar1")))
        status->setGeometry(0, height() - 19, width(), 19);
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    if (fitted_)
        placeFurniture();
    QWidget::resizeEvent(event);
}

MainWindow::~MainWindow()
{
    if (hotKey_)
        hotKey_->unregisterKey(27);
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

QString MainWindow::activeUser() const
{
    return fromFileText(activeUser_);
}

QStringList MainWindow::statusTexts() const
{
    return {statusPanels_[0]->text(), statusPanels_[1]->text()};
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
    followControls(root);
}

// Every change of a control's value may change whether there is something to
// save: the model takes the player's edits and the title's mark is brought
// up to date once the event is handled. A click, a pick or a keystroke is
// the player's choice even where the value stays what it was (a key the file
// lacks is then written with the value shown).
void MainWindow::followControls(QWidget *root)
{
    const int slot = metaObject()->indexOfSlot("scheduleModifiedCheck()");
    for (QWidget *w : root->findChildren<QWidget *>()) {
        const QString name = w->objectName();
        if (name.isEmpty())
            continue;
        const QMetaProperty user = w->metaObject()->userProperty();
        if (user.isValid() && user.hasNotifySignal())
            QMetaObject::connect(w, user.notifySignalIndex(), this, slot);
        if (auto *list = qobject_cast<QComboBox *>(w))
            connect(list, &QComboBox::currentIndexChanged, this, &MainWindow::scheduleModifiedCheck);
        if (!model_.isControlOfRow(name))
            continue;
        // Queued: a bar's action moves it only after the signal.
        const auto chosen = [this, name] {
            QTimer::singleShot(0, this, [this, name] { chooseControl(name); });
        };
        if (auto *box = qobject_cast<QAbstractButton *>(w))
            connect(box, &QAbstractButton::clicked, this, chosen);
        else if (auto *list = qobject_cast<QComboBox *>(w))
            connect(list, &QComboBox::activated, this, chosen);
        else if (auto *bar = qobject_cast<QAbstractSlider *>(w))
            connect(bar, &QAbstractSlider::actionTriggered, this, chosen);
        else if (auto *edit = qobject_cast<QLineEdit *>(w))
            connect(edit, &QLineEdit::textEdited, this, chosen);
    }
}

void MainWindow::chooseControl(const QString &name)
{
    if (!started_)
        return;
    model_.takeEdits(this);
    model_.choose(name, this);
    if (const QWidget *w = findChild<QWidget *>(name); w && joystick_->isAncestorOf(w))
        joystick_->choose(w);
    scheduleModifiedCheck();
}

void MainWindow::scheduleModifiedCheck()
{
    if (modifiedCheckDue_ || !started_)
        return;
    modifiedCheckDue_ = true;
    QTimer::singleShot(0, this, [this] {
        modifiedCheckDue_ = false;
        const bool modified = hasPendingChanges();
        changeMarkers_->refreshAll();
        // What the last save said is old news once there is a new change.
        if (modified && statusNote_ && !statusNote_->isHidden())
            showStatusNote(QString());
        setWindowModified(modified);
    });
}

// A note of the status bar beside the two panels, sunken as they are; its
// name is what makeRoomForNotes() looks for.
QLabel *MainWindow::addStatusNote(const char *name, const QString &text, const QString &hint)
{
    auto *note = new QLabel(text, statusPanels_[1]->parentWidget());
    note->setObjectName(QLatin1String(name));
    note->setFrameShape(QFrame::Panel);
    note->setFrameShadow(QFrame::Sunken);
    note->setToolTip(hint);
    static_cast<QStatusBar *>(statusPanels_[1]->parentWidget())->addWidget(note, 1);
    return note;
}

void MainWindow::showStatusNote(const QString &text)
{
    if (!statusNote_) {
        statusNote_ = addStatusNote("StatusNote", QString(), QString());
    }
    statusNote_->setText(text);
    statusNote_->setToolTip(text);
    statusNote_->setVisible(!text.isEmpty());
    makeRoomForNotes();
}

QString MainWindow::statusNote() const
{
    return statusNote_ ? statusNote_->text() : QString();
}

void MainWindow::onPageBuilt(QWidget *page)
{
    prepareControls(page);
    const auto built = [this](const QWidget *sheet) { return pageControl_->isPageBuilt(pageControl_->indexOf(sheet)); };
    if ((page == joystickSheet_ || page == networkSheet_) && built(joystickSheet_) && built(networkSheet_))
        wireCrossPageHandlers(this);
    if (!started_)
        return;  // the start takes the controls as they are
    // As a load would have found them: the form's defaults, then what the
    // load read.
    changeMarkers_->trackControls(page);
    model_.bind(this);
    if (page == joystickSheet_)
        joystick_->showLoaded();
    changeMarkers_->takeLoadedState(page);
}

JoystickPage *MainWindow::joystickPage() const
{
    pageControl_->buildPage(pageControl_->indexOf(joystickSheet_));
    return joystick_;
}

void MainWindow::start(bool registerHotKey)
{
    started_ = true;
    changeMarkers_->takeFormDefaults();
    try {
        loadSettings();
        if (ended_)
            return;
        changeMarkers_->takeLoadedState();
        offerInterruptedWrite();
        if (registerHotKey) {
            hotKey_ = std::make_unique<HotKey>();
            connect(hotKey_.get(), &HotKey::activated, this, &MainWindow::onEscapeHotKey);
            hotKey_->registerKey(27, 0xff1b /* Escape */);
            if (!HotKey::supported())
                showEscapeNote();
        }
    } catch (const std::exception &e) {
        changeMarkers_->takeLoadedState();
        Dialogs::error(QString::fromUtf8(e.what()));
    }
}

void MainWindow::loadSettings()
{
    statusPanels_[0]->setText(tr(" Halvane версия 2.55A (21 июля 2006г)"));
    statusPanels_[1]->setText(tr(" Контролируемых параметров: 124[+-]31"));
    // A panel grows only where its text would be cut (another system's
    // style and font rendering, a translation).
    for (QLabel *panel : statusPanels_) {
        // A framed label sets its text in by half an "x" (its default indent).
        const QFontMetrics metrics = panel->fontMetrics();
        const int needed = metrics.horizontalAdvance(panel->text()) + 2 * panel->frameWidth()
            + metrics.horizontalAdvance(QLatin1Char('x')) / 2 + 1;
        panel->setFixedWidth(std::max(kStatusPanelWidths[panel == statusPanels_[1]], needed));
    }
    keyEdits_.clear();
    model_.startLoad();

    try {
        if (!verifyGameFolder())
            return;

        joystick_->loadAssignments(GameFiles::find(userFolder_ + "/", "settings.ini"));

        // The folder check read conf.ini: the passes use the same bytes.
        const std::string path = confPath();
        if (session_.loadRefused())
            throw tooLarge(path);
        if (!watcher_ && !Dialogs::automation()) {
            // Tells the player when another program (the game) changes the file.
            watcher_ = new QFileSystemWatcher(this);
            watcher_->addPath(gameFolder_);
            watcher_->addPath(QString::fromStdString(path));
            connect(watcher_, &QFileSystemWatcher::fileChanged, this, &MainWindow::onFileChangedOnDisk);
            connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &MainWindow::onFileChangedOnDisk);
        }
        checkFileOnDisk();
        // Another program was writing the file as it was read: the load waited.
        if (session_.loadWaitedMs() > 0)
            showStatusNote(tr("\"Conf.ini\" прочитан после ожидания (%1 мс): другая программа его записывала.")
                               .arg(session_.loadWaitedMs()));

        // The model takes the file's values; the controls built so far show
        // them, the others when their page is built.
        IniFile ini(path, session_.knownBytes());
        runSectionPasses(
            &SectionPass::loadRank, [&](const SectionTable &table) { model_.loadSection(table, ini); },
            [&] { joystick_->loadCurves(ini); });
    } catch (...) {
        // The rows the load did not reach are saved only when the player changes them.
        model_.bind(this);
        setWindowModified(false);
        throw;
    }
    model_.bind(this);
    setWindowModified(false);
}

void MainWindow::onSaveClicked()
{
    // Nothing changed, nothing to ask.
    if (!hasPendingChanges()) {
        showStatusNote(tr("Нет изменений для записи."));
        return;
    }
    if (!confirmSave())
        return;
    try {
        writeConf(nullptr);
    } catch (const std::exception &e) {
        Dialogs::error(QString::fromUtf8(e.what()));
    }
}

// The save of "Записать и запустить игру": asked as "Записать" asks, unless
// there is nothing to save; false when the game is not to start.
bool MainWindow::saveConfirmed()
{
    try {
        if (hasPendingChanges() && (!confirmSave() || !writeConf(nullptr)))
            return false;
    } catch (const std::exception &e) {
        Dialogs::error(QString::fromUtf8(e.what()));
        return false;
    }
    return !ended_;
}

// The confirmation of "Записать": the settings the save changes, one row
// each under its page, and the raw diff one click away.
bool MainWindow::confirmSave()
{
    QString question = tr("Вы хотите сохранить изменения?");
    if (!Dialogs::automation() && !HistoryStore(historyFolder()).usable())
        question += QStringLiteral("\n\n") + historyUnavailableText();
    if (Dialogs::automation() || pendingChangesText().isEmpty() || !preview_)
        return Dialogs::confirm(question, QStringLiteral("Halvane"));
    const std::vector<SettingChange> rows = changeRows(*preview_);
    const QString raw = fromFileText(FileDiff::unified(*preview_->before, *preview_->after, "conf.ini"));
    SaveConfirmation box(question, rows, raw, this);
    return box.exec() == QMessageBox::Yes;
}

// The game folder's conf.ini as the folder check found it (whatever its
// letter case), so the passes and the check use the same file.
std::string MainWindow::confPath() const
{
    return session_.path();
}

bool MainWindow::hasPendingChanges()
{
    // What the controls show that the model has not taken yet (an edit whose
    // queued check has not run) is the player's too.
    if (started_)
        model_.takeEdits(this);
    return changes_->any();
}

QString MainWindow::failureText(const ConfSession::Failure &failure) const
{
    const int error = errno;  // the failed write's, as far as it is still there
    const QString path = QString::fromStdString(failure.path());
    switch (failure.kind()) {
    case ConfSession::Failure::Kind::TooLarge:
        return QString::fromStdString(tooLarge(failure.path()).what());
    case ConfSession::Failure::Kind::InUse:
        return tr("\"Conf.ini\" открыт для записи другой программой (игра сохраняет настройки?): "
                  "ничего не записано. Повторите запись позже");
    case ConfSession::Failure::Kind::NotAsWritten:
        return tr("\"Conf.ini\" записан другой программой одновременно с этой записью: в нем не "
                  "то, что записано. Версия до записи сохранена (\"Предыдущие версии…\" на "
                  "странице \"Conf.ini\")");
    case ConfSession::Failure::Kind::NoKeptVersion:
        return tr("\"Conf.ini\" можно записать только на месте (папку нельзя изменять, у файла другой "
                  "владелец или несколько имен), а для этого нужна сохраненная предыдущая версия. "
                  "%1 Ничего не записано (%2)")
            .arg(historyUnavailableText(), path);
    case ConfSession::Failure::Kind::WriteFailed:
        // The automation says it in the store's own words.
        if (!Dialogs::automation())
            return writeRefusedText(failure.path(), error);
        break;
    }
    return QString::fromUtf8(failure.what());
}

MainWindow::ComposedSave MainWindow::composeSave()
{
    if (started_)
        model_.takeEdits(this, true);  // what the controls show that the model has not taken yet
    try {
        return session_.compose(changes_.get());
    } catch (const ConfSession::Failure &failure) {
        throw AppError(failureText(failure).toStdString());
    }
}

// What failed and why, in the window's language.
QString MainWindow::writeRefusedText(const std::string &path, int error)
{
    const WriteRefusal refusal = WriteRefusal::of(path, error);
    QString reason;
    switch (refusal.reason) {
    case WriteRefusal::Reason::NoPermission:
        reason = tr("нет прав на запись (файл или папка только для чтения)");
        break;
    case WriteRefusal::Reason::Protected:
        reason = tr("система запрещает любые изменения файла (атрибут «неизменяемый» или «только добавление», "
                    "chattr)");
        break;
    case WriteRefusal::Reason::ReadOnlyDisk:
        reason = tr("диск подключён только для чтения");
        break;
    case WriteRefusal::Reason::DiskFull:
        reason = tr("на диске нет места");
        break;
    case WriteRefusal::Reason::TooLarge:
        reason = tr("превышен допустимый размер файла");
        break;
    case WriteRefusal::Reason::Other:
        reason = tr("ошибка системы");
        break;
    case WriteRefusal::Reason::Unknown:
        reason = tr("система отказала в записи, причина неизвестна");
        break;
    }
    if (!refusal.systemText.empty())
        reason += QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(refusal.systemText));
    return tr("Не удалось записать %1: %2. Ничего не записано").arg(QString::fromStdString(path), reason);
}

namespace {

QString quoted(const std::optional<std::string> &value)
{
    return value ? MainWindow::tr("«%1»").arg(fromFileText(*value)) : MainWindow::tr("нет");
}

QString conflictLine(const MainWindow::Conflict &c)
{
    return MainWindow::tr("[%1] %2: в файле %3, в окне %4")
        .arg(fromFileText(c.key.first), fromFileText(c.key.second), quoted(c.onDisk), quoted(c.mine));
}

} // namespace

ConfSession::Questions::OnChanged MainWindow::changedBeforeRestore(bool deleted)
{
    const QString text = deleted ? tr("Файл \"Conf.ini\" удален другой программой после загрузки.")
                                 : tr("Файл \"Conf.ini\" изменен другой программой после загрузки.");
    switch (Dialogs::askChanged(text
                                + tr(" Перечитать его (изменения в окне будут потеряны), "
                                     "записать поверх или отменить запись?"))) {
    case Dialogs::ChangedAnswer::Reload:
        return OnChanged::Reload;
    case Dialogs::ChangedAnswer::Overwrite:
        return OnChanged::Overwrite;
    case Dialogs::ChangedAnswer::Cancel:
        break;
    }
    return OnChanged::Cancel;
}

ConfSession::Questions::OnConflict MainWindow::conflicts(const std::vector<Conflict> &conflicts)
{
    QStringList lines;
    for (const Conflict &c : conflicts)
        lines << conflictLine(c);
    const QString text = tr("Другая программа изменила в \"Conf.ini\" и те параметры, "
                            "что изменены в окне:")
        + QLatin1Char('\n') + lines.join(QLatin1Char('\n'))
        + QLatin1Char('\n') + tr("Взять значения из файла, оставить свои или отменить запись?");
    const Dialogs::ConflictAnswer answer = Dialogs::askConflict(text);
    // The status bar tells what became of each key, once the save is through.
    QStringList outcome;
    for (const Conflict &c : conflicts) {
        const QString key = fromFileText(c.key.second);
        if (answer == Dialogs::ConflictAnswer::KeepMine)
            outcome << tr("%1: записано ваше %2 поверх %3 другой программы").arg(key, quoted(c.mine), quoted(c.onDisk));
        else if (answer == Dialogs::ConflictAnswer::TakeFile)
            outcome << tr("%1: оставлено %2 другой программы").arg(key, quoted(c.onDisk));
    }
    conflictOutcome_ = outcome.join(QStringLiteral("; "));
    switch (answer) {
    case Dialogs::ConflictAnswer::TakeFile:
        return OnConflict::TakeFile;
    case Dialogs::ConflictAnswer::KeepMine:
        return OnConflict::KeepMine;
    case Dialogs::ConflictAnswer::Cancel:
        break;
    }
    return OnConflict::Cancel;
}

ConfSession::Questions::OnCutShort MainWindow::cutShort(const ConfSession::CutShort &cut)
{
    QStringList what;
    if (!cut.sectionsGone.empty()) {
        QStringList names;
        for (const std::string &name : cut.sectionsGone)
            names << QStringLiteral("[%1]").arg(fromFileText(name));
        what << tr("в нем нет разделов, которые были при загрузке: %1").arg(names.join(QStringLiteral(", ")));
    }
    if (cut.endsMidLine)
        what << tr("он кончается посреди строки");
    const QString text = tr("Другая программа изменила \"Conf.ini\" после загрузки, и он, похоже, обрезан: %1. "
                            "Загруженная версия сохранена в истории (\"Предыдущие версии…\").")
                             .arg(what.join(QStringLiteral("; ")))
        + QLatin1Char('\n')
        + tr("Взять файл как есть (изменения из окна запишутся в него), записать изменения на загруженную "
             "версию или отменить запись?");
    switch (Dialogs::askCutShort(text)) {
    case Dialogs::CutShortAnswer::TakeFile:
        return OnCutShort::TakeFile;
    case Dialogs::CutShortAnswer::WriteLoaded:
        return OnCutShort::WriteLoaded;
    case Dialogs::CutShortAnswer::Cancel:
        break;
    }
    return OnCutShort::Cancel;
}

void MainWindow::historyUnavailable()
{
    // The window's confirmation has said so already; the automation says it here.
    if (Dialogs::automation())
        Dialogs::warning(historyUnavailableText());
}

bool MainWindow::writeConf(const std::string *replacement)
{
    // The dry run the confirmation showed is what gets written, unless the
    // file changed since (then it is read and composed again).
    ConfSession::SaveResult save;
    if (started_)
        model_.takeEdits(this, true);
    conflictOutcome_.clear();
    try {
        save = session_.save(changes_.get(), replacement, *this, std::move(preview_));
    } catch (const ConfSession::Failure &failure) {
        throw AppError(failureText(failure).toStdString());
    }
    switch (save.outcome) {
    case ConfSession::Outcome::Deleted:
        Dialogs::error(tr("Файл \"Conf.ini\" удален другой программой после загрузки. Ничего не записано"));
        return false;
    case ConfSession::Outcome::NotAGameFile:
        Dialogs::error(tr("\"Conf.ini\" поврежден или не содержит данных. Ничего не записано"));
        return false;
    case ConfSession::Outcome::ReloadWanted:
        reloadFromDisk();
        return false;
    case ConfSession::Outcome::Cancelled:
        return false;
    case ConfSession::Outcome::Written:
        break;
    }
    checkFileOnDisk();
    const ListingLines before(std::move(save.before));
    // The check after the save looks at the bytes it wrote: no read.
    if (replacement)
        reloadFromDisk();
    else if (!verifyGameFolder(std::move(save.after)))
        return true;
    if (ended_)
        return true;
    // Shows at a glance what the save wrote.
    listing_->markChangedSince(before);
    confView_->markChanges();
    changeMarkers_->takeLoadedState();
    // A save the system refused wrote nothing: no count of lines for it.
    const bool refused = !save.rowError.empty() && save.linesWritten == 0;
    QString note = refused ? tr("Ничего не записано.") : tr("Записано строк: %1.").arg(save.linesWritten);
    if (!refused && !conflictOutcome_.isEmpty())
        note += QLatin1Char(' ') + conflictOutcome_ + QLatin1Char('.');
    if (!refused && save.othersKept && !replacement)
        note += QLatin1Char(' ')
            + (conflictOutcome_.isEmpty() ? tr("Изменения другой программы в \"Conf.ini\" сохранены.")
                                          : tr("Остальные изменения другой программы сохранены."));
    showStatusNote(note);
    setWindowModified(hasPendingChanges());
    if (!save.rowError.empty()) {
        // The store's refusal of the first write, said with its reason.
        if (!Dialogs::automation() && save.rowError == "Unable to write to " + confPath())
            throw AppError(writeRefusedText(confPath(), 0).toStdString());
        throw AppError(save.rowError);
    }
    return true;
}

std::string MainWindow::pendingDiff()
{
    if (!hasPendingChanges())
        return std::string();
    try {
        const ComposedSave save = composeSave();
        // A save that would fail (a read-only conf.ini) is no empty change.
        if (!save.rowError.empty()) {
            Dialogs::error(QString::fromUtf8(save.rowError.c_str()));
            return std::string();
        }
        return FileDiff::unified(*save.before, *save.after, "conf.ini");
    } catch (const std::exception &e) {
        Dialogs::error(QString::fromUtf8(e.what()));
        return std::string();
    }
}

QString MainWindow::pendingChangesText()
{
    QString text;
    preview_.reset();
    if (!hasPendingChanges())
        return QString();
    try {
        auto save = std::make_unique<ComposedSave>(composeSave());
        text = changeRowsText(changeRows(*save));
        preview_ = std::move(save);
    } catch (const std::exception &) {
        return QString();  // the save itself reports it
    }
    return text;
}

// The rows of the confirmation and of the close question's details.
std::vector<SettingChange> MainWindow::changeRows(const ComposedSave &save) const
{
    std::unique_ptr<KeySettings> settings;  // made when a key needs it
    return saveChangeRows(*save.before, *save.after, [&settings](const QString &section, const QString &key) {
        if (!settings)
            settings = std::make_unique<KeySettings>();
        return settings->of(section, key);
    });
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The title bar's close and Alt+F4 ask before unsaved changes are lost;
    // the Escape hot key ends the program at once, as it always did.
    if (!Dialogs::automation()) {
        const QString changes = pendingChangesText();
        if (!changes.isEmpty()) {
            switch (Dialogs::askUnsaved(tr("Настройки изменены. Записать изменения в \"Conf.ini\"?"),
                                        changes)) {
            case Dialogs::UnsavedAnswer::Cancel:
                event->ignore();
                return;
            case Dialogs::UnsavedAnswer::Save:
                try {
                    if (!writeConf(nullptr)) {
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

void MainWindow::checkFileOnDisk()
{
    const std::string path = confPath();
    if (watcher_ && !watcher_->files().contains(QString::fromStdString(path)))
        watcher_->addPath(QString::fromStdString(path));  // a rename over it ends the old watch
    const bool changed = session_.changedOnDisk();
    if (changed && !changedNote_) {
        changedNote_ = addStatusNote("ChangedOnDisk", tr("Conf.ini изменен"),
                                     tr("Файл \"Conf.ini\" изменен на диске другой программой. «Записать» "
                                        "внесёт ваши изменения в файл, каким он стал, и сохранит изменения "
                                        "другой программы; спросит, только если вы и она изменили один и тот "
                                        "же ключ."));
    }
    if (changedNote_)
        changedNote_->setVisible(changed);
    makeRoomForNotes();
}

void MainWindow::rereadFile()
{
    if (hasPendingChanges()
        && !Dialogs::confirm(tr("Отменить несохранённые изменения и перечитать \"Conf.ini\"?"),
                             QStringLiteral("Halvane")))
        return;
    reloadFromDisk();
    if (!ended_) {
        showStatusNote(tr("\"Conf.ini\" перечитан."));
        setWindowModified(hasPendingChanges());
    }
}

void MainWindow::onFileChangedOnDisk()
{
    checkFileOnDisk();
    if (session_.changedOnDisk())
        followFileOnDisk();
}

// Another program (the game) changed conf.ini: every setting the player did
// not change shows its new value at once, as an editor reloads a buffer
// without unsaved changes; the player's own changes stay theirs (the save
// asks where both changed a key). The status bar names what changed there.
void MainWindow::followFileOnDisk()
{
    if (!started_ || ended_ || followingFile_)
        return;
    std::string bytes;
    if (AtomicFile::readAll(confPath(), bytes, nullptr, ConfSession::kMaxSize) != AtomicFile::ReadResult::Read)
        return;
    // Half written (the game saves it section by section) or no game file at
    // all: the next change, or the save, deals with it.
    if (!GameFiles::hasGameHeader(bytes) || bytes.back() != '\n')
        return;
    IniFile now(IniFile::InMemory{}, bytes);
    QStringList keys;
    for (const SettingsModel::Row *row : model_.rowsChangedIn(now))
        keys << fromFileText(row->row->keyRead);
    const QScopedValueRollback<bool> following(followingFile_, true);
    if (!hasPendingChanges())
        reloadFromDisk();  // the listing, the curves and every setting
    else
        model_.followFile(now, this);
    if (!keys.isEmpty())
        showStatusNote(tr("Другая программа изменила: %1.").arg(keys.join(QStringLiteral(", "))));
    scheduleModifiedCheck();
}

// Without an X server (a Wayland session) no key is system-wide: Escape ends
// the program only from its own window, and the player is told so.
void MainWindow::showEscapeNote()
{
    addStatusNote("EscapeNote", tr("Esc — только в окне"),
                  tr("Без сервера X (сеанс Wayland) клавиша Escape завершает программу, только когда "
                     "активно её окно."));
    makeRoomForNotes();
}

// While there are unsaved changes (the window is marked modified) and the
// marks are off, the status bar tells how to see them.
void MainWindow::followModified()
{
    const bool shown = isWindowModified() && !changeMarkers_->toggleAction()->isChecked();
    if (shown && !markersNote_) {
        markersNote_ = addStatusNote("MarkersNote", tr("Ctrl+M — изменённые"),
                                     tr("Ctrl+M отмечает параметры, которые отличаются от \"Conf.ini\""));
    }
    if (markersNote_)
        markersNote_->setVisible(shown);
    makeRoomForNotes();
}

// The two panels leave the status bar little room: while a note shows, it
// takes the place of the version panel (its text stays set).
void MainWindow::makeRoomForNotes()
{
    bool note = false;
    for (const char *name : {"ChangedOnDisk", "MarkersNote", "EscapeNote", "StatusNote"})
        if (auto *label = findChild<QLabel *>(QLatin1String(name)))
            note = note || !label->isHidden();
    statusPanels_[0]->setHidden(note);
    // What a save did takes the room of the count panel too, until the next change.
    statusPanels_[1]->setHidden(statusNote_ && !statusNote_->isHidden());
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
    return changedNote_ && !changedNote_->isHidden() ? changedNote_->text() : QString();
}

void MainWindow::reloadFromDisk()
{
    try {
        loadSettings();
    } catch (const std::exception &e) {
        Dialogs::error(QString::fromUtf8(e.what()));
    }
    if (!ended_)
        changeMarkers_->takeLoadedState();
}

std::string MainWindow::historyFolder() const
{
    return session_.historyFolder();
}

QString MainWindow::historyUnavailableText() const
{
    const std::string folder = historyFolder();
    if (folder.empty())
        return tr("Предыдущая версия \"Conf.ini\" не будет сохранена: не задана папка пользователя "
                  "(HOME, XDG_STATE_HOME).");
    return tr("Предыдущая версия \"Conf.ini\" не будет сохранена: папка %1 недоступна для записи или "
              "принадлежит другому пользователю.")
        .arg(QString::fromStdString(folder));
}

namespace {

QString keptAtText(int64_t keptAtNs)
{
    return QDateTime::fromMSecsSinceEpoch(keptAtNs / 1000000).toLocalTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

} // namespace

bool MainWindow::restoreAtStart(const std::string &damaged, const std::string &version, const QString &when)
{
    if (!Dialogs::confirm(tr("Восстановить \"Conf.ini\" в версии от %1?").arg(when), QStringLiteral("Halvane")))
        return false;
    if (!session_.restoreDamaged(damaged, version)) {
        const int error = errno;
        Dialogs::error(Dialogs::automation() ? QString::fromStdString("Unable to write to " + confPath())
                                             : writeRefusedText(confPath(), error));
        return false;
    }
    return true;
}

void MainWindow::offerInterruptedWrite()
{
    std::string bytes;
    int64_t keptAtNs = 0;
    // The automation mode only says so: the choice is the player's (the record stays).
    if (!session_.interruptedWrite(bytes, keptAtNs, !Dialogs::automation()))
        return;
    const QString text = tr("Последняя запись \"Conf.ini\" была прервана: файл может быть неполным.");
    if (Dialogs::automation()) {
        Dialogs::warning(text);
        return;
    }
    if (!Dialogs::confirm(text + QLatin1Char(' ')
                              + tr("Восстановить версию от %1, сохраненную перед этой записью?")
                                    .arg(keptAtText(keptAtNs)),
                          QStringLiteral("Halvane")))
        return;
    putVersionInPlace(bytes);
}

void MainWindow::showHistory()
{
    if (!history_)
        history_ = new HistoryDialog(this);
    history_->refresh();
    history_->show();
    history_->raise();
}

void MainWindow::restoreVersion(const std::string &bytes, const QString &label)
{
    if (!Dialogs::confirm(tr("Восстановить \"Conf.ini\" в версии «%1»? Настройки в окне будут "
                             "перечитаны из файла.")
                              .arg(label),
                          QStringLiteral("Halvane")))
        return;
    putVersionInPlace(bytes);
}

// An earlier version goes in place the way a save does, then is loaded.
void MainWindow::putVersionInPlace(const std::string &bytes)
{
    try {
        writeConf(&bytes);
    } catch (const std::exception &e) {
        Dialogs::error(QString::fromUtf8(e.what()));
    }
}

void MainWindow::endProgram()
{
    // Nothing else of the pass runs and nothing is written: the callers
    // return, and main ends the program with the status.
    ended_ = true;
    hide();
    QCoreApplication::exit(Dialogs::endStatus());
}

bool MainWindow::verifyGameFolder(std::shared_ptr<const std::string> written)
{
    listing_->clear();

    // The game folder's own conf.ini, whatever the working folder, found as
    // Windows finds it: the same file the passes read and write.
    const std::string &folder = folder_;
    session_.setPath(GameFiles::find(folder, "conf.ini"));
    const bool readFromDisk = !written;
    // The one read of the load: the listing, the passes and the check for
    // changes before a save share these bytes.
    if (!written && session_.readForLoad(written) == ConfSession::LoadRead::Missing) {
        Dialogs::warning(tr("Не найден \"Conf.ini\""));
        endProgram();
        return false;
    }
    if (written) {
        if (!GameFiles::hasGameHeader(*written)) {
            const QString damaged = tr("\"Conf.ini\" поврежден или не содержит данных.");
            // Read at start from a folder whose history keeps a game file: the way back is offered.
            std::string version;
            int64_t keptAtNs = 0;
            if (!readFromDisk || !session_.newestGameVersion(version, keptAtNs)) {
                Dialogs::warning(damaged);
                endProgram();
                return false;
            }
            if (!Dialogs::warningOffering(damaged, tr("Восстановить предыдущую версию…"))
                || !restoreAtStart(*written, version, keptAtText(keptAtNs))) {
                endProgram();
                return false;
            }
            written = std::make_shared<const std::string>(std::move(version));
        }
        session_.setKnown(written);
        confView_->fileRead(*written);
        listing_->setLines(ListingLines(std::move(written)));
    }

    const std::string users = GameFiles::find(folder, "Users") + "/";
    std::string allIni;
    if (!readWholeFile(GameFiles::find(users, "all.ini"), allIni)) {
        Dialogs::warning(tr("Не найден \"all.ini\""));
        endProgram();
        return false;
    }
    const UserListResult list = readActiveUser(allIni);
    if (list.outcome != UserListResult::Found) {
        Dialogs::warning(QCoreApplication::translate("UserList", list.problem.c_str()));
        endProgram();
        return false;
    }
    activeUser_ = list.user;

    // A name that would lead out of Users counts as a folder that is not there.
    userFolder_ = GameFiles::findUserFolder(users, activeUser_);
    if (!isFolder(userFolder_)) {
        Dialogs::message(tr("Верификация файловой стуктуры"),
                         tr("Каталога, указанного в качестве активного в Settings.ini не существует."));
        endProgram();
        return false;
    }
    return true;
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
