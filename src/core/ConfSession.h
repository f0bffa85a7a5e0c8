#pragma once
#include "platform/AtomicFile.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

class IniFile;

// The life of one game folder's conf.ini while the program has it open: the
// one read of a load, what a save would write (composed in memory from one
// read of the file as it is now), another program's changes since the load,
// the earlier version kept before each write, the safe replacement, and a
// write in place that a kill cut short. It shows nothing: what the player is
// asked goes through Questions, and the player's changes come through
// Changes, so the window answers and shows, and a test can do both.
class ConfSession {
public:
    using KeyName = std::pair<std::string, std::string>;  // section, key

    // Larger than any real conf.ini by far; reading more would only risk the
    // player's memory.
    static constexpr uint64_t kMaxSize = 64ull * 1024 * 1024;

    // What stops a read or a save; what() names the file in English.
    class Failure : public std::runtime_error {
    public:
        enum class Kind {
            TooLarge,      // over kMaxSize: never loaded, never written
            InUse,         // another program has it open for writing
            NotAsWritten,  // another program wrote it during a write in place
            NoKeptVersion, // only a write in place can save it, and no earlier version could be kept
            WriteFailed,
        };
        Failure(Kind kind, const std::string &path);
        Kind kind() const { return kind_; }
        const std::string &path() const { return path_; }

    private:
        Kind kind_;
        std::string path_;
    };

    // The player's changes as the window holds them.
    class Changes {
    public:
        // What one application of the changes wrote (for saved()).
        class Applied {
        public:
            virtual ~Applied() = default;
        };
        virtual ~Changes() = default;
        // The keys a save would write.
        virtual std::vector<KeyName> pendingKeys() const = 0;
        // Writes the changes, except those of the keys in `takeFromFile`,
        // into `ini`. A change that cannot be written throws; what was
        // written before it stays in `ini` and in `applied`.
        virtual void applyTo(IniFile &ini, const std::vector<KeyName> &takeFromFile,
                             std::shared_ptr<Applied> &applied) = 0;
        // A save put `now` in place: what `applied` wrote is no change any
        // more, and the keys taken from the file take its values. `complete`
        // is false when a change failed (the changes after it are still due).
        virtual void saved(IniFile &now, const Applied *applied, const std::vector<KeyName> &takenFromFile,
                           bool complete) = 0;
    };

    // A key the player changed that another program changed too since the
    // load: both values (none: no such entry).
    struct Conflict {
        KeyName key;
        std::optional<std::string> onDisk, mine;
    };

    // The file on disk looks cut short by another program since the load:
    // whole sections the load saw are gone, or it ends in the middle of a line.
    struct CutShort {
        std::vector<std::string> sectionsGone;  // as the load saw them named
        bool endsMidLine = false;
    };

    // What a save asks the player.
    class Questions {
    public:
        enum class OnChanged { Reload, Overwrite, Cancel };
        enum class OnConflict { TakeFile, KeepMine, Cancel };
        // Take the file as it is (the changes go onto it), write the changes
        // onto the version the window loaded, or write nothing.
        enum class OnCutShort { TakeFile, WriteLoaded, Cancel };
        virtual ~Questions() = default;
        // A restore of an earlier version finds conf.ini changed (or
        // deleted) by another program since the load.
        virtual OnChanged changedBeforeRestore(bool deleted) = 0;
        virtual OnConflict conflicts(const std::vector<Conflict> &conflicts) = 0;
        // The file looks cut short since the load (the loaded bytes are kept
        // in the history by then).
        virtual OnCutShort cutShort(const CutShort &cut) = 0;
        // The version a save replaces cannot be kept; the save goes on.
        virtual void historyUnavailable() = 0;
    };

    // What a save would do, worked out in memory; nothing is written.
    struct Composed {
        std::shared_ptr<const std::string> before;  // conf.ini as read now
        std::shared_ptr<const std::string> after;   // as the save would leave it
        AtomicFile::FileStamp stamp;                // of the file as read
        bool missing = false;
        bool gameFile = false;          // `before` is a game file a save may build on
        bool changedSinceLoad = false;  // differs from what the load (or the last save) saw
        bool onLoaded = false;          // `after` is built on the loaded bytes, not on `before`
        std::string rowError;           // a change that failed: those before it are in `after`
        std::shared_ptr<Changes::Applied> applied;
        std::vector<KeyName> takenFromFile;  // the player's changes left out for the file's values
    };

    enum class Outcome {
        Written,        // in place (or already as composed: nothing to write)
        Cancelled,      // the player said no to a question
        ReloadWanted,   // the player chose to read the file again
        Deleted,        // no conf.ini to build on: nothing written
        NotAGameFile,   // the result would be no file the game starts with: nothing written
    };
    struct SaveResult {
        Outcome outcome = Outcome::Cancelled;
        int linesWritten = 0;
        bool othersKept = false;  // another program's changes stay in the file
        std::shared_ptr<const std::string> before, after;
        std::string rowError;     // a change that failed; those before it are written
    };

    // A load's read of conf.ini.
    enum class LoadRead { Read, Missing, TooLarge };

    // `gameFolder` names the folder's history (HistoryStore::folderFor).
    ConfSession(std::string path, std::string gameFolder);

    const std::string &path() const { return path_; }
    // The folder check found the file under another letter case.
    void setPath(std::string path) { path_ = std::move(path); }
    // Asked anew each time: the user's state folder may come or go.
    std::string historyFolder() const;

    // The one read of a load, once the file has been quiet for an instant
    // and stays the same a short while later (another program may be
    // writing it section by section), within a bound of a few seconds. A
    // file that is there but cannot be read throws AppError.
    LoadRead readForLoad(std::shared_ptr<const std::string> &bytes);
    // How long the last load waited for another program's write (0: it did not).
    int loadWaitedMs() const { return loadWaitedMs_; }
    // The bytes the window now shows (a load's, a restore's).
    void setKnown(std::shared_ptr<const std::string> bytes) { knownBytes_ = std::move(bytes); }
    const std::shared_ptr<const std::string> &knownBytes() const { return knownBytes_; }
    bool loadRefused() const { return loadRefused_; }
    // The file on disk is not the one the load or the last save saw.
    bool changedOnDisk() const;

    // Applies `changes` (or puts `replacement`, a whole earlier version, in
    // their place) to conf.ini as it is on disk now. Throws TooLarge, or
    // WriteFailed when the file cannot be read.
    // With onLoaded, the changes go onto the bytes the load (or the last
    // save) saw instead of the file as it is (the player chose to write on
    // the loaded version of a file cut short).
    Composed compose(Changes *changes, const std::string *replacement = nullptr,
                     const std::vector<KeyName> &takeFromFile = {}, bool onLoaded = false);
    // What looks cut short in `save.before` compared with the loaded bytes
    // (nullopt: nothing).
    std::optional<CutShort> cutShortIn(const Composed &save) const;
    std::vector<Conflict> conflictsOf(const Composed &save, const std::vector<KeyName> &pendingKeys) const;
    // Writes what compose() gives, asking what `questions` answers, keeping
    // the version it replaces; `preview`, a dry run the player just saw, is
    // written as it is unless the file changed since. Throws a Failure when
    // the file could not be written (nothing changed then).
    SaveResult save(Changes *changes, const std::string *replacement, Questions &questions,
                    std::unique_ptr<Composed> preview = nullptr);

    // The newest earlier version that is a game file, and when it was kept.
    bool newestGameVersion(std::string &bytes, int64_t &keptAtNs) const;
    // Puts `version` in place of the damaged file a load found, keeping the
    // damaged bytes first (a restore can be undone).
    bool restoreDamaged(const std::string &damaged, const std::string &version);
    // A write in place that a kill cut short left the file neither old nor
    // new: the version kept before it. The record goes when `forget`.
    bool interruptedWrite(std::string &bytes, int64_t &keptAtNs, bool forget);

private:
    void written(const std::shared_ptr<const std::string> &bytes);

    std::string path_;
    std::string gameFolder_;
    // conf.ini as the load or the last save saw it.
    AtomicFile::FileStamp knownStamp_;
    std::shared_ptr<const std::string> knownBytes_;  // shared with the listing
    bool knownExists_ = false;
    bool loadRefused_ = false;  // too large: never written
    int loadWaitedMs_ = 0;
};
