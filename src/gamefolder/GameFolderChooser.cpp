/*
 * Builds the game-folder dialog. choose gathers the remembered folders that still hold conf.ini
 * and the folders GameFolderFinder finds, dropping found ones already listed, and shows them as
 * two sections of one list. Each pickable item carries its folder under kFolderRole. Headings and
 * the no-folders note carry none, which is how the selection, the Open button and double-click
 * tell them apart. Every folder, whether picked or browsed, passes through acceptFolder, which
 * keeps the dialog open with a warning until GameFolderCheck finds no problem.
 */
#include "gamefolder/GameFolderChooser.h"

#include "gamefolder/RecentGameFolders.h"
#include "controller/Dialogs.h"
#include "core/GameFolderCheck.h"
#include "core/GameFolderFinder.h"
#include "platform/GamePlaces.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Holds the folder as it was passed, not in canonical form; empty on headings and on the note.
const int kFolderRole = Qt::UserRole;

QString canonicalOrSame(const QString &folder)
{
    // Resolves links; for a missing folder, where canonicalFilePath is empty, the cleaned absolute
    // path is used instead, so "/a/b/" still compares equal to "/a/b".
    const QString c = QFileInfo(folder).canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(QDir(folder).absolutePath()) : c;
}

// Where a game folder most likely is: the first Steam library's games, else
// the default Wine prefix's drive C, else the home folder.
QString likelyBrowseStart(const std::vector<std::string> &steamLibraries)
{
    QStringList candidates;
    // Only the first Steam library is tried, at its steamapps/common folder.
    if (!steamLibraries.empty())
        candidates << QFile::decodeName(QByteArray::fromStdString(steamLibraries.front())) + "/steamapps/common";
    candidates << QDir::homePath() + QStringLiteral("/.wine/drive_c");
    for (const QString &folder : candidates)
        if (QFileInfo(folder).isDir())
            return folder;
    return QDir::homePath();
}

} // namespace

QString GameFolderChooser::placeLabel(GameFolderFinder::Place place)
{
    using Place = GameFolderFinder::Place;
    switch (place) {
    case Place::Steam:
        return QStringLiteral("Steam");
    case Place::SteamFlatpak:
        return QStringLiteral("Steam (Flatpak)");
    case Place::Proton:
        return QStringLiteral("Proton");
    case Place::Wine:
        return QStringLiteral("Wine");
    case Place::Lutris:
        return QStringLiteral("Lutris");
    case Place::Bottles:
        return QStringLiteral("Bottles");
    case Place::Drive:
        return QStringLiteral("Windows");
    }
    // An unknown place value gives an empty label.
    return QString();
}

int GameFolderChooser::widestLabel(const QFontMetrics &metrics)
{
    int widest = 0;
    // Measures every Place from value 0 up to SteamFlatpak, each with the ":  " that addSection
    // puts after the label.
    for (int p = 0; p <= int(GameFolderFinder::Place::SteamFlatpak); ++p)
        widest = std::max(widest, metrics.horizontalAdvance(placeLabel(GameFolderFinder::Place(p)) + QStringLiteral(":  ")));
    return widest;
}

GameFolderChooser::GameFolderChooser(Purpose purpose, const QStringList &recent, const QStringList &found,
                                     const QString &current, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("GameFolderChooser"));
    setWindowTitle(tr("Halvane — папка игры"));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/icon.png")));

    auto *layout = new QVBoxLayout(this);
    QString promptText;
    switch (purpose) {
    case AtStart:
        promptText = tr("Рядом с программой нет \"Conf.ini\". Выберите папку игры "
                        "(в ней лежат conf.ini и папка Users):");
        break;
    case AtStartFromMenu:
        promptText = tr("Выберите папку игры (в ней лежат conf.ini и папка Users):");
        break;
    case Switching:
        promptText = tr("Выберите другую папку игры (в ней лежат conf.ini и папка Users):");
        break;
    }
    auto *prompt = new QLabel(promptText, this);
    prompt->setWordWrap(true);
    layout->addWidget(prompt);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("GameFolders"));
    list_->setTextElideMode(Qt::ElideMiddle);
    list_->setUniformItemSizes(true);
    layout->addWidget(list_);
    // Set before addSection runs, because it compares each folder with this value to mark the one
    // open now.
    current_ = current.isEmpty() ? QString() : canonicalOrSame(current);
    addSection(tr("Открывались раньше"), recent, false);
    addSection(tr("Найдены на этом компьютере"), found, true);
    // The note has no folder data, so it can neither be opened nor picked in advance.
    if (recent.isEmpty() && found.isEmpty()) {
        auto *none = new QListWidgetItem(tr("Папки игры не найдены: укажите её кнопкой «Обзор…»"), list_);
        none->setFlags(Qt::ItemIsEnabled);  // a note: not to be picked
    }

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *browseButton = buttons->addButton(tr("Обзор…"), QDialogButtonBox::ActionRole);
    browseButton->setObjectName(QStringLiteral("BrowseBtn"));
    openButton_ = buttons->addButton(tr("Открыть"), QDialogButtonBox::AcceptRole);
    openButton_->setObjectName(QStringLiteral("OpenBtn"));
    buttons->addButton(tr("Отмена"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    openButton_->setDefault(true);

    connect(browseButton, &QPushButton::clicked, this, &GameFolderChooser::browse);
    // Open and Enter reach openSelected, which does nothing unless a folder item is selected.
    connect(buttons, &QDialogButtonBox::accepted, this, &GameFolderChooser::openSelected);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::itemDoubleClicked, this, &GameFolderChooser::openSelected);
    const auto followSelection = [this] {
        const QListWidgetItem *item = list_->currentItem();
        // Open is enabled only for a selected item that has folder data, so a heading keeps it
        // greyed out.
        openButton_->setEnabled(item && item->isSelected() && !item->data(kFolderRole).toString().isEmpty());
    };
    connect(list_, &QListWidget::itemSelectionChanged, this, followSelection);

    // The first folder but the current one is picked already: Enter opens it.
    for (int i = 0; i < list_->count(); ++i) {
        // Skips headings and notes (no data) and the folder open now, so the first other folder is
        // ready for Enter.
        const QString folder = list_->item(i)->data(kFolderRole).toString();
        if (!folder.isEmpty() && canonicalOrSame(folder) != current_) {
            list_->setCurrentRow(i);
            break;
        }
    }
    // Run once directly, so Open starts disabled when the loop picked nothing.
    followSelection();
    if (list_->currentItem()) {
        list_->setFocus();
    } else {
        // Nothing to pick: Enter browses.
        browseButton->setDefault(true);
        browseButton->setFocus();
    }
    // A long path loses its middle, so the start stays: with the list at
    // least twice the widest label, the label is never cut.
    list_->setMinimumWidth(2 * widestLabel(list_->fontMetrics()) + 4 * list_->frameWidth() + 40);
    resize(560, 320);
}

void GameFolderChooser::addSection(const QString &heading, const QStringList &folders, bool withPlace)
{
    // An empty section gets no heading either.
    if (folders.isEmpty())
        return;
    auto *title = new QListWidgetItem(heading, list_);
    QFont bold = list_->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setFlags(Qt::ItemIsEnabled);  // a heading: not to be picked
    // Home as local file-name bytes, passed to placeOf with each found path.
    const std::string home = QFile::encodeName(QDir::homePath()).toStdString();
    for (const QString &folder : folders) {
        // Where it was found first, then the path; a long path loses its
        // middle (the list is kept wide enough for the label to stay whole),
        // the tooltip holds it whole.
        QString text = QDir::toNativeSeparators(folder);
        // Only found folders show their place label in front of the path.
        if (withPlace)
            text = placeLabel(GameFolderFinder::placeOf(QFile::encodeName(folder).toStdString(), home))
                + QStringLiteral(":  ") + text;
        auto *item = new QListWidgetItem(text, list_);
        // The open folder stays in the list, in italics with a note, but the constructor never
        // preselects it.
        if (!current_.isEmpty() && canonicalOrSame(folder) == current_) {
            item->setText(text + QStringLiteral("  — ") + tr("открыта сейчас"));
            QFont italic = list_->font();
            italic.setItalic(true);
            item->setFont(italic);
        }
        // The folder exactly as passed in; acceptFolder checks it and it becomes the result.
        item->setData(kFolderRole, folder);
        item->setToolTip(QDir::toNativeSeparators(folder));
    }
}

void GameFolderChooser::openSelected()
{
    const QListWidgetItem *item = list_->currentItem();
    // The same test as the Open button's, because a double-click on a heading or the note also
    // lands here.
    if (!item || !item->isSelected() || item->data(kFolderRole).toString().isEmpty())
        return;
    acceptFolder(item->data(kFolderRole).toString());
}

void GameFolderChooser::browse()
{
    // Starts in the home folder unless choose set a start from the Steam libraries.
    QFileDialog dialog(this, tr("Папка игры"), browseStart_.isEmpty() ? QDir::homePath() : browseStart_);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // Wine's and Steam's folders are hidden ones (~/.wine, ~/.steam).
    dialog.setFilter(dialog.filter() | QDir::Hidden);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString folder = dialog.selectedFiles().constFirst();
    // cleanPath drops a trailing separator, as chosenFolder promises.
    acceptFolder(QDir::cleanPath(folder));
}

QString GameFolderChooser::problemOf(const QString &folder)
{
    // The check takes the folder as its local file-name bytes.
    const GameFolderCheck::Result result = GameFolderCheck::check(QFile::encodeName(folder).toStdString());
    const QString shown = QDir::toNativeSeparators(folder);
    switch (result.problem) {
    case GameFolderCheck::Problem::None:
        return QString();
    case GameFolderCheck::Problem::NoConfIni:
        return tr("В папке «%1» не найден \"Conf.ini\": это не папка игры.").arg(shown);
    case GameFolderCheck::Problem::DamagedConfIni:
        return tr("\"Conf.ini\" в папке «%1» поврежден или не содержит данных.").arg(shown);
    case GameFolderCheck::Problem::NoAllIni:
        return tr("В папке «%1» не найден \"Users/all.ini\": это не папка игры.").arg(shown);
    case GameFolderCheck::Problem::DamagedAllIni:
        // detail is translated in the "UserList" context, where readActiveUser's problem texts are
        // marked.
        return tr("Папка «%1» не открыта: %2")
            .arg(shown, QCoreApplication::translate("UserList", result.detail.c_str()));
    case GameFolderCheck::Problem::NoUserFolder:
        return tr("В папке «%1» нет каталога активного пользователя, указанного в \"Users/all.ini\".")
            .arg(shown);
    }
    return QString();
}

void GameFolderChooser::acceptFolder(const QString &folder)
{
    // A folder that is not the game's would end the program at its check:
    // say what is missing and let the player pick again.
    const QString problem = problemOf(folder);
    if (!problem.isEmpty()) {
        // The dialog stays open and chosen_ is left unchanged, so the player can pick again.
        Dialogs::warning(problem);
        return;
    }
    chosen_ = folder;
    // accept is reached only from here, so an accepted dialog always has chosen_ set.
    accept();
}

QString GameFolderChooser::choose(Purpose purpose, const QString &current, QWidget *parent)
{
    QStringList recent;
    QStringList seen;
    for (const QString &folder : RecentGameFolders::list()) {
        // A folder that is gone or moved is not offered; it stays remembered.
        if (GameFolderFinder::holdsConfIni(QFile::encodeName(folder).toStdString()) && !seen.contains(canonicalOrSame(folder))) {
            recent << folder;
            seen << canonicalOrSame(folder);
        }
    }
    // The search may take a while; the cursor is restored before the dialog shows.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    GameFolderFinder finder({QFile::encodeName(QDir::homePath()).toStdString(),
                             QFile::encodeName(qEnvironmentVariable("WINEPREFIX")).toStdString(),
                             GamePlaces::steamRoots(), GamePlaces::installDrives()});
    QStringList found;
    for (const std::string &path : finder.find()) {
        const QString folder = QFile::decodeName(QByteArray::fromStdString(path));
        // A found folder that is already among the recent ones is shown only in the recent
        // section.
        if (!seen.contains(canonicalOrSame(folder)))
            found << folder;
    }
    QApplication::restoreOverrideCursor();

    GameFolderChooser chooser(purpose, recent, found, current, parent);
    // Browsing starts where a game folder is most likely to be, as likelyBrowseStart judges it.
    chooser.setBrowseStart(likelyBrowseStart(finder.steamLibraries()));
    // Empty on cancel; otherwise the folder set by acceptFolder.
    return chooser.exec() == QDialog::Accepted ? chooser.chosenFolder() : QString();
}
