#include "core/ConfSession.h"

#include "core/AppError.h"
#include "core/FileDiff.h"
#include "core/GameFiles.h"
#include "core/HistoryStore.h"
#include "core/IniFile.h"
#include "core/IniNames.h"

#include <algorithm>
#include <chrono>
#include <thread>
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
    case ConfSession::Failure::Kind::NoKeptVersion:
        return "No earlier version could be kept, and only a write in place can save ";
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

namespace {

// The load's wait for a file another program is writing: the game rewrites
// conf.ini section by section, reopening it each time, so one read may find
// it half written, ending with a whole line. A read counts once its content
// has stayed the same for a short while (its stamp, looked at again, is the
// one read, and was last modified that long before) and it ends with a line
// end; a file without one counts once left alone for longer. The wait has a
// bound.
constexpr int kLoadGapMs = 250;      // unchanged this long: whole
constexpr int kNoLineEndMs = 1000;   // a file ending mid-line, unchanged this long: as it is
constexpr int kLoadBoundMs = 3000;   // the longest wait

bool endsWithLineEnd(const std::string &bytes)
{
    return !bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r');
}

} // namespace

ConfSession::LoadRead ConfSession::readForLoad(std::shared_ptr<const std::string> &bytes)
{
    knownBytes_.reset();
    bytes.reset();
    loadWaitedMs_ = 0;
    std::string conf;
    AtomicFile::waitUntilQuiet(path_);
    const auto start = std::chrono::steady_clock::now();
    const auto elapsedMs = [&] {
        return int(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                       .count());
    };
    bool waited = false;
    AtomicFile::ReadResult read;
    for (;;) {
        errno = 0;
        read = AtomicFile::readAll(path_, conf, &knownStamp_, kMaxSize);
        if (read != AtomicFile::ReadResult::Read)
            break;
        const int settledMs = conf.empty() || endsWithLineEnd(conf) ? kLoadGapMs : kNoLineEndMs;
        bool changed = false;
        for (;;) {
            const int64_t age = AtomicFile::modifiedAgoMs(knownStamp_);
            if (age >= settledMs || elapsedMs() >= kLoadBoundMs)
                break;  // the same for a while (or the bound reached): as it is
            // A look again once it has been left alone that long (a clock set
            // back, with a time ahead of it, looks again after the whole while).
            const int64_t rest = age < 0 ? settledMs : settledMs - age;
            std::this_thread::sleep_for(std::chrono::milliseconds(std::max<int64_t>(rest, 20)));
            if (AtomicFile::stampOf(path_) != knownStamp_) {
                changed = true;
                break;
            }
            if (age < 0)
                break;
            waited = waited || settledMs == kNoLineEndMs;
        }
        if (!changed)
            break;
        waited = true;  // written meanwhile: read again
    }
    if (waited)
        loadWaitedMs_ = std::max(1, elapsedMs());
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
                                           const std::vector<KeyName> &takeFromFile, bool onLoaded)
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
    // The player's changes go onto the file as it is now (or, as the player
    // chose, onto the version loaded).
    out.takenFromFile = takeFromFile;
    out.onLoaded = onLoaded && knownBytes_;
    IniFile ini(path_, out.onLoaded ? knownBytes_ : out.before);
    if (changes) {
        try {
            changes->applyTo(ini, takeFromFile, out.applied);
        } catch (const std::exception &e) {
            // What was written before the failing change is still saved.
            out.rowError = e.what();
        }
    }
    std::shared_ptr<const std::string> base;
    ini.takeContent(base, out.after);
    if (!out.onLoaded)
        out.before = std::move(base);
    return out;
}

namespace {

// The names of the section headers ("[name]", anything after "]" ignored),
// lines ending at a LF, a CR LF or a CR alone.
std::vector<std::string_view> sectionNames(std::string_view bytes)
{
    std::vector<std::string_view> names;
    while (!bytes.empty()) {
        const size_t end = std::min(bytes.find_first_of("\r\n"), bytes.size());
        const std::string_view text = IniNames::trim(bytes.substr(0, end));
        bytes.remove_prefix(std::min(end + 1, bytes.size()));
        const size_t close = text.find(']');
        if (!text.empty() && text[0] == '[' && close != std::string_view::npos)
            names.push_back(IniNames::trim(text.substr(1, close - 1)));
    }
    return names;
}

// The last line, without its end (a view: no copy of a large file).
std::string_view lastLine(std::string_view bytes)
{
    while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r'))
        bytes.remove_suffix(1);
    const size_t end = bytes.find_last_of("\r\n");
    return end == std::string_view::npos ? bytes : bytes.substr(end + 1);
}

} // namespace

std::optional<ConfSession::CutShort> ConfSession::cutShortIn(const Composed &save) const
{
    if (!save.changedSinceLoad || !knownBytes_ || save.missing)
        return std::nullopt;
    CutShort cut;
    // A file that ends in the middle of a line: another program's write cut
    // short (the file the load saw ended with a line end, or with another
    // last line).
    cut.endsMidLine = !save.before->empty() && !endsWithLineEnd(*save.before)
        && (endsWithLineEnd(*knownBytes_) || lastLine(*knownBytes_) != lastLine(*save.before));
    const std::vector<std::string_view> now = sectionNames(*save.before);
    for (std::string_view section : sectionNames(*knownBytes_)) {
        const auto same = [&](std::string_view s) { return IniNames::same(s, section); };
        if (std::none_of(now.begin(), now.end(), same)
            && std::none_of(cut.sectionsGone.begin(), cut.sectionsGone.end(), same))
            cut.sectionsGone.emplace_back(section);
    }
    if (!cut.endsMidLine && cut.sectionsGone.empty())
        return std::nullopt;
    return cut;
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
    bool onLoaded = false;     // the player chose to write on the version loaded
    bool cutAsked = false;     // asked once a save
    bool loadedKept = false;
    for (int rounds = 0;;) {
        Composed save;
        if (preview && !replacement && !onLoaded && AtomicFile::stampOf(path_) == preview->stamp)
            save = std::move(*preview);
        else
            save = compose(changes, replacement, takeFromFile, onLoaded);
        preview.reset();
        // Nothing to build on: the player's changes alone are no conf.ini the
        // game could start with (a restore brings a whole file).
        if (save.missing && !replacement && !save.onLoaded) {
            result.outcome = Outcome::Deleted;
            return result;
        }
        // Never built on a half-written or foreign file (emptied, or replaced
        // by text, since the load): the game could not start with the result,
        // and no question about its keys makes sense. A restore needs only
        // the version to be a game file: it is the way back from a damaged one.
        if (replacement || save.onLoaded ? !GameFiles::hasGameHeader(*save.after) : !save.gameFile) {
            result.outcome = Outcome::NotAGameFile;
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
        } else if (save.changedSinceLoad && !save.onLoaded) {
            // Before anything is built on a file another program changed, the
            // bytes the window loaded are kept: they are the way back to them.
            if (knownBytes_ && !loadedKept) {
                loadedKept = true;
                HistoryStore(historyFolder()).keepUnlessNewest(*knownBytes_, false, HistoryStore::Kind::Loaded);
            }
            // A file cut short (whole sections gone, a last line cut in two)
            // is no change to merge silently: the player decides.
            if (!cutAsked) {
                if (const std::optional<CutShort> cut = cutShortIn(save)) {
                    cutAsked = true;
                    switch (questions.cutShort(*cut)) {
                    case Questions::OnCutShort::TakeFile:
                        break;
                    case Questions::OnCutShort::WriteLoaded:
                        onLoaded = true;
                        continue;  // composed again, on the loaded bytes
                    case Questions::OnCutShort::Cancel:
                        result.outcome = Outcome::Cancelled;
                        return result;
                    }
                }
            }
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
        if (*save.after == *save.before) {
            AtomicFile::removeLeftovers(path_);
        } else {
            // The old bytes are kept first: they are the way back, and what
            // makes a write in place safe where no new file can be made. (The
            // last save's result is kept already, as the newest version.)
            HistoryStore history(historyFolder());
            const bool kept = !save.missing && history.keepUnlessNewest(*save.before, false);
            if (!kept && !save.missing)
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
            if (replaced == AtomicFile::ReplaceResult::NeedsKeptCopy)
                throw Failure(Failure::Kind::NoKeptVersion, path_);
            if (replaced != AtomicFile::ReplaceResult::Replaced)
                throw Failure(Failure::Kind::WriteFailed, path_);
            // What the game now reads is the newest version: the player can
            // go back from it and forward to it (unless no history can be kept).
            if (kept || save.missing)
                history.keep(*save.after, false, HistoryStore::Kind::Written);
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
    if (kept)
        history.keep(version, false, HistoryStore::Kind::Written);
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
