#pragma once
#include <cstdint>
#include <functional>
#include <string>

// Reading and safely replacing a whole file. Paths are the system's bytes
// (UTF-8 on Windows).
namespace AtomicFile {

enum class ReadResult { Read, Missing, Unreadable, Failed, TooLarge };

// What identifies one state of a file on disk: a writer that truncates,
// writes, renames over it or changes its attributes changes the stamp.
struct FileStamp {
    bool exists = false;
    uint64_t device = 0, inode = 0, size = 0;
    int64_t modifiedNs = 0, changedNs = 0;
    bool operator==(const FileStamp &o) const;
    bool operator!=(const FileStamp &o) const { return !(*this == o); }
};

// The stamp of the file path names (following symbolic links); exists is
// false when there is none.
FileStamp stampOf(const std::string &path);

// How long ago (ms) the content the stamp describes was last modified, by the
// system's clock now; negative for a time ahead of the clock.
int64_t modifiedAgoMs(const FileStamp &stamp);

// Waits (up to maxMs) until the file has not been modified for quietMs: the
// game writes conf.ini section by section, so a file modified an instant ago
// may be half of one.
void waitUntilQuiet(const std::string &path, int quietMs = 100, int maxMs = 2000);

// The file's bytes. Missing: there is no such file. Unreadable: something is
// there but it is no regular file or cannot be opened. Failed: it was opened
// but could not be read to its end. TooLarge: it holds more than maxSize
// bytes; nothing is read. stamp, when given, is the file's as it was read.
ReadResult readAll(const std::string &path, std::string &bytes, FileStamp *stamp = nullptr,
                   uint64_t maxSize = UINT64_MAX);

// Whether replace() may write the file: it (the target of a symbolic link) is
// a regular file that is not marked read-only (no write bit for anyone, as
// the read-only attribute of the game's Windows home) and can be written, or
// it does not exist yet and its folder can be written. Unless inPlace (the
// caller keeps the old bytes, so the file may be rewritten in place), the
// folder must be writable in any case.
bool canReplace(const std::string &path, bool inPlace = false);

// Over a file-size limit (ulimit -f) the kernel ends a writing process with
// SIGXFSZ; ignored, the write fails with EFBIG instead and is reported.
// replace() does this itself; other writers of the save call it first.
void ignoreFileSizeSignal();

// Replaced: the new bytes are in place. Failed: nothing changed (or the old
// bytes were put back). Changed: another program wrote the file before the
// replacement; nothing written. WrittenMeanwhile: another program wrote into
// the file while it was being replaced (the game opening it to save waits
// for the replacement and then writes the file that was replaced): what it
// wrote was put back in place, so the file holds the other program's save,
// a change like Changed. NotAsWritten: after a write in place the file does
// not hold the bytes written (another program wrote it at the same time):
// the save did not take; the old bytes are kept by the caller.
// InUse: another program has the file open for writing right now (the game
// halfway through its save); nothing written. NeedsKeptCopy: the file can
// only be written in place (no new file can be made beside it, or it would
// not be the old one's owner's, or the file has more than one name), which
// needs the old bytes kept (keptOldBytes); none were given: nothing written.
enum class ReplaceResult { Replaced, Failed, Changed, WrittenMeanwhile, NotAsWritten, InUse, NeedsKeptCopy };

struct ReplaceOptions {
    // Asked right before the new bytes take the file's place: false stops the
    // replacement (Changed), the file untouched. With it, a file that another
    // program has open for writing at that moment counts as changed too.
    std::function<bool()> unchanged;
    // The file's old bytes, kept safe elsewhere by the caller: with them the
    // file may be rewritten in place where no replacement can be made (a
    // folder that cannot be written, an owner the process cannot give).
    const std::string *keptOldBytes = nullptr;
    // Called before a write in place: makes the kept copy survive a crash
    // and records that a write in place is under way (a replacement does not
    // need it: the old file stays whole until the rename). False stops the
    // write.
    std::function<bool()> flushKeptCopy;
    // Called once a write in place is over, its bytes checked on disk, or
    // stopped before a byte changed (the record of the write under way can
    // go). Not called when the file may hold neither version.
    std::function<void()> inPlaceOver;
    // Tests only: what another program does in the instant between the last
    // look (unchanged) and the rename.
    std::function<void()> rightBeforeRename;
};

// Puts bytes in place of the file's content so that, whenever it stops, the
// file is either the old one or the complete new one: a new file in the same
// folder (unnamed where the file system allows it, so a killed save leaves
// nothing), written, flushed to disk and renamed over the file. The new file
// gets the old one's owner and group (where allowed), permission bits, ACLs
// and extended attributes. A symbolic link is followed and stays a link.
// Without a way to make such a file, and with keptOldBytes, the file is
// written in place; so is a file with more than one name (hard links), which
// a replacement would split. A failure there puts the old bytes back. Where
// the system can exchange two names in one step (Linux's renameat2 with
// RENAME_EXCHANGE) and the caller looks for changes (unchanged), the new
// file is exchanged with the old one and what was
// displaced is checked: when it is not the file read (another program
// renamed its own file over it an instant before), the exchange is undone
// and the result is Changed. A
// write in place looks for changes right before it writes, holds the file
// against other writers where the system allows it (a write lease, a lock)
// and reads the file back afterwards. A file-size
// limit (SIGXFSZ) is a failure like any other. Temporary files that killed
// processes left beside the file are removed first.
ReplaceResult replace(const std::string &path, const std::string &bytes, const ReplaceOptions &options);
bool replace(const std::string &path, const std::string &bytes);

// Removes the temporary files that killed saves left beside path's file
// (replace() does this first too): for a save that found nothing to change.
void removeLeftovers(const std::string &path);

// Writes all of bytes to the open file at offset, going on after an
// interrupted or partial write; false on any error.
bool writeAllAt(int fd, const std::string &bytes, long long offset = 0);

} // namespace AtomicFile
