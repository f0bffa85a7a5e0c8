/*
 * Gives the editor a button that saves, starts the game the way a GameStartPlan works out, and
 * then ends the editor. The plan is built from the game folder, the remembered game program and
 * the system's surroundings. It is first worked out when the player hovers over or focuses the
 * button, to set its tooltip and whether it is enabled. It is worked out again on every click. A
 * click asks for the game program when the plan lacks one, saves through the window's callbacks,
 * releases the hot key and starts the game detached. The window ends only once the game has
 * started.
 */
#include "launch/SaveAndStart.h"

#include "controller/Dialogs.h"
#include "core/GameStartPlan.h"
#include "launch/GameProgramChoice.h"
#include "platform/ProgramStart.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QPushButton>
#include <QRect>
#include <QRegularExpression>
#include <algorithm>
#include <utility>

namespace {

// Paths go to the system as its bytes: UTF-8 on Windows, the locale's
// file names elsewhere.
std::string systemPath(const QString &path)
{
#ifdef Q_OS_WIN
    return path.toStdString();
#else
    return QFile::encodeName(path).toStdString();
#endif
}

QString shownPath(const std::string &path)
{
#ifdef Q_OS_WIN
    return QString::fromStdString(path);
#else
    return QFile::decodeName(QByteArray::fromStdString(path));
#endif
}

// An argument as a shell would need it, for the player to read (nothing
// runs through a shell).
QString quotedForReading(const std::string &argument)
{
    const QString text = shownPath(argument);
    // Text with no whitespace, quote, backslash, dollar or backtick is shown as it is. Anything
    // else, the empty string included, goes in single quotes, with each inner quote written as
    // '\''. For example, it's becomes 'it'\''s'.
    if (!text.isEmpty() && !text.contains(QRegularExpression(QStringLiteral("[\\s'\"\\\\$`]"))))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

const int kMinimumWidth = 200;

} // namespace

QPushButton *SaveAndStart::makeButton(QWidget *parent, const std::string &gameFolder, Window window)
{
    auto *button = new QPushButton(tr("Записать и запустить игру"), parent);
    button->setObjectName(QStringLiteral("SaveAndStartBtn"));
    // The SaveAndStart is parented to the button, so it lives and dies with it.
    new SaveAndStart(button, gameFolder, std::move(window));
    return button;
}

void SaveAndStart::placeRow(QPushButton *save, QPushButton *start, const QRect &row)
{
    // The start button is at least kMinimumWidth wide, or wider if its text needs it. The save
    // button takes the rest of the row less a one-pixel gap. For example, a 600-wide row with a
    // 150-wide hint gives start 200 and save 399.
    const int width = std::max(kMinimumWidth, start->sizeHint().width());
    save->setGeometry(row.x(), row.y(), row.width() - width - 1, row.height());
    start->setGeometry(row.x() + row.width() - width, row.y(), width, row.height());
}

SaveAndStart::SaveAndStart(QPushButton *button, const std::string &gameFolder, Window window)
    : QObject(button), button_(button), folder_(gameFolder), gameFolder_(shownPath(gameFolder)),
      window_(std::move(window))
{
    // Trailing slashes are dropped, but a lone '/' is kept so the path never becomes empty.
    while (gameFolder_.size() > 1 && gameFolder_.endsWith(QLatin1Char('/')))
        gameFolder_.chop(1);
    button->installEventFilter(this);
    connect(button, &QPushButton::clicked, this, &SaveAndStart::run);
}

bool SaveAndStart::eventFilter(QObject *watched, QEvent *event)
{
    // The way is looked for when the player first turns to the button.
    if (watched == button_ && !planned_
        && (event->type() == QEvent::Enter || event->type() == QEvent::FocusIn || event->type() == QEvent::ToolTip))
        showPlan();
    return QObject::eventFilter(watched, event);
}

GameStartPlan SaveAndStart::plan() const
{
    GameStartPlan::Surroundings around;
    around.home = qgetenv("HOME").toStdString();
#ifdef Q_OS_WIN
    around.windows = true;
#endif
    // The plan uses this to learn whether a launcher name is found on the search path.
    around.installed = [](const std::string &name) { return !ProgramStart::findOnPath(name).empty(); };
    return GameStartPlan(folder_, systemPath(GameProgramChoice::remembered(gameFolder_)), around);
}

void SaveAndStart::showPlan()
{
    planned_ = true;
    const GameStartPlan plan = this->plan();
    button_->setToolTip(hintFor(plan));
    // A missing game program leaves the button enabled, since a click asks for one; every other
    // problem disables it.
    button_->setEnabled(plan.ready() || plan.problem() == GameStartPlan::Problem::NoGameProgram);
}

QString SaveAndStart::hintFor(const GameStartPlan &plan) const
{
    const QString what = shownPath(plan.what());
    // Problems that block the start get a message of their own. Otherwise the hint names the way
    // the game starts and, where it applies, says the program will be asked for or shows the
    // remembered one.
    switch (plan.problem()) {
    case GameStartPlan::Problem::NoSteamApp:
        return tr("Запуск игры недоступен: Steam не знает игры в папке \"%1\" (нет её appmanifest_*.acf "
                  "в библиотеке)")
            .arg(what);
    case GameStartPlan::Problem::NoPlace:
        return tr("Запуск игры недоступен: папка игры не в библиотеке Steam, не в игре Lutris, не в "
                  "бутылке Bottles и не в префиксе Wine");
    case GameStartPlan::Problem::NoLauncher:
        return tr("Запуск игры недоступен: не найдена программа \"%1\"").arg(shownPath(plan.launcher()));
    case GameStartPlan::Problem::None:
    case GameStartPlan::Problem::NoGameProgram:
        break;
    }
    QString how;
    switch (plan.way()) {
    case GameStartPlan::Way::Steam:
        how = tr("через Steam (приложение %1)").arg(what);
        break;
    case GameStartPlan::Way::Lutris:
        how = tr("через Lutris (%1)").arg(what);
        break;
    case GameStartPlan::Way::Bottles:
        how = tr("в Bottles (бутылка \"%1\")").arg(what);
        break;
    case GameStartPlan::Way::Wine:
        how = tr("в Wine (префикс %1)").arg(what);
        break;
    case GameStartPlan::Way::Windows:
    case GameStartPlan::Way::None:
        break;
    }
    QString hint = how.isEmpty() ? tr("Записать изменения, запустить игру и закрыть программу")
                                 : tr("Записать изменения, запустить игру %1 и закрыть программу").arg(how);
    if (plan.problem() == GameStartPlan::Problem::NoGameProgram)
        hint += QLatin1Char('\n') + tr("Программа игры (*.exe) будет выбрана при первом запуске");
    else if (plan.needsGameProgram())
        hint += QLatin1Char('\n') + tr("Программа игры: %1").arg(QDir::toNativeSeparators(
                                            GameProgramChoice::remembered(gameFolder_)));
    return hint;
}

QString SaveAndStart::commandText(const GameStartPlan &plan) const
{
    QStringList words;
    // Environment assignments come before the program, as a shell would take them, so the player
    // can read the text as one command line.
    for (const auto &[name, value] : plan.environment())
        words << QString::fromStdString(name) + QLatin1Char('=') + quotedForReading(value);
    words << quotedForReading(plan.program());
    for (const std::string &argument : plan.arguments())
        words << quotedForReading(argument);
    return tr("%1 (в папке %2)").arg(words.join(QLatin1Char(' ')), QDir::toNativeSeparators(shownPath(plan.workingFolder())));
}

void SaveAndStart::chooseGameProgram(const QString &program)
{
    GameProgramChoice::remember(gameFolder_, program);
    // The next hover then works the plan out again with the new program.
    planned_ = false;
}

void SaveAndStart::run()
{
    // started_ becomes true only once this click has started the game.
    started_ = false;
    GameStartPlan plan = this->plan();
    if (plan.problem() == GameStartPlan::Problem::NoGameProgram) {
        // Chosen before the save: a cancel leaves everything as it was.
        const QString likeliest = shownPath(GameStartPlan::likeliestProgram(plan.workingFolder()));
        // Under automation no dialog is shown, and the empty choice is reported as an error. When
        // the player cancels, the method returns silently.
        const QString program = Dialogs::automation()
            ? QString()
            : GameProgramChoice::ask(button_->window(), shownPath(plan.workingFolder()), likeliest);
        if (program.isEmpty()) {
            if (Dialogs::automation())
                Dialogs::error(tr("Не выбрана программа игры (*.exe)"));
            return;
        }
        GameProgramChoice::remember(gameFolder_, program);
        // The plan is worked out again so that it uses the program just remembered.
        plan = this->plan();
    }
    // An unready plan disables the button and shows its hint both as the tooltip and as an error,
    // and nothing is saved.
    if (!plan.ready()) {
        planned_ = true;
        button_->setToolTip(hintFor(plan));
        button_->setEnabled(false);
        Dialogs::error(hintFor(plan));
        return;
    }
    // The game does not start when saving fails.
    if (!window_.save())
        return;
    // The game needs the Escape key, which the editor holds while it runs.
    window_.holdHotKey(false);
    ProgramStart::Command command{plan.program(), plan.arguments(), plan.environment(), plan.workingFolder()};
    std::string error;
    if (!ProgramStart::startDetached(command, error)) {
        // The editor keeps running after a failed start, so it takes the hot key back. The error
        // message says the changes were already written.
        window_.holdHotKey(true);
        Dialogs::error(tr("Игра не запущена: %1 — %2.\nИзменения записаны.")
                           .arg(commandText(plan), QString::fromLocal8Bit(error.c_str())));
        return;
    }
    started_ = true;
    window_.end();
}
