#include "core/ConfSession.h"

#include "core/AppError.h"
#include "core/FileDiff.h"
#include "core/GameFiles.h"
#include "core/HistoryStore.h"
#include "core/IniFile.h"
#include "core/IniNames.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

const char *describe(ConfSession::Failure::Kind kind)
{
    switch (kind) {
    case ConfSession::Failure::Kind::TooLarge:
        return "Larger than 64 MB, not loaded: ";
    case ConfSession::Failure::Kind::InUse:
        return "Open for writing by another program: ";
    case ConfSession::Failure::Kind::NotAsWritten:
        return "Written by another program during the save: ";
    case ConfSession::Failure::Kind::WriteFailed:
        break;
    }
    return "Unable to write to ";
}

bool sameKey(const ConfSession::KeyName &a, const ConfSession::KeyName &b)
{
    return IniNames::same(a.first, b.first) && IniNames::same(a.second, b.second);
}

bool listsKey(const std::vector<ConfSession::KeyName> &keys, const ConfSession::KeyName &key)
{
    return std::any_of(keys.begin(), keys.end(), [&](const ConfSession::KeyName &k) { return sameKey(k, key); });
}

} // namespace

ConfSession::Failure::Failure(Kind kind, const std::string &path)
    : std::runtime_error(describe(kind) + path), kind_(kind), path_(path)
{
}

ConfSession::ConfSession(std::string path, std::string gameFolder)
    : path_(std::move(path)), gameFolder_(std::move(gameFolder))
{
}

std::string ConfSession::historyFolder() const
{
    return HistoryStore::folderFor(gameFolder_);
}

ConfSession::LoadRead ConfSession::readForLoad(std::shared_ptr<const std::string> &bytes)
{
    knownBytes_.reset();
    bytes.reset();
    std::string conf;
    AtomicFile::waitUntilQuiet(path_);
    errno = 0;
    const AtomicFile::ReadResult read = AtomicFile::readAll(path_, conf, &knownStamp_, kMaxSize);
    loadRefused_ = read == AtomicFile::ReadResult::TooLarge;
    // A file that is there but cannot be read is an error, not a page of
    // defaults (something that is no file at all is no conf.ini).
    if (read == AtomicFile::ReadResult::Failed || (read == AtomicFile::ReadResult::Unreadable && errno != 0)) {
        throw AppError("Unable to read " + path_ + ": " + std::strerror(errno));
    }
    if (loadRefused_) {
        knownExists_ = true;
        return LoadRead::TooLarge;
    }
    if (read != AtomicFile::ReadResult::Read)
        return LoadRead::Missing;
    knownExists_ = true;
    bytes = std::make_shared<const std::string>(std::move(conf));
    return LoadRead::Read;
}

bool ConfSession::changedOnDisk() const
{
    const AtomicFile::FileStamp now = AtomicFile::stampOf(path_);
    return now.exists != knownStamp_.exists || now.inode != knownStamp_.inode || now.size != knownStamp_.size
        || now.modifiedNs != knownStamp_.modifiedNs;
}

ConfSession::Composed ConfSession::compose(Changes *changes, const std::string *replacement,
                                           const std::vector<KeyName> &takeFromFile)
{
    Composed out;
    if (loadRefused_)
        throw Failure(Failure::Kind::TooLarge, path_);
    // A file someone else wrote an instant ago may be the game halfway through its save.
    if (AtomicFile::stampOf(path_) != knownStamp_)
        AtomicFile::waitUntilQuiet(path_);
    std::string bytes;
    errno = 0;
    switch (AtomicFile::readAll(path_, bytes, &out.stamp, kMaxSize)) {
    case AtomicFile::ReadResult::Read:
        break;
    case AtomicFile::ReadResult::Missing:
        out.missing = true;
        break;
    case AtomicFile::ReadResult::TooLarge:
        throw Failure(Failure::Kind::TooLarge, path_);
    default:
        throw Failure(Failure::Kind::WriteFailed, path_);
    }
    const bool asKnown = knownBytes_ && bytes == *knownBytes_;
    out.changedSinceLoad = out.missing == knownExists_ || !asKnown;
    // The file as it was loaded is held already (the listing shows it): the
    // copy just read goes, so a save holds the old bytes once.
    if (asKnown)
        out.before = knownBytes_;
    else
        out.before = std::make_shared<const std::string>(std::move(bytes));
    std::string().swap(bytes);
    out.gameFile = GameFiles::hasGameHeader(*out.before);
    if (replacement) {
        out.after = std::make_shared<const std::string>(*replacement);
        return out;
    }
    // The player's changes go onto the file as it is now.
    out.takenFromFile = takeFromFile;
    IniFile ini(path_, out.before);
    if (changes) {
        try {
            changes->applyTo(ini, takeFromFile, out.applied);
        } catch (const std::exception &e) {
            // What was written before the failing change is still saved.
            out.rowError = e.what();
        }
    }
    ini.takeContent(out.before, out.after);
    return out;
}

std::vector<ConfSession::Conflict> ConfSession::conflictsOf(const Composed &save,
                                                            const std::vector<KeyName> &pendingKeys) const
{
    std::vector<Conflict> conflicts;
    if (!save.changedSinceLoad || !knownBytes_)
        return conflicts;
    IniFile known(std::string(), knownBytes_), disk(std::string(), save.before), mine(std::string(), save.after);
    for (const KeyName &key : pendingKeys) {
        if (listsKey(save.takenFromFile, key))
            continue;
        const std::optional<std::string> was = known.readEntry(key.first, key.second),
                                         now = disk.readEntry(key.first, key.second),
                                         wanted = mine.readEntry(key.first, key.second);
        // Changed on disk, and to something else than the player's value.
        if (was != now && wanted != now)
            conflicts.push_back(Conflict{key, now, wanted});
    }
    return conflicts;
}

ConfSession::SaveResult ConfSession::save(Changes *changes, const std::string *replacement, Questions &questions,
                                          std::unique_ptr<Composed> preview)
{
    SaveResult result;
    std::vector<KeyName> takeFromFile;
    for (int rounds = 0;;) {
        Composed save;
        if (preview && !replacement && AtomicFile::stampOf(path_) == preview->stamp)
            save = std::move(*preview);
        else
            save = compose(changes, replacement, takeFromFile);
        preview.reset();
        // Nothing to build on: the player's changes alone are no conf.ini the
        // game could start with (a restore brings a whole file).
        if (save.missing && !replacement) {
            result.outcome = Outcome::Deleted;
            return result;
        }
        if (save.changedSinceLoad && replacement) {
            switch (questions.changedBeforeRestore(save.missing)) {
            case Questions::OnChanged::Reload:
                result.outcome = Outcome::ReloadWanted;
                return result;
            case Questions::OnChanged::Cancel:
                result.outcome = Outcome::Cancelled;
                return result;
            case Questions::OnChanged::Overwrite:
                break;
            }
        } else if (save.changedSinceLoad) {
            // Another program's changes stay; only a key both changed is asked
            // about. After a load that could not read the file there is no
            // "since" to speak of.
            result.othersKept = knownBytes_ != nullptr;
            const std::vector<Conflict> conflicts =
                conflictsOf(save, changes ? changes->pendingKeys() : std::vector<KeyName>());
            if (!conflicts.empty()) {
                switch (questions.conflicts(conflicts)) {
                case Questions::OnConflict::TakeFile:
                    for (const Conflict &c : conflicts)
                        takeFromFile.push_back(c.key);
                    continue;  // composed again without them
                case Questions::OnConflict::Cancel:
                    result.outcome = Outcome::Cancelled;
                    return result;
                case Questions::OnConflict::KeepMine:
                    break;
                }
            }
        }
        // Never built on a half-written or foreign file: the game could not start with the result.
        // A restore needs only the version to be a game file: it is the way back from a damaged one.
        if (replacement ? !GameFiles::hasGameHeader(*save.after) : !save.gameFile) {
            result.outcome = Outcome::NotAGameFile;
            return result;
        }
        if (*save.after == *save.before) {
            AtomicFile::removeLeftovers(path_);
        } else {
            // The old bytes are kept first: they are the way back, and what
            // makes a write in place safe where no new file can be made.
            HistoryStore history(historyFolder());
            const bool kept = history.keep(*save.before, false);
            if (!kept)
                questions.historyUnavailable();
            AtomicFile::ReplaceOptions options;
            options.keptOldBytes = kept ? save.before.get() : nullptr;
            // A write in place is recorded beside the kept version until it is
            // over: a start after a kill midway offers that version.
            options.flushKeptCopy = [&] { return history.flush() && history.markWriteInPlace(*save.after); };
            options.inPlaceOver = [&history] { history.clearWriteInPlace(); };
            options.unchanged = [&] { return AtomicFile::stampOf(path_) == save.stamp; };
            const AtomicFile::ReplaceResult replaced = AtomicFile::replace(path_, *save.after, options);
            // Someone wrote the file while the save ran (before it, or into
            // the file it replaced, whose bytes are back in place): the next
            // round reads it again (and asks, if a key the player changed
            // changed there too).
            if ((replaced == AtomicFile::ReplaceResult::Changed
                 || replaced == AtomicFile::ReplaceResult::WrittenMeanwhile)
                && ++rounds < 10)
                continue;
            if (replaced == AtomicFile::ReplaceResult::InUse)
                throw Failure(Failure::Kind::InUse, path_);
            if (replaced == AtomicFile::ReplaceResult::NotAsWritten)
                throw Failure(Failure::Kind::NotAsWritten, path_);
            if (replaced != AtomicFile::ReplaceResult::Replaced)
                throw Failure(Failure::Kind::WriteFailed, path_);
        }
        result.linesWritten = int(FileDiff::changes(*save.before, *save.after).size());
        if (changes && !replacement) {
            // The window now shows what the file holds: the changes written,
            // the file's values the player chose, and what others changed.
            IniFile now(std::string(), save.after);
            changes->saved(now, save.applied.get(), save.takenFromFile, save.rowError.empty());
        }
        written(save.after);
        result.outcome = Outcome::Written;
        result.before = std::move(save.before);
        result.after = std::move(save.after);
        result.rowError = std::move(save.rowError);
        return result;
    }
}

void ConfSession::written(const std::shared_ptr<const std::string> &bytes)
{
    knownBytes_ = bytes;
    knownExists_ = true;
    knownStamp_ = AtomicFile::stampOf(path_);
}

bool ConfSession::newestGameVersion(std::string &bytes, int64_t &keptAtNs) const
{
    for (const HistoryStore::Version &v : HistoryStore(historyFolder()).versions()) {
        if (HistoryStore::read(v, bytes) && GameFiles::hasGameHeader(bytes)) {
            keptAtNs = v.keptAtNs;
            return true;
        }
    }
    return false;
}

bool ConfSession::restoreDamaged(const std::string &damaged, const std::string &version)
{
    // The damaged bytes are kept too: the restore can be undone.
    HistoryStore history(historyFolder());
    const bool kept = history.keep(damaged, false);
    AtomicFile::ReplaceOptions options;
    options.keptOldBytes = kept ? &damaged : nullptr;
    options.flushKeptCopy = [&] { return history.flush() && history.markWriteInPlace(version); };
    options.inPlaceOver = [&history] { history.clearWriteInPlace(); };
    const AtomicFile::FileStamp read = knownStamp_;
    options.unchanged = [&] { return AtomicFile::stampOf(path_) == read; };
    if (AtomicFile::replace(path_, version, options) != AtomicFile::ReplaceResult::Replaced)
        return false;
    knownStamp_ = AtomicFile::stampOf(path_);
    return true;
}

bool ConfSession::interruptedWrite(std::string &bytes, int64_t &keptAtNs, bool forget)
{
    HistoryStore history(historyFolder());
    HistoryStore::Version before;
    if (!knownBytes_ || !history.interruptedWrite(*knownBytes_, before) || !HistoryStore::read(before, bytes))
        return false;
    keptAtNs = before.keptAtNs;
    if (forget)
        history.clearWriteInPlace();
    return true;
}
