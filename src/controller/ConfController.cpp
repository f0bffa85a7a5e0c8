#include "controller/ConfController.h"

#include "controller/ChangeSteps.h"
#include "controller/ChoiceSnapshot.h"
#include "controller/Dialogs.h"
#include "controller/KeySettings.h"
#include "controller/PageRegistry.h"
#include "controller/SaveChangeRows.h"
#include "controller/WindowChanges.h"
#include "controls/FileText.h"
#include "core/AppError.h"
#include "core/FileDiff.h"
#include "core/GameFiles.h"
#include "core/GameFolderCheck.h"
#include "core/HistoryStore.h"
#include "core/IniFile.h"
#include "joystick/JoystickPage.h"
#include "pages/Pages.h"
#include "platform/AtomicFile.h"
#include "platform/WriteRefusal.h"
#include "settings/SettingCatalogue.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileSystemWatcher>
#include <QLineEdit>
#include <QMetaProperty>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace {

AppError tooLarge(const std::string &path)
{
    return AppError(ConfController::tr("\"Conf.ini\" (%1) больше 64 МБ: файл не загружен и записан не будет")
                        .arg(QString::fromStdString(path))
                        .toStdString());
}

// What failed and why, in the window's language.
QString writeRefusedText(const std::string &path, int error)
{
    const WriteRefusal refusal = WriteRefusal::of(path, error);
    QString reason;
    switch (refusal.reason) {
    case WriteRefusal::Reason::NoPermission:
        reason = ConfController::tr("нет прав на запись (файл или папка только для чтения)");
        break;
    case WriteRefusal::Reason::Protected:
        reason = ConfController::tr("система запрещает любые изменения файла (атрибут «неизменяемый» или «только "
                                    "добавление», chattr)");
        break;
    case WriteRefusal::Reason::ReadOnlyDisk:
        reason = ConfController::tr("диск подключён только для чтения");
        break;
    case WriteRefusal::Reason::DiskFull:
        reason = ConfController::tr("на диске нет места");
        break;
    case WriteRefusal::Reason::TooLarge:
        reason = ConfController::tr("превышен допустимый размер файла");
        break;
    case WriteRefusal::Reason::Other:
        reason = ConfController::tr("ошибка системы");
        break;
    case WriteRefusal::Reason::Unknown:
        reason = ConfController::tr("система отказала в записи, причина неизвестна");
        break;
    }
    if (!refusal.systemText.empty())
        reason += QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(refusal.systemText));
    return ConfController::tr("Не удалось записать %1: %2. Ничего не записано")
        .arg(QString::fromStdString(path), reason);
}

QString keptAtText(int64_t keptAtNs)
{
    return QDateTime::fromMSecsSinceEpoch(keptAtNs / 1000000)
        .toLocalTime()
        .toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

} // namespace

ConfController::ConfController(const std::string &gameFolder, QWidget *controls, JoystickPage &joystick,
                               Asker &asker, QObject *parent)
    : QObject(parent), folder_(gameFolder), gameFolder_(QFile::decodeName(QByteArray::fromStdString(gameFolder))),
      controls_(controls), joystick_(joystick), asker_(asker), model_(tablesInLoadOrder()),
      session_(folder_ + "conf.ini", folder_),
      changes_(std::make_unique<WindowChanges>(model_, controls, joystick, keyEdits_))
{
    keyEdits_.setOnChange([this] { scheduleModifiedCheck(); });
}

ConfController::~ConfController() = default;

QString ConfController::quoted(const std::optional<std::string> &value)
{
    return value ? tr("«%1»").arg(fromFileText(*value)) : tr("нет");
}

const SettingCatalogue &ConfController::catalogue()
{
    static const SettingCatalogue made = PageRegistry::catalogue();
    return made;
}

QString ConfController::activeUser() const
{
    return fromFileText(activeUser_);
}

std::string ConfController::knownBytes() const
{
    return session_.knownBytes() ? *session_.knownBytes() : std::string();
}

void ConfController::start()
{
    started_ = true;
    try {
        load();
        if (ended_)
            return;
        emit loaded();
        offerInterruptedWrite();
    } catch (const std::exception &e) {
        emit loaded();
        Dialogs::error(QString::fromUtf8(e.what()));
    }
}

void ConfController::load()
{
    keyEdits_.clear();
    model_.startLoad();
    try {
        if (!verifyGameFolder())
            return;

        joystick_.loadAssignments(GameFiles::find(userFolder_ + "/", "settings.ini"));

        // The folder check read conf.ini: the passes use the same bytes.
        const std::string path = confPath();
        if (session_.loadRefused())
            throw tooLarge(path);
        if (!watcher_ && !Dialogs::automation()) {
            // Tells the player when another program (the game) changes the file.
            watcher_ = new QFileSystemWatcher(this);
            watcher_->addPath(gameFolder_);
            watcher_->addPath(QString::fromStdString(path));
            connect(watcher_, &QFileSystemWatcher::fileChanged, this, &ConfController::onFileChangedOnDisk);
            connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &ConfController::onFileChangedOnDisk);
        }
        checkFileOnDisk();
        // Another program was writing the file as it was read: the load waited.
        if (session_.loadWaitedMs() > 0)
            emit note(tr("\"Conf.ini\" прочитан после ожидания (%1 мс): другая программа его записывала.")
                          .arg(session_.loadWaitedMs()));

        // The model takes the file's values; the controls built so far show
        // them, the others when their page is built.
        IniFile ini(path, session_.knownBytes());
        runSectionPasses(
            &SectionPass::loadRank, [&](const SectionTable &table) { model_.loadSection(table, ini); },
            [&] { joystick_.loadCurves(ini); });
    } catch (...) {
        // The rows the load did not reach are saved only when the player changes them.
        model_.bind(controls_);
        emit modified(false);
        throw;
    }
    model_.bind(controls_);
    emit modified(false);
}

bool ConfController::verifyGameFolder(std::shared_ptr<const std::string> written)
{
    emit loadStarted();

    // The game folder's own conf.ini, whatever the working folder, found as
    // Windows finds it: the same file the passes read and write.
    session_.setPath(GameFiles::find(folder_, "conf.ini"));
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
        emit fileShown(std::move(written));
    }

    // The Users part of the folder check, as the chooser checks a folder.
    const GameFolderCheck::Result users = GameFolderCheck::users(folder_);
    switch (users.problem) {
    case GameFolderCheck::Problem::NoAllIni:
        Dialogs::warning(tr("Не найден \"all.ini\""));
        endProgram();
        return false;
    case GameFolderCheck::Problem::DamagedAllIni:
        Dialogs::warning(QCoreApplication::translate("UserList", users.detail.c_str()));
        endProgram();
        return false;
    case GameFolderCheck::Problem::NoUserFolder:
        Dialogs::message(tr("Верификация файловой стуктуры"),
                         tr("Каталога, указанного в качестве активного в Settings.ini не существует."));
        endProgram();
        return false;
    default:
        break;
    }
    activeUser_ = users.user;
    userFolder_ = users.userFolder;
    return true;
}

void ConfController::endProgram()
{
    // Nothing else of the pass runs and nothing is written: the callers
    // return, and main ends the program with the status.
    ended_ = true;
    emit programEnded();
    QCoreApplication::exit(Dialogs::endStatus());
}

// Every change of a control's value may change whether there is something to
// save: the model takes the player's edits and "anything to save?" is
// brought up to date once the event is handled. A click, a pick or a
// keystroke is the player's choice even where the value stays what it was (a
// key the file lacks is then written with the value shown).
void ConfController::followControls(QWidget *root)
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
            connect(list, &QComboBox::currentIndexChanged, this, &ConfController::scheduleModifiedCheck);
        if (!model_.isControlOfRow(name))
            continue;
        // Queued: a bar's action moves it only after the signal. The step
        // the check makes knows at once which control the player used.
        const auto chosen = [this, name] {
            lastChosen_ = name;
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

void ConfController::bindBuilt()
{
    if (started_)
        model_.bind(controls_);
}

void ConfController::chooseControl(const QString &name)
{
    if (!started_)
        return;
    model_.takeEdits(controls_);
    model_.choose(name, controls_);
    lastChosen_ = name;
    if (const QWidget *w = controls_->findChild<QWidget *>(name); w && joystick_.isAncestorOf(w))
        joystick_.choose(w);
    scheduleModifiedCheck();
}

void ConfController::revertControl(QWidget *control)
{
    if (started_) {
        hasPendingChanges();
        recordStep();  // an edit not checked yet is a step of its own
    }
    nextStepName_ = tr("Возврат: %1").arg(ChangeSteps::captionOf(catalogue(), control->objectName()));
    model_.revert(control->objectName(), controls_);
    scheduleModifiedCheck();
}

bool ConfController::isControlChanged(const QWidget *control)
{
    // A marker may ask before the queued check took the edit.
    if (started_)
        model_.takeEditsOf(control->objectName(), controls_);
    return model_.isControlChanged(control->objectName());
}

void ConfController::scheduleModifiedCheck()
{
    if (modifiedCheckDue_ || !started_)
        return;
    modifiedCheckDue_ = true;
    QTimer::singleShot(0, this, [this] {
        modifiedCheckDue_ = false;
        const bool pending = hasPendingChanges();
        recordStep();
        emit changesChecked(pending);
    });
}

bool ConfController::hasPendingChanges()
{
    // What the controls show that the model has not taken yet (an edit whose
    // queued check has not run) is the player's too.
    if (started_)
        changes_->takeEdits();
    return changes_->any();
}

ConfController::ComposedSave ConfController::composeSave()
{
    if (started_)
        changes_->takeEdits(true);  // what the controls show that the model has not taken yet
    try {
        return session_.compose(changes_.get());
    } catch (const ConfSession::Failure &failure) {
        throw AppError(failureText(failure).toStdString());
    }
}

QString ConfController::failureText(const ConfSession::Failure &failure) const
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

QString ConfController::historyUnavailableText() const
{
    const std::string folder = historyFolder();
    if (folder.empty())
        return tr("Предыдущая версия \"Conf.ini\" не будет сохранена: не задана папка пользователя "
                  "(HOME, XDG_STATE_HOME).");
    return tr("Предыдущая версия \"Conf.ini\" не будет сохранена: папка %1 недоступна для записи или "
              "принадлежит другому пользователю.")
        .arg(QString::fromStdString(folder));
}

bool ConfController::save()
{
    // Nothing changed, nothing to ask.
    if (!hasPendingChanges()) {
        emit note(tr("Нет изменений для записи."));
        return false;
    }
    if (!confirmSave())
        return false;
    try {
        return writeConf(nullptr);
    } catch (const std::exception &e) {
        Dialogs::error(QString::fromUtf8(e.what()));
    }
    return false;
}

bool ConfController::saveBeforeStart()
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
bool ConfController::confirmSave()
{
    QString question = tr("Вы хотите сохранить изменения?");
    if (!Dialogs::automation() && !HistoryStore(historyFolder()).usable())
        question += QStringLiteral("\n\n") + historyUnavailableText();
    if (Dialogs::automation() || pendingChangesText().isEmpty() || !preview_)
        return Dialogs::confirm(question, QStringLiteral("Halvane"));
    const std::vector<SettingChange> rows = changeRows(*preview_);
    const QString raw = fromFileText(FileDiff::unified(*preview_->before, *preview_->after, "conf.ini"));
    return asker_.confirmSave(question, rows, raw);
}

// The questions of a save are the window's; the controller keeps what the
// answer to a conflict did with each key, for the status bar.
ConfSession::Questions::OnChanged ConfController::changedBeforeRestore(bool deleted)
{
    return asker_.changedBeforeRestore(deleted);
}

ConfSession::Questions::OnConflict ConfController::conflicts(const std::vector<ConfSession::Conflict> &conflicts)
{
    const OnConflict answer = asker_.conflicts(conflicts);
    QStringList outcome;
    for (const ConfSession::Conflict &c : conflicts) {
        const QString key = fromFileText(c.key.second);
        if (answer == OnConflict::KeepMine)
            outcome << tr("%1: записано ваше %2 поверх %3 другой программы").arg(key, quoted(c.mine), quoted(c.onDisk));
        else if (answer == OnConflict::TakeFile)
            outcome << tr("%1: оставлено %2 другой программы").arg(key, quoted(c.onDisk));
    }
    conflictOutcome_ = outcome.join(QStringLiteral("; "));
    return answer;
}

ConfSession::Questions::OnCutShort ConfController::cutShort(const ConfSession::CutShort &cut)
{
    return asker_.cutShort(cut);
}

void ConfController::historyUnavailable()
{
    // The window's confirmation has said so already; the automation says it here.
    if (Dialogs::automation())
        Dialogs::warning(historyUnavailableText());
}

bool ConfController::writeConf(const std::string *replacement)
{
    // The dry run the confirmation showed is what gets written, unless the
    // file changed since (then it is read and composed again).
    ConfSession::SaveResult save;
    if (started_)
        changes_->takeEdits(true);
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
    emit saved(before);
    // A save the system refused wrote nothing: no count of lines for it.
    const bool refused = !save.rowError.empty() && save.linesWritten == 0;
    QString text = refused ? tr("Ничего не записано.") : tr("Записано строк: %1.").arg(save.linesWritten);
    if (!refused && !conflictOutcome_.isEmpty())
        text += QLatin1Char(' ') + conflictOutcome_ + QLatin1Char('.');
    if (!refused && save.othersKept && !replacement)
        text += QLatin1Char(' ')
            + (conflictOutcome_.isEmpty() ? tr("Изменения другой программы в \"Conf.ini\" сохранены.")
                                          : tr("Остальные изменения другой программы сохранены."));
    // Undoing past a save would undo against the file as it was. The save's
    // note needs no word of it: the arrows turn grey.
    if (!replacement && !refused)
        dropSteps(false);
    emit note(withStepsDropped(text));
    emit modified(hasPendingChanges());
    if (!save.rowError.empty()) {
        // The store's refusal of the first write, said with its reason.
        if (!Dialogs::automation() && save.rowError == "Unable to write to " + confPath())
            throw AppError(writeRefusedText(confPath(), 0).toStdString());
        throw AppError(save.rowError);
    }
    return true;
}

std::string ConfController::pendingDiff()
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

QString ConfController::pendingChangesText()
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
std::vector<SettingChange> ConfController::changeRows(const ComposedSave &save) const
{
    std::unique_ptr<KeySettings> settings;  // made when a key needs it
    return saveChangeRows(*save.before, *save.after, [&settings](const QString &section, const QString &key) {
        if (!settings)
            settings = std::make_unique<KeySettings>(catalogue());
        return settings->of(section, key);
    });
}

void ConfController::checkFileOnDisk()
{
    const std::string path = confPath();
    if (watcher_ && !watcher_->files().contains(QString::fromStdString(path)))
        watcher_->addPath(QString::fromStdString(path));  // a rename over it ends the old watch
    emit diskStateChanged(session_.changedOnDisk());
}

void ConfController::rereadFile()
{
    if (hasPendingChanges()
        && !Dialogs::confirm(tr("Отменить несохранённые изменения и перечитать \"Conf.ini\"?"),
                             QStringLiteral("Halvane")))
        return;
    reloadFromDisk();
    if (!ended_) {
        emit note(withStepsDropped(tr("\"Conf.ini\" перечитан.")));
        emit modified(hasPendingChanges());
    }
}

void ConfController::onFileChangedOnDisk()
{
    checkFileOnDisk();
    if (session_.changedOnDisk())
        followFileOnDisk();
}

// Another program (the game) changed conf.ini: every setting the player did
// not change shows its new value at once, as an editor reloads a buffer
// without unsaved changes; the player's own changes stay theirs (the save
// asks where both changed a key). The status bar names what changed there.
void ConfController::followFileOnDisk()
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
    if (!hasPendingChanges()) {
        reloadFromDisk();  // the listing, the curves and every setting
    } else {
        recordStep();  // the player's last edit stays a step of its own
        model_.followFile(now, controls_);
        // A choice of the file's old value is no choice now: no step for it.
        if (last_)
            last_ = std::make_unique<ChoiceSnapshot>(takeSnapshot());
    }
    QString text = keys.isEmpty() ? QString() : tr("Другая программа изменила: %1.").arg(keys.join(QStringLiteral(", ")));
    text = withStepsDropped(text);
    if (!text.isEmpty())
        emit note(text);
    scheduleModifiedCheck();
}

void ConfController::reloadFromDisk()
{
    dropSteps(true);
    try {
        load();
    } catch (const std::exception &e) {
        Dialogs::error(QString::fromUtf8(e.what()));
    }
    if (!ended_)
        emit loaded();
}

bool ConfController::restoreAtStart(const std::string &damaged, const std::string &version, const QString &when)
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

void ConfController::offerInterruptedWrite()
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

void ConfController::restoreVersion(const std::string &bytes, const QString &label)
{
    if (!Dialogs::confirm(tr("Восстановить \"Conf.ini\" в версии «%1»? Настройки в окне будут "
                             "перечитаны из файла.")
                              .arg(label),
                          QStringLiteral("Halvane")))
        return;
    putVersionInPlace(bytes);
}

// An earlier version goes in place the way a save does, then is loaded.
void ConfController::putVersionInPlace(const std::string &bytes)
{
    try {
        writeConf(&bytes);
    } catch (const std::exception &e) {
        Dialogs::error(QString::fromUtf8(e.what()));
    }
}

std::vector<SetupEntry> ConfController::setupValues()
{
    if (started_)
        model_.takeEdits(controls_);
    return model_.currentEntries();
}

void ConfController::applySetupValues(const std::vector<SetupEntry> &values, const QString &setupName)
{
    if (started_) {
        hasPendingChanges();
        recordStep();  // an edit not checked yet is a step of its own
    }
    if (!setupName.isEmpty())
        nextStepName_ = tr("Набор настроек «%1»").arg(setupName);
    model_.chooseEntries(values, controls_);
    scheduleModifiedCheck();
}

// ---- undo and redo

ChoiceSnapshot ConfController::takeSnapshot() const
{
    return {model_.choices(), joystick_.curves().choice(), joystick_.wideRange(), keyEdits_.edits()};
}

// What a load leaves: nothing chosen, the curves as the file holds them.
ChoiceSnapshot ConfController::loadedSnapshot() const
{
    return {{}, joystick_.curves().fileChoice(), -1, {}};
}

void ConfController::recordStep()
{
    if (!started_ || ended_ || restoring_ || !keepSteps_)
        return;
    ChoiceSnapshot now = takeSnapshot();
    const ChoiceSnapshot before = last_ ? *last_ : loadedSnapshot();
    if (now.sameChoices(before))
        return;
    const QString name = std::exchange(nextStepName_, QString());
    const QString chosen = std::exchange(lastChosen_, QString());
    if (!steps_)
        steps_ = std::make_unique<ChangeSteps>(model_, joystick_.curves(), catalogue(),
                                               [this](const ChoiceSnapshot &s) { restoreSnapshot(s); });
    // A click is a step of its own; a drag or typing joins the step before.
    const QWidget *control = chosen.isEmpty() ? nullptr : controls_->findChild<QWidget *>(chosen);
    const bool click = qobject_cast<const QAbstractButton *>(control)
        || qobject_cast<const QAbstractButton *>(QApplication::focusWidget());
    steps_->record(before, now, name, !click, QDateTime::currentMSecsSinceEpoch());
    last_ = std::make_unique<ChoiceSnapshot>(std::move(now));
    emit stepsChanged();
}

void ConfController::restoreSnapshot(const ChoiceSnapshot &snapshot)
{
    {
        const QScopedValueRollback<bool> restoring(restoring_, true);
        model_.restoreChoices(snapshot.rows, controls_);
        joystick_.restoreCurves(snapshot.curves, snapshot.range);
        keyEdits_.clear();
        for (const KeyEdits::Edit &edit : snapshot.keyEdits) {
            if (edit.remove)
                keyEdits_.remove(edit.section, edit.key);
            else
                keyEdits_.set(edit.section, edit.key, edit.value);
        }
    }
    // The next step starts from what the controls show now.
    changes_->takeEdits();
    last_ = std::make_unique<ChoiceSnapshot>(takeSnapshot());
    emit choicesRestored();
    scheduleModifiedCheck();
}

void ConfController::undo()
{
    if (!started_ || ended_)
        return;
    hasPendingChanges();
    recordStep();  // an edit not checked yet is undone first
    if (!steps_ || !steps_->canUndo())
        return;
    steps_->undo();
    emit stepsChanged();
}

void ConfController::redo()
{
    if (!started_ || ended_)
        return;
    hasPendingChanges();
    recordStep();  // an edit since the undo ends what there was to redo
    if (!steps_ || !steps_->canRedo())
        return;
    steps_->redo();
    emit stepsChanged();
}

QString ConfController::undoName() const
{
    return steps_ && steps_->canUndo() ? steps_->undoName() : QString();
}

QString ConfController::redoName() const
{
    return steps_ && steps_->canRedo() ? steps_->redoName() : QString();
}

void ConfController::dropSteps(bool loaded)
{
    if (steps_ && steps_->clear()) {
        stepsDropped_ = loaded;  // a reload or a restore says so
        emit stepsChanged();
    }
    nextStepName_.clear();
    if (loaded)
        last_.reset();
    else
        last_ = std::make_unique<ChoiceSnapshot>(takeSnapshot());
}

QString ConfController::withStepsDropped(const QString &text)
{
    if (!std::exchange(stepsDropped_, false))
        return text;
    const QString news = tr("История изменений очищена.");
    return text.isEmpty() ? news : text + QLatin1Char(' ') + news;
}
