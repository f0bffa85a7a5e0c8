/*
 * Runs setup-store actions for the window and turns each result into a translated sentence, empty
 * on success. Every call builds a new SetupStore from the host's folder and owned keys. Names move
 * between QString and the file's code page through toFileText and fromFileText, and a name that
 * does not come back unchanged is refused before the store is touched. differences matches a
 * stored setup against the host's current values by folded section and key. importFrom checks the
 * file's kind and size, parses it against the owned keys, then saves it under its name line or its
 * file name.
 */
#include "setups/SetupLibrary.h"

#include "core/IniNames.h"
#include "setups/SetupsHost.h"
#include "controls/FileText.h"
#include "platform/FileSystem.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <map>

namespace {

// Gives the platform file functions the path in the byte form QFile::encodeName produces.
std::string systemPath(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace

SetupLibrary::SetupLibrary(SetupsHost &host) : host_(host) {}

SetupStore SetupLibrary::store() const
{
    return SetupStore(host_.setupsFolder(), host_.ownedKeys());
}

QStringList SetupLibrary::names() const
{
    QStringList names;
    for (const SetupStore::Setup &s : store().list())
        names << fromFileText(s.name);
    return names;
}

bool SetupLibrary::exists(const QString &name) const
{
    return store().find(toFileText(name)).has_value();
}

std::vector<SetupLibrary::Difference> SetupLibrary::differences(const QString &name) const
{
    std::vector<Difference> out;
    const std::optional<SetupStore::Setup> setup = store().find(toFileText(name));
    if (!setup)
        return out;
    // Both sides are keyed by folded section and key, so entries that fold alike are one key; if
    // two window entries fold alike, the later one's value is kept.
    std::map<std::pair<std::string, std::string>, std::string> window;
    for (const SetupEntry &e : host_.currentValues())
        window[{IniNames::folded(e.section), IniNames::folded(e.key)}] = e.value;
    for (const SetupEntry &e : setup->entries) {
        const auto it = window.find({IniNames::folded(e.section), IniNames::folded(e.key)});
        // Equal values are no difference. A key the window has no value for is still listed: a
        // setup holding [A] b=1 with no window value gives {A, b, empty, 1, windowSet false}.
        if (it != window.end() && it->second == e.value)
            continue;
        out.push_back({fromFileText(e.section), fromFileText(e.key),
                       it == window.end() ? QString() : fromFileText(it->second), fromFileText(e.value),
                       it != window.end()});
    }
    return out;
}

QString SetupLibrary::outcomeText(SetupStore::Outcome outcome, const QString &name) const
{
    switch (outcome) {
    case SetupStore::Outcome::Done:
        return QString();
    case SetupStore::Outcome::NoFolder:
        return tr("Наборы настроек негде хранить: нет своей папки пользователя (%1).")
            .arg(QString::fromStdString(host_.setupsFolder()));
    case SetupStore::Outcome::BadName:
        return tr("Имя набора «%1» не подходит: оно пустое, длиннее %2 знаков или содержит управляющие знаки.")
            .arg(name)
            .arg(SetupFile::kMaxNameLength);
    case SetupStore::Outcome::Exists:
        return tr("Набор «%1» уже есть.").arg(name);
    case SetupStore::Outcome::Missing:
        return tr("Набора «%1» нет.").arg(name);
    case SetupStore::Outcome::Failed:
        break;
    }
    // Failed, and any outcome value not listed above, ends here with the write-failure sentence.
    return tr("Не удалось записать набор «%1» в папку %2.").arg(name, QString::fromStdString(host_.setupsFolder()));
}

// A name must come back from the file's code page unchanged.
static bool fitsCodePage(const QString &name)
{
    // A name holding a character the code page cannot carry comes back different, so it is refused
    // as BadName before anything is written.
    return fromFileText(toFileText(name)) == name;
}

QString SetupLibrary::saveCurrent(const QString &name, bool replace)
{
    if (!fitsCodePage(name))
        return outcomeText(SetupStore::Outcome::BadName, name);
    SetupStore s = store();
    return outcomeText(s.save(toFileText(name), host_.currentValues(), replace), name);
}

QString SetupLibrary::apply(const QString &name)
{
    // Only a missing setup is reported here, since applyValues gives no outcome of its own.
    const std::optional<SetupStore::Setup> setup = store().find(toFileText(name));
    if (!setup)
        return outcomeText(SetupStore::Outcome::Missing, name);
    host_.applyValues(setup->entries, name);
    return QString();
}

QString SetupLibrary::rename(const QString &from, const QString &to)
{
    if (!fitsCodePage(to))
        return outcomeText(SetupStore::Outcome::BadName, to);
    SetupStore s = store();
    const SetupStore::Outcome outcome = s.rename(toFileText(from), toFileText(to));
    // A missing setup is named by its old name and every other outcome by the new one; renaming A
    // to B after A was removed says that A does not exist.
    return outcomeText(outcome, outcome == SetupStore::Outcome::Missing ? from : to);
}

QString SetupLibrary::remove(const QString &name)
{
    SetupStore s = store();
    return outcomeText(s.remove(toFileText(name)), name);
}

QString SetupLibrary::exportTo(const QString &name, const QString &path) const
{
    const std::optional<SetupStore::Setup> setup = store().find(toFileText(name));
    if (!setup)
        return outcomeText(SetupStore::Outcome::Missing, name);
    // The exported text is formatted from the stored entries and the setup's own name, not from
    // the window's values.
    const std::string bytes = SetupFile::format(setup->name, setup->entries);
    // QSaveFile writes to a temporary file and replaces path only on commit, so a failed write
    // leaves a file already at path as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size())
        || !file.commit())
        return tr("Не удалось записать файл %1: %2").arg(path, file.errorString());
    return QString();
}

QString SetupLibrary::problemText(const SetupFile::Result &read)
{
    // The line text is built up front for the problems that name a line; the others ignore it.
    const QString line = tr("строка %1").arg(read.line);
    switch (read.problem) {
    case SetupFile::Problem::None:
        return QString();
    case SetupFile::Problem::TooLarge:
        // kMaxBytes is shown in whole kilobytes by integer division.
        return tr("файл больше %1 КБ: набор настроек не бывает таким большим").arg(SetupFile::kMaxBytes / 1024);
    case SetupFile::Problem::LineBreak:
        return tr("%1: разрыв строки внутри значения").arg(line);
    case SetupFile::Problem::Control:
        return tr("%1: управляющий знак").arg(line);
    case SetupFile::Problem::Malformed:
        return tr("%1: это не раздел и не строка «ключ=значение»").arg(line);
    case SetupFile::Problem::OtherSection:
        return tr("%1: раздел [%2] не задаётся на страницах программы").arg(line, fromFileText(read.section));
    case SetupFile::Problem::UnownedKey:
        return tr("%1: ключ %3 раздела [%2] не задаётся на страницах программы")
            .arg(line, fromFileText(read.section), fromFileText(read.key));
    case SetupFile::Problem::Twice:
        return tr("%1: ключ %3 раздела [%2] указан второй раз")
            .arg(line, fromFileText(read.section), fromFileText(read.key));
    case SetupFile::Problem::BadName:
        return tr("%1: имя набора пустое, длиннее %2 знаков или содержит управляющие знаки")
            .arg(line)
            .arg(SetupFile::kMaxNameLength);
    case SetupFile::Problem::Empty:
        return tr("в файле нет ни одного параметра");
    }
    // A problem value outside the listed ones yields no text.
    return QString();
}

QString SetupLibrary::importFrom(const QString &path, QString &name, bool replace)
{
    // The path is converted once and used for both the size check and the read.
    const std::string file = systemPath(path);
    const QString refused = tr("Файл %1 не принят как набор настроек: %2.");
    uint64_t size = 0;
    // A directory, a missing path or any other non-regular file is refused before anything is
    // read.
    if (!FileSystem::regularFileSize(file, size))
        return refused.arg(path, tr("это не обычный файл или его нет"));
    // A file over kMaxBytes is refused from its size alone, with the same sentence problemText
    // gives for TooLarge.
    if (size > SetupFile::kMaxBytes) {
        SetupFile::Result large;
        large.problem = SetupFile::Problem::TooLarge;
        return refused.arg(path, problemText(large));
    }
    // Read without waiting: a pipe or a device put in the file's place reads as nothing.
    const SetupFile::Result read = SetupFile::parse(FileSystem::readStart(file, SetupFile::kMaxBytes + 1),
                                                    host_.ownedKeys());
    // The parse result already carries the problem and the line for keys or sections the pages do
    // not own, repeated keys, bad lines and files without parameters.
    if (!read.ok())
        return refused.arg(path, problemText(read));
    // name is set before the checks below, so the caller gets it even on failure. A file
    // Online.ini with no name line is named Online, and a.b.ini becomes a.b, since
    // completeBaseName keeps everything before the last dot.
    name = read.name.empty() ? QFileInfo(path).completeBaseName() : fromFileText(read.name);
    // A name taken from the file's own name was never checked by parse, so it must still pass both
    // the code-page round trip and the store's name rule.
    if (!fitsCodePage(name) || !SetupFile::isValidName(toFileText(name)))
        return outcomeText(SetupStore::Outcome::BadName, name);
    SetupStore s = store();
    return outcomeText(s.save(toFileText(name), read.entries, replace), name);
}
