#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/PrivateFiles.h"

// Versions of one game folder's conf.ini, one file each, in a folder of the
// user's state folder: $XDG_STATE_HOME/halvane/history/<game folder>/
// (~/.local/state when XDG_STATE_HOME is not set). A save keeps the bytes it
// replaces here and, once it has written, the bytes it wrote, so the newest
// version is what the game now reads; when another program changed the file
// since the load, the bytes the window had loaded are kept too. The newest
// `limit` versions stay, as long as together they hold at most `maxBytes`
// (the newest stays whatever its size).
class HistoryStore {
public:
    // What a version is.
    enum class Kind {
        Before,   // conf.ini as a save found it, kept before the save replaced it
        Written,  // what a save (or a restore) wrote
        Loaded,   // what the window had loaded, kept when another program had changed the file since
    };
    struct Version {
        std::string path;
        int64_t keptAtNs = 0;  // when the save it belongs to kept it (UTC)
        uint64_t size = 0;
        uint64_t order = 0;    // the order of keeping: a later version has a larger one
        Kind kind = Kind::Before;
    };

    // The history folder of a game folder: its last name and a hash of its
    // whole real path (links resolved), so two game folders never share one
    // and one folder reached by two paths has one. Empty when there is
    // no state folder of the user's own (neither XDG_STATE_HOME nor HOME):
    // no shared folder is taken instead.
    static std::string folderFor(const std::string &gameFolder);

    explicit HistoryStore(std::string folder, size_t limit = 20, uint64_t maxBytes = 50ull * 1024 * 1024);

    // Keeps bytes as the newest version and removes the oldest beyond the
    // bounds (never the one just kept); with flush, the version is on disk
    // when it returns (else call flush() when it must be). False when it
    // could not be kept: no folder, or one that is not safely the user's
    // (a symbolic link, another owner, writable by others). Run as root for
    // another user's home, the folders and files it makes are that user's.
    bool keep(const std::string &bytes, bool flush = true, Kind kind = Kind::Before);
    // The same, unless the newest version holds these bytes already (the
    // version a save wrote is what the next save finds): then that version
    // stands for them (flush() and markWriteInPlace() name it). Bytes over
    // 4 MiB are not compared (no third copy of a huge file in memory): kept.
    bool keepUnlessNewest(const std::string &bytes, bool flush = true, Kind kind = Kind::Before);
    // Whether keep() can keep a version (makes the folder).
    bool usable();
    // Flushes the newest version that keep() wrote to disk.
    bool flush();

    // A write of conf.ini in place cannot be atomic: before it starts, a
    // record beside the versions names the version kept before it and the
    // size and hash of the bytes being written; once the write is over, it
    // goes. False when the record could not be made.
    bool markWriteInPlace(const std::string &newBytes);
    void clearWriteInPlace();
    // A record left by a write in place that did not end (a kill, a power
    // cut) while the file now holds neither the bytes it was writing nor
    // the version kept before it: true, with that version. A record the
    // file matches is removed.
    bool interruptedWrite(const std::string &current, Version &before);

    // Newest first.
    std::vector<Version> versions() const;
    static bool read(const Version &version, std::string &bytes);

    const std::string &folder() const { return folder_; }

private:
    bool makeFolder();

    std::string folder_;
    size_t limit_;
    uint64_t maxBytes_;
    std::string kept_;  // the path of the version keep() wrote last
    PrivateFiles::Owner owner_;  // root keeps versions in another user's folder as theirs
};
