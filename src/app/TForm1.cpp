#include "app/TForm1.h"

#include "app/ChangeMarkers.h"
#include "app/ConfListing.h"
#include "app/Dialogs.h"
#include "app/GameFiles.h"
#include "app/PageControl.h"
#include "app/PictureBox.h"
#include "app/UserList.h"
#include "app/WindowSearch.h"
#include "joystick/JoystickPage.h"
#include "pages/Pages.h"
#include "platform/HotKey.h"
#include "platform/WindowFinder.h"
#include "settings/AppError.h"
#include "settings/AtomicFile.h"
#include "settings/IntegerText.h"
#include "settings/TIniFile.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QUrl>
#include <QVBoxLayout>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kForumUrl[] = "http://forum.skywings.example/";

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

QString TForm1::caption()
{
    return tr("Halvane — настройка конфигурации авиасимулятора  forum.skywings.example  [Halvane]");
}

TForm1::TForm1(const QString &gameFolder, QWidget *parent) : QWidget(parent), gameFolder_(gameFolder)
{
    Q_INIT_RESOURCE(pictures);
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(caption());
    // Fixed frame without a maximize command.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(602, 587);
    setWindowIcon(QIcon(QStringLiteral(":/pictures/icon.png")));

    pageControl_ = new PageControl(this);
    pageControl_->setObjectName(QStringLiteral("PageControl1"));
    pageControl_->setGeometry(0, 0, 601, 537);

    QWidget *video = addPage("TabSheet6", tr("Видео: общие"));
    QWidget *render = addPage("TabSheet1", tr("Видео: основные"));
    QWidget *quality = addPage("TabSheet2", tr("Видео: дополнительные"));
    QWidget *sound = addPage("TabSheet3", tr("Звук"));
    QWidget *game = addPage("TabSheet5", tr("Общие"));
    QWidget *dgen = addPage("TabSheet4", QStringLiteral("DGen"));
    QWidget *joystick = addPage("TabSheet9", tr("Джойстики"));
    QWidget *network = addPage("TabSheet8", tr("Сеть"));
    QWidget *conf = addPage("TabSheet7", QStringLiteral("Conf.ini"));
    pageControl_->setTabHighlighted(1, true);

    addPicture(video, "Panel5", "Image3", QRect(8, 208, 577, 281), QStringLiteral(":/pictures/banner.jpg"));
    addPicture(quality, "Panel1", "Image2", QRect(322, 290, 228, 169), QStringLiteral(":/pictures/clouds.jpg"));
    addPicture(game, "Panel2", "Image5", QRect(8, 328, 574, 149), QStringLiteral(":/pictures/horizon.jpg"));
    addPicture(dgen, "Panel4", "Image1", QRect(312, 64, 272, 423), QStringLiteral(":/pictures/climb.jpg"));
    addPicture(network, "Panel3", "Image4", QRect(64, 192, 481, 297), QStringLiteral(":/pictures/formation.jpg"));
    banner_ = findChild<QLabel *>(QStringLiteral("Image3"));
    banner_->setCursor(Qt::PointingHandCursor);
    banner_->setToolTip(tr("Заходите на авиафорум forum.skywings.example!"));
    banner_->installEventFilter(this);

    buildVideoGeneralPage(video);
    // The banner is a link: it takes the focus last on its page and opens on
    // Enter or Space as on a click.
    banner_->setFocusPolicy(Qt::TabFocus);
    banner_->setAccessibleName(banner_->toolTip());
    QWidget::setTabOrder(video->findChild<QWidget *>(QStringLiteral("Use3Renders")), banner_);
    buildVideoMainPage(render);
    buildVideoExtraPage(quality);
    buildSoundPage(sound);
    buildGamePage(game);
    buildDGenPage(dgen);
    joystick_ = new JoystickPage(joystick);
    auto *joystickLayout = new QVBoxLayout(joystick);
    joystickLayout->setContentsMargins(0, 0, 0, 0);
    joystickLayout->addWidget(joystick_);
    buildNetworkPage(network);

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

    wireCrossPageHandlers(this);

    saveButton_ = new QPushButton(tr("Записать"), this);
    saveButton_->setObjectName(QStringLiteral("SAVEBtn"));
    saveButton_->setGeometry(0, 540, 601, 25);
    saveButton_->setIcon(QIcon(QStringLiteral(":/pictures/save.png")));
    connect(saveButton_, &QPushButton::clicked, this, &TForm1::SAVEBtnClick);
    // Ctrl+S presses "Записать", confirmation and all.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this), &QShortcut::activated, saveButton_,
            &QPushButton::click);
    // A focused button takes Enter as well as Space.
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setAutoDefault(true);

    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setGeometry(0, 568, 602, 19);
    status->setSizeGripEnabled(false);
    const int widths[2] = {230, 250};
    for (int i = 0; i < 2; ++i) {
        statusPanels_[i] = new QLabel(status);
        statusPanels_[i]->setFixedWidth(widths[i]);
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
    changeMarkers_ = new ChangeMarkers(this, [this](const QWidget *w) { return !joystick_->isCurveEditorControl(w); });
    addAction(search_->action());
    addAction(changeMarkers_->toggleAction());
    setContextMenuPolicy(Qt::ActionsContextMenu);

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

TForm1::~TForm1()
{
    if (hotKey_)
        hotKey_->unregisterKey(27);
}

QWidget *TForm1::addPage(const char *name, const QString &tabCaption)
{
    auto *page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    pageControl_->addTab(page, tabCaption);
    return page;
}

void TForm1::addPicture(QWidget *page, const char *panelName, const char *imageName, const QRect &geometry,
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

QString TForm1::activeUser() const
{
    return fromFileText(activeUser_);
}

QStringList TForm1::statusTexts() const
{
    return {statusPanels_[0]->text(), statusPanels_[1]->text()};
}

void TForm1::FormCreate(bool registerHotKey)
{
    changeMarkers_->takeFormDefaults();
    try {
        Load();
        changeMarkers_->takeLoadedState();
        if (registerHotKey) {
            hotKey_ = std::make_unique<HotKey>();
            connect(hotKey_.get(), &HotKey::activated, this, &TForm1::WMHotKey);
            hotKey_->registerKey(27, 0xff1b /* Escape */);
        }
    } catch (const std::exception &e) {
        changeMarkers_->takeLoadedState();
        Dialogs::error(QString::fromUtf8(e.what()));
    }
}

void TForm1::Load()
{
    statusPanels_[0]->setText(tr(" Halvane версия 2.55A (21 июля 2006г)"));
    statusPanels_[1]->setText(tr(" Контролируемых параметров: 124[+-]31"));

    try {
        VerifyGameFolder();

        joystick_->loadAssignments(GameFiles::find(userFolder_ + "/", "settings.ini"));

        TIniFile ini(confPath_);
        // A file that is there but cannot be read is an error, not a page of defaults.
        ini.CheckReadable();
        loadSection(windowSection(), this, ini);
        loadSection(netSection(), this, ini);
        loadSection(gameSection(), this, ini);
        loadSection(rtsSection(), this, ini);
        loadSection(soundSection(), this, ini);
        loadSection(dgenSection(), this, ini);
        joystick_->loadCurves(ini);
        loadSection(renderOpenGLSection(), this, ini);
    } catch (...) {
        rememberLoadEnd();
        throw;
    }
}

// Where a load pass that stopped ended: the rows it did not reach are saved
// only when the player changes them. (A load that finished reached them all.)
void TForm1::rememberLoadEnd()
{
    for (const SectionTable *table : {&windowSection(), &netSection(), &gameSection(), &rtsSection(),
                                      &soundSection(), &dgenSection(), &renderOpenGLSection()})
        rememberUnreachedRows(*table, this);
}

void TForm1::SAVEBtnClick()
{
    if (!Dialogs::confirm(tr("Вы хотите сохранить изменения?"), QStringLiteral("Halvane")))
        return;
    try {
        const std::string path = confPath_;
        std::string beforeText;
        readWholeFile(path, beforeText);
        const ListingLines before(std::move(beforeText));
        TIniFile ini(path);
        try {
            saveSection(windowSection(), this, ini);
            saveSection(netSection(), this, ini);
            saveSection(gameSection(), this, ini);
            saveSection(soundSection(), this, ini);
            saveSection(rtsSection(), this, ini);
            saveSection(dgenSection(), this, ini);
            joystick_->saveCurves(ini);
            saveSection(renderOpenGLSection(), this, ini);
        } catch (...) {
            // What was written before the failing row stays written.
            try {
                ini.UpdateFile();
            } catch (...) {
            }
            throw;
        }
        ini.UpdateFile();
        VerifyGameFolder();
        // Shows at a glance what the save wrote.
        listing_->markChangedSince(before);
        changeMarkers_->takeLoadedState();
    } catch (const std::exception &e) {
        Dialogs::error(QString::fromUtf8(e.what()));
    }
}

void TForm1::VerifyGameFolder()
{
    listing_->clear();

    // The game folder's own conf.ini, whatever the working folder, found as
    // Windows finds it: the same file the passes read and write.
    const std::string folder = gameFolder_.toStdString();
    confPath_ = GameFiles::find(folder, "conf.ini");
    std::string conf;
    if (!readWholeFile(confPath_, conf)) {
        Dialogs::warning(tr("Не найден \"Conf.ini\""));
        Dialogs::endProgram();
    }
    if (!GameFiles::hasGameHeader(conf)) {
        Dialogs::warning(tr("\"Conf.ini\" поврежден или не содержит данных."));
        Dialogs::endProgram();
    }
    listing_->setLines(ListingLines(std::move(conf)));

    const std::string users = GameFiles::find(folder, "Users") + "/";
    std::string allIni;
    if (!readWholeFile(GameFiles::find(users, "all.ini"), allIni)) {
        Dialogs::warning(tr("Не найден \"all.ini\""));
        Dialogs::endProgram();
    }
    const UserListResult list = readActiveUser(allIni);
    if (list.outcome != UserListResult::Found) {
        Dialogs::warning(QCoreApplication::translate("UserList", list.problem.c_str()));
        Dialogs::endProgram();
    }
    activeUser_ = list.user;

    // A name that would lead out of Users counts as a folder that is not there.
    userFolder_ = GameFiles::findUserFolder(users, activeUser_);
    if (!isFolder(userFolder_)) {
        Dialogs::message(tr("Верификация файловой стуктуры"),
                         tr("Каталога, указанного в качестве активного в Settings.ini не существует."));
        Dialogs::endProgram();
    }
}

void TForm1::WMHotKey()
{
    Dialogs::beep();
    // The window with our caption that is found first may be another running
    // copy's: that one is asked to close, which ends it. Our own window, or
    // none, ends this program (quit also ends a box's loop, a close would not).
    const WId found = findTopLevelWindowTitled(windowTitle());
    if (found && found != winId())
        askWindowToClose(found);
    else
        qApp->quit();
}

void TForm1::Image3Click()
{
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(kForumUrl)));
}

void TForm1::keyPressEvent(QKeyEvent *event)
{
    // Reached only when the window itself has the focus: the way out while
    // the hot key is not registered.
    if (event->key() == Qt::Key_Escape) {
        std::fflush(stdout);
        std::fflush(stderr);
        _exit(0);
    }
    QWidget::keyPressEvent(event);
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == banner_ && event->type() == QEvent::MouseButtonRelease) {
        Image3Click();
        return true;
    }
    if (watched == banner_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            Image3Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
