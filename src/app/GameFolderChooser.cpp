/*
 * Lets the player pick a game folder from a dialog listing two sections, recently opened folders
 * and folders found by a search, or browse for any folder. Each folder item keeps its path in
 * kFolderRole; headings and notes carry no path and cannot be selected, and the open button and
 * openSelected both accept only a selected item with a path. choose gathers recent folders that
 * still hold conf.ini, deduplicated by canonical path, runs the finder over home and WINEPREFIX
 * under a wait cursor, drops found folders already among the recent ones, and runs the dialog. It
 * returns the chosen folder, or an empty string when cancelled.
 */
#include "app/GameFolderChooser.h"

#include "app/RecentGameFolders.h"
#include "core/GameFolderFinder.h"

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

namespace {

// The item shows native separators; the role keeps the path as given.
const int kFolderRole = Qt::UserRole;

QString canonicalOrSame(const QString &folder)
{
    const QString c = QFileInfo(folder).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist, so the cleaned absolute path is
    // compared instead: a missing "/games/x/../y" becomes "/games/y".
    return c.isEmpty() ? QDir::cleanPath(QDir(folder).absolutePath()) : c;
}

} // namespace

GameFolderChooser::GameFolderChooser(Purpose purpose, const QStringList &recent, const QStringList &found,
                                     const QString &current, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("GameFolderChooser"));
    setWindowTitle(tr("Halvane — папка игры"));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/icon.png")));

    auto *layout = new QVBoxLayout(this);
    // The text depends on whether the chooser opens at start or on request.
    auto *prompt = new QLabel(purpose == AtStart
                                  ? tr("Рядом с программой нет \"Conf.ini\". Выберите папку игры "
                                       "(в ней лежат conf.ini и папка Users):")
                                  : tr("Выберите другую папку игры (в ней лежат conf.ini и папка Users):"),
                              this);
    prompt->setWordWrap(true);
    layout->addWidget(prompt);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("GameFolders"));
    // Long paths keep their start and end, losing the middle.
    list_->setTextElideMode(Qt::ElideMiddle);
    list_->setUniformItemSizes(true);
    layout->addWidget(list_);
    addSection(tr("Открывались раньше"), recent);
    addSection(tr("Найдены на этом компьютере"), found);
    if (recent.isEmpty() && found.isEmpty()) {
        auto *none = new QListWidgetItem(tr("Папки игры не найдены: укажите её кнопкой «Обзор…»"), list_);
        // Enabled but not selectable.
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
    connect(buttons, &QDialogButtonBox::accepted, this, &GameFolderChooser::openSelected);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::itemDoubleClicked, this, &GameFolderChooser::openSelected);
    // Headings and notes have no path, so selecting one leaves open disabled.
    const auto followSelection = [this] {
        const QListWidgetItem *item = list_->currentItem();
        openButton_->setEnabled(item && item->isSelected() && !item->data(kFolderRole).toString().isEmpty());
    };
    connect(list_, &QListWidget::itemSelectionChanged, this, followSelection);

    // The first folder but the current one is picked already: Enter opens it.
    const QString currentFolder = current.isEmpty() ? QString() : canonicalOrSame(current);
    // Headings are passed over by their empty path: with recent folders [current, B], B is picked.
    for (int i = 0; i < list_->count(); ++i) {
        const QString folder = list_->item(i)->data(kFolderRole).toString();
        if (!folder.isEmpty() && canonicalOrSame(folder) != currentFolder) {
            list_->setCurrentRow(i);
            break;
        }
    }
    followSelection();
    // With no row picked, Enter and focus go to browsing.
    if (list_->currentItem()) {
        list_->setFocus();
    } else {
        // Nothing to pick: Enter browses.
        browseButton->setDefault(true);
        browseButton->setFocus();
    }
    resize(560, 320);
}

void GameFolderChooser::addSection(const QString &heading, const QStringList &folders)
{
    // An empty list adds no heading either.
    if (folders.isEmpty())
        return;
    auto *title = new QListWidgetItem(heading, list_);
    QFont bold = list_->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setFlags(Qt::ItemIsEnabled);  // a heading: not to be picked
    for (const QString &folder : folders) {
        auto *item = new QListWidgetItem(QDir::toNativeSeparators(folder), list_);
        item->setData(kFolderRole, folder);
        item->setToolTip(QDir::toNativeSeparators(folder));
    }
}

void GameFolderChooser::openSelected()
{
    const QListWidgetItem *item = list_->currentItem();
    // The same checks as followSelection, since a double click on a heading also arrives here.
    if (!item || !item->isSelected() || item->data(kFolderRole).toString().isEmpty())
        return;
    chosen_ = item->data(kFolderRole).toString();
    accept();
}

void GameFolderChooser::browse()
{
    // Opens at the home folder; an empty result means the dialog was cancelled.
    const QString folder = QFileDialog::getExistingDirectory(this, tr("Папка игры"), QDir::homePath());
    if (folder.isEmpty())
        return;
    chosen_ = QDir::cleanPath(folder);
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
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The search roots are the home folder and WINEPREFIX, which is an empty string when the
    // variable is unset.
    GameFolderFinder finder({QFile::encodeName(QDir::homePath()).toStdString(),
                             QFile::encodeName(qEnvironmentVariable("WINEPREFIX")).toStdString()});
    QStringList found;
    for (const std::string &path : finder.find()) {
        const QString folder = QFile::decodeName(QByteArray::fromStdString(path));
        // Found folders are compared only with the recent ones, which alone fill seen.
        if (!seen.contains(canonicalOrSame(folder)))
            found << folder;
    }
    QApplication::restoreOverrideCursor();

    GameFolderChooser chooser(purpose, recent, found, current, parent);
    // An empty string tells the caller the chooser was cancelled.
    return chooser.exec() == QDialog::Accepted ? chooser.chosenFolder() : QString();
}
