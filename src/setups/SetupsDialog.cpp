/*
 * Builds the setups dialog: a list of setup names, a table of what applying the chosen setup would
 * change, a column of action buttons and a note line. Each action goes through SetupLibrary, and a
 * non-empty sentence it returns is shown as an error and stops the action. After a change, refresh
 * rebuilds the list and keeps the chosen name while it is still listed. A change of the current
 * item redraws the table and enables the buttons that need a chosen setup. Page names and captions
 * in the table come from a KeySettings catalogue built on first use.
 */
#include "setups/SetupsDialog.h"

#include "controller/ConfController.h"
#include "controller/Dialogs.h"
#include "controller/KeySettings.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QVBoxLayout>

SetupsDialog::SetupsDialog(SetupsHost &host, QWidget *parent) : QDialog(parent), library_(host)
{
    setObjectName(QStringLiteral("SetupsDialog"));
    setWindowTitle(tr("Наборы настроек"));
    resize(800, 420);
    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(tr("Набор хранит значения параметров со страниц под своим именем. Справа — что "
                                "изменит применение выбранного набора; изменения записывает кнопка «Записать»."),
                             this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto *middle = new QHBoxLayout;
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("SetupsList"));
    list_->setMaximumWidth(160);
    differences_ = new QTreeWidget(this);
    differences_->setObjectName(QStringLiteral("SetupsDifferences"));
    differences_->setRootIsDecorated(false);
    differences_->setHeaderLabels({tr("Страница"), tr("Параметр"), tr("В окне"), tr("В наборе")});
    // The values stay whole; a long caption is cut (its hint holds it whole).
    differences_->header()->setStretchLastSection(false);
    differences_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    differences_->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    middle->addWidget(list_);
    middle->addWidget(differences_, 1);

    auto *buttons = new QVBoxLayout;
    // autoDefault is off so that no button becomes a default that Return would press. Buttons
    // flagged as needing a choice are collected so showDifferences can turn them off while nothing
    // is chosen.
    const auto addButton = [&](const char *name, const QString &text, void (SetupsDialog::*slot)(), bool chosen) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        if (chosen)
            needChoice_ << b;
    };
    addButton("SetupsSave", tr("Сохранить текущие…"), &SetupsDialog::saveCurrent, false);
    addButton("SetupsApply", tr("Применить"), &SetupsDialog::applyChosen, true);
    addButton("SetupsRename", tr("Переименовать…"), &SetupsDialog::renameChosen, true);
    addButton("SetupsDelete", tr("Удалить"), &SetupsDialog::deleteChosen, true);
    buttons->addSpacing(12);
    addButton("SetupsExport", tr("Экспорт…"), &SetupsDialog::exportChosen, true);
    addButton("SetupsImport", tr("Импорт…"), &SetupsDialog::importFile, false);
    buttons->addStretch(1);
    middle->addLayout(buttons);
    layout->addLayout(middle, 1);

    auto *bottom = new QHBoxLayout;
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("SetupsNote"));
    note_->setWordWrap(true);
    bottom->addWidget(note_, 1);
    auto *close = new QDialogButtonBox(this);
    // The only dialog button has the reject role, so Close and Escape both end the dialog through
    // reject.
    close->addButton(tr("Закрыть"), QDialogButtonBox::RejectRole);
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    bottom->addWidget(close);
    layout->addLayout(bottom);

    // The signal's text is dropped; showDifferences reads chosen() itself.
    connect(list_, &QListWidget::currentTextChanged, this, &SetupsDialog::showDifferences);
}

SetupsDialog::~SetupsDialog() = default;

void SetupsDialog::refresh()
{
    // The chosen name is read before clear empties the list. It is chosen again if it is still
    // listed, else the first setup is; an empty list leaves nothing chosen and the buttons off.
    const QString was = chosen();
    list_->clear();
    list_->addItems(library_.names());
    choose(was);
    if (list_->currentRow() < 0 && list_->count() > 0)
        list_->setCurrentRow(0);
    // Called directly so the table follows the stored values even when the chosen name itself did
    // not change.
    showDifferences();
}

void SetupsDialog::choose(const QString &name)
{
    // Only an exact match is chosen; a name not listed leaves the current item as it was.
    const QList<QListWidgetItem *> found = list_->findItems(name, Qt::MatchExactly);
    if (!found.isEmpty())
        list_->setCurrentItem(found.first());
}

QString SetupsDialog::chosen() const
{
    // With no current item, as in an empty list, the name is empty, which showDifferences treats
    // as nothing chosen.
    return list_->currentItem() ? list_->currentItem()->text() : QString();
}

void SetupsDialog::showDifferences()
{
    differences_->clear();
    const QString name = chosen();
    for (QPushButton *b : needChoice_)
        b->setEnabled(!name.isEmpty());
    if (name.isEmpty())
        return;
    // The catalogue is built only when a setup is first shown, not when the dialog is made.
    if (!keys_)
        keys_ = std::make_unique<KeySettings>(ConfController::catalogue());
    const std::vector<SetupLibrary::Difference> all = library_.differences(name);
    for (const SetupLibrary::Difference &d : all) {
        // A key with no caption in the catalogue is shown by its key name; the tooltip always adds
        // the raw section and key, as in [Video] Width.
        const KeySetting setting = keys_->of(d.section, d.key);
        auto *item = new QTreeWidgetItem(differences_);
        item->setText(0, setting.pageName);
        item->setText(1, setting.caption.isEmpty() ? d.key : setting.caption);
        // A key the window does not set reads as not set, which keeps it apart from a key set to
        // an empty value.
        item->setText(2, d.windowSet ? d.window : tr("не задан"));
        item->setText(3, d.setup);
        item->setToolTip(1, QStringLiteral("%1\n[%2] %3").arg(item->text(1), d.section, d.key));
    }
    // With no differences, one row spanning every column says so instead of leaving the table
    // blank.
    if (all.empty()) {
        auto *item = new QTreeWidgetItem(differences_);
        item->setText(0, tr("Окно уже показывает значения этого набора."));
        item->setFirstColumnSpanned(true);
    }
}

void SetupsDialog::showNote(const QString &text)
{
    note_->setText(text);
}

bool SetupsDialog::succeeded(const QString &failure)
{
    if (failure.isEmpty())
        return true;
    Dialogs::error(failure);
    return false;
}

void SetupsDialog::saveCurrent()
{
    bool ok = false;
    // The name is trimmed, so a name of spaces only is treated like a cancel.
    const QString name = QInputDialog::getText(this, tr("Сохранить текущие значения"),
                                               tr("Имя нового набора (например, «Онлайн», «VR»):"),
                                               QLineEdit::Normal, QString(), &ok)
                             .trimmed();
    if (!ok || name.isEmpty())
        return;
    // Only an existing name is asked about. If the player declines, replace stays false while the
    // name is still taken, and the check below returns without saving.
    const bool replace = library_.exists(name)
        && Dialogs::confirm(tr("Набор «%1» уже есть. Заменить его текущими значениями окна?").arg(name),
                            windowTitle());
    if (library_.exists(name) && !replace)
        return;
    if (!succeeded(library_.saveCurrent(name, replace)))
        return;
    // refresh keeps the old choice, so the new setup is chosen after it.
    refresh();
    choose(name);
    showNote(tr("Набор «%1» сохранён.").arg(name));
}

void SetupsDialog::applyChosen()
{
    const QString name = chosen();
    // The count is taken before applying, because afterwards the same setup shows no differences;
    // it is the number of keys whose value the window did not already have.
    const size_t count = library_.differences(name).size();
    if (!succeeded(library_.apply(name)))
        return;
    // Applying changes the window's values, not the list, so no list signal redraws the table.
    showDifferences();
    showNote(tr("Набор «%1» применён: изменено параметров — %2. Запишите их кнопкой «Записать».")
                 .arg(name)
                 .arg(count));
}

void SetupsDialog::renameChosen()
{
    const QString from = chosen();
    bool ok = false;
    const QString to = QInputDialog::getText(this, tr("Переименовать набор"), tr("Новое имя набора «%1»:").arg(from),
                                             QLineEdit::Normal, from, &ok)
                           .trimmed();
    // An empty or unchanged new name is no rename, and a failed rename leaves the list as it was.
    if (!ok || to.isEmpty() || to == from || !succeeded(library_.rename(from, to)))
        return;
    refresh();
    choose(to);
}

void SetupsDialog::deleteChosen()
{
    const QString name = chosen();
    // The question comes first; a declined question or a failed removal leaves the list untouched.
    if (!Dialogs::confirm(tr("Удалить набор «%1»?").arg(name), windowTitle()) || !succeeded(library_.remove(name)))
        return;
    refresh();
    showNote(tr("Набор «%1» удалён.").arg(name));
}

void SetupsDialog::exportChosen()
{
    const QString name = chosen();
    const QString start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QLatin1Char('/')
        + QString(name).replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("_"))
        + QStringLiteral(".ini");
    const QString path = QFileDialog::getSaveFileName(this, tr("Экспорт набора «%1»").arg(name), start,
                                                      tr("Наборы настроек (*.ini)"));
    if (path.isEmpty() || !succeeded(library_.exportTo(name, path)))
        return;
    showNote(tr("Набор «%1» записан в файл %2.").arg(name, path));
}

void SetupsDialog::importFile()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Импорт набора настроек"), QString(),
                                                      tr("Наборы настроек (*.ini)"));
    if (path.isEmpty())
        return;
    QString name;
    QString failure = library_.importFrom(path, name, false);
    // The first import never replaces. Any failure for a name that already exists is treated as
    // the name being taken, and the player is asked before importing again with replace.
    if (!failure.isEmpty() && !name.isEmpty() && library_.exists(name)) {
        if (!Dialogs::confirm(tr("Набор «%1» уже есть. Заменить его набором из файла?").arg(name), windowTitle()))
            return;
        failure = library_.importFrom(path, name, true);
    }
    if (!succeeded(failure))
        return;
    // name holds what importFrom derived, either the file's name line or its base name, so that
    // setup is chosen.
    refresh();
    choose(name);
    showNote(tr("Набор «%1» добавлен из файла.").arg(name));
}
