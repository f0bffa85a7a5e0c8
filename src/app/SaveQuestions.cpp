/*
 * Implements the controller's Asker with the window's dialogs. Each question method builds a
 * Russian text from the session data and asks through a Dialogs helper. It then maps that helper's
 * answer enum onto the controller's own enum. confirmSave instead shows a modal SaveConfirmation
 * parented to the window.
 */
#include "app/SaveQuestions.h"

#include "app/SaveConfirmation.h"
#include "controller/Dialogs.h"
#include "controls/FileText.h"

#include <QStringList>

namespace {

QString conflictLine(const ConfSession::Conflict &c)
{
    // Section and key are file text converted with fromFileText, and both values go through
    // ConfController::quoted, e.g. "[sound] volume: в файле …, в окне …".
    return SaveQuestions::tr("[%1] %2: в файле %3, в окне %4")
        .arg(fromFileText(c.key.first), fromFileText(c.key.second), ConfController::quoted(c.onDisk),
             ConfController::quoted(c.mine));
}

} // namespace

SaveQuestions::OnChanged SaveQuestions::changedBeforeRestore(bool deleted)
{
    const QString text = deleted ? tr("Файл \"Conf.ini\" удален другой программой после загрузки.")
                                 : tr("Файл \"Conf.ini\" изменен другой программой после загрузки.");
    // The common closing sentence is appended to either lead, so deletion and change offer the
    // same three choices.
    switch (Dialogs::askChanged(text
                                + tr(" Перечитать его (изменения в окне будут потеряны), "
                                     "записать поверх или отменить запись?"))) {
    case Dialogs::ChangedAnswer::Reload:
        return OnChanged::Reload;
    case Dialogs::ChangedAnswer::Overwrite:
        return OnChanged::Overwrite;
    case Dialogs::ChangedAnswer::Cancel:
        // Cancel leaves the switch for the shared return below, which also catches any answer
        // value not listed.
        break;
    }
    return OnChanged::Cancel;
}

SaveQuestions::OnConflict SaveQuestions::conflicts(const std::vector<ConfSession::Conflict> &conflicts)
{
    QStringList lines;
    // One line per conflict, in the given order, set between the lead sentence and the closing
    // question.
    for (const ConfSession::Conflict &c : conflicts)
        lines << conflictLine(c);
    const QString text = tr("Другая программа изменила в \"Conf.ini\" и те параметры, "
                            "что изменены в окне:")
        + QLatin1Char('\n') + lines.join(QLatin1Char('\n'))
        + QLatin1Char('\n') + tr("Взять значения из файла, оставить свои или отменить запись?");
    switch (Dialogs::askConflict(text)) {
    case Dialogs::ConflictAnswer::TakeFile:
        return OnConflict::TakeFile;
    case Dialogs::ConflictAnswer::KeepMine:
        return OnConflict::KeepMine;
    case Dialogs::ConflictAnswer::Cancel:
        break;
    }
    return OnConflict::Cancel;
}

SaveQuestions::OnCutShort SaveQuestions::cutShort(const ConfSession::CutShort &cut)
{
    QStringList what;
    // Each reason is added only when it holds. With both, they are joined by "; "; with neither,
    // the %1 slot stays empty.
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

bool SaveQuestions::confirmSave(const QString &question, const std::vector<SettingChange> &rows,
                                const QString &rawDiff)
{
    SaveConfirmation box(question, rows, rawDiff, window_);
    // exec() runs the box modally; any result other than Yes, closing the box included, counts as
    // a refusal.
    return box.exec() == QMessageBox::Yes;
}
