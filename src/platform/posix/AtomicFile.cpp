#include "platform/AtomicFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <ctime>
#include <unistd.h>
#include <vector>

namespace AtomicFile {
namespace {

std::string folderOf(const std::string &path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string &path)
{
    return path.substr(path.rfind('/') + 1);
}

// The file a path finally names, following symbolic links; false on a loop.
bool resolveLinks(std::string path, std::string &target)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            target = path;
            return true;
        }
        std::string link(size_t(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = readlink(path.c_str(), &link[0], link.size());
        if (n <= 0 || size_t(n) >= link.size())
            return false;
        link.resize(size_t(n));
        path = link[0] == '/' ? link : folderOf(path) + "/" + link;
    }
    return false;
}

FileStamp stampFrom(const struct stat &st)
{
    FileStamp s;
    s.exists = true;
    s.device = uint64_t(st.st_dev);
    s.inode = uint64_t(st.st_ino);
    s.size = uint64_t(st.st_size);
    s.modifiedNs = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.changedNs = int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return s;
}

bool folderWritable(const std::string &folder)
{
    struct stat st;
    return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & 0222) != 0
        && access(folder.c_str(), W_OK | X_OK) == 0;
}


// What temporary files for targetName start with. A long name is cut, so
// that the suffix keeps the whole name within the system's limit of 255
// bytes a name.
std::string temporaryPrefix(const std::string &targetName)
{
    return targetName.substr(0, 200) + ".tmp-";
}

std::string temporaryName(const std::string &targetName)
{
    static std::atomic<unsigned> counter{0};
    return temporaryPrefix(targetName) + std::to_string(getpid()) + "-" + std::to_string(++counter);
}

// A save killed between creating its temporary file and the rename leaves the
// file behind, as nothing runs after SIGKILL. Every save holds a lock on its
// temporary file until the rename, and the kernel drops the lock with the
// process: a temporary file that can be locked belongs to no running save and
// is removed. (A process id would not do: ids are reused.)
void removeStaleTemporaries(int folder, const std::string &targetName)
{
    const int listFd = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listFd < 0)
        return;
    DIR *dir = fdopendir(listFd);
    if (!dir) {
        close(listFd);
        return;
    }
    const std::string prefix = temporaryPrefix(targetName);
    while (const dirent *entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        // Only names of the form we make: <prefix><process id>-<count>.
        const char *digits = name.c_str() + prefix.size();
        char *end = nullptr;
        const long pid = std::strtol(digits, &end, 10);
        if (end == digits || *end != '-' || pid <= 0)
            continue;
        const int fd = openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st, named;
        // Still the same file under that name once locked: a save that made
        // it an instant ago and locked it since is left alone.
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0
            && fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_ino == st.st_ino
            && named.st_dev == st.st_dev)
            unlinkat(folder, name.c_str(), 0);
        close(fd);
    }
    closedir(dir);
}

// A read lease: fails (EAGAIN) while any process has the file open for
// writing, such as the game halfway through its save; held, it holds back a
// writer's open until it is let go, so what is read meanwhile is one state
// of the file. Only the file's owner (or root) gets one: for others, and on
// file systems without leases, Unsupported.
enum class Lease { Taken, Busy, Unsupported };

// A writer's open while a lease is held is announced with SIGIO, which
// would end the program; the lease is let go soon anyway.
void ignoreLeaseSignal()
{
    static const bool prepared = [] {
        std::signal(SIGIO, SIG_IGN);
        return true;
    }();
    (void)prepared;
}

Lease takeReadLease(int fd)
{
    ignoreLeaseSignal();
    if (fcntl(fd, F_SETLEASE, F_RDLCK) == 0)
        return Lease::Taken;
    return errno == EAGAIN ? Lease::Busy : Lease::Unsupported;
}

// Opens a file for reading with a read lease, waiting (up to about five
// seconds) while another program has it open for writing; -1 when it cannot
// be opened. After the wait it is opened without a lease.
int openLeased(const char *path, int flags)
{
    for (int waited = 0;; waited += 20) {
        const int fd = open(path, O_RDONLY | flags);
        if (fd < 0)
            return -1;
        struct stat st;
        if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || takeReadLease(fd) != Lease::Busy || waited >= 5000)
            return fd;
        close(fd);
        usleep(20000);
    }
}

void letGo(int fd)
{
    fcntl(fd, F_SETLEASE, F_UNLCK);
}

// A new, empty, locked file for the new content in the folder; -1 when none
// can be made. named is empty for an unnamed file (O_TMPFILE), which a kill
// takes away with the process.
int createTemporary(int folder, const std::string &targetName, std::string &named)
{
    named.clear();
    int fd = openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd >= 0) {
        flock(fd, LOCK_EX);
        return fd;
    }
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != ENOENT)
        return -1;
    for (int attempt = 0; attempt < 100; ++attempt) {
        named = temporaryName(targetName);
        fd = openat(folder, named.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno != EEXIST)
                break;
            continue;
        }
        // Held until the save is over: tells other saves the file is in use.
        // Another save's clean-up may have taken the name before the lock:
        // then it is made again.
        struct stat own, onDisk;
        if (flock(fd, LOCK_EX) == 0 && fstat(fd, &own) == 0
            && fstatat(folder, named.c_str(), &onDisk, AT_SYMLINK_NOFOLLOW) == 0 && own.st_ino == onDisk.st_ino
            && own.st_dev == onDisk.st_dev)
            return fd;
        close(fd);
    }
    named.clear();
    return -1;
}

// Gives the new file what the old one had: owner and group, ACLs and other
// extended attributes, permission bits (in this order: a change of owner
// clears set-id bits, an ACL sets the group bits). False when something of
// it could not be given.
bool copyAttributes(int fd, const std::string &target, const struct stat &old)
{
    bool all = true;
    struct stat now;
    if (fstat(fd, &now) != 0)
        return false;
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) && fchown(fd, old.st_uid, old.st_gid) != 0)
        all = false;
    const ssize_t listSize = listxattr(target.c_str(), nullptr, 0);
    if (listSize > 0) {
        std::vector<char> names(size_t(listSize) + 1, '\0');
        const ssize_t got = listxattr(target.c_str(), names.data(), names.size());
        for (ssize_t i = 0; got > 0 && i < got;) {
            const char *name = names.data() + i;
            i += ssize_t(std::char_traits<char>::length(name)) + 1;
            const ssize_t valueSize = getxattr(target.c_str(), name, nullptr, 0);
            if (valueSize < 0)
                continue;
            std::vector<char> value(size_t(valueSize) + 1);
            const ssize_t read = getxattr(target.c_str(), name, value.data(), value.size());
            if (read < 0 || fsetxattr(fd, name, value.data(), size_t(read), 0) != 0)
                all = false;
        }
    }
    if (fchmod(fd, old.st_mode & 07777) != 0)
        all = false;
    return all;
}

bool syncFolder(int folder)
{
    return fsync(folder) == 0;
}

// Whether the file open at fd holds exactly bytes (read in pieces: no
// second copy of a large file).
bool holdsExactly(int fd, const std::string &bytes)
{
    struct stat st;
    if (fstat(fd, &st) != 0 || uint64_t(st.st_size) != bytes.size())
        return false;
    std::vector<char> piece(65536);
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = pread(fd, piece.data(), std::min(piece.size(), bytes.size() - done), off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || bytes.compare(done, size_t(n), piece.data(), size_t(n)) != 0)
            return false;
        done += size_t(n);
    }
    return true;
}

// Holds a file open for writing against other writers while it is written
// in place: a write lease (only for the file's owner, and only while nobody
// else has it open) makes another program's open wait until it is let go;
// an advisory lock stops writers that ask for one (another copy of
// Halvane). False when another writer holds the lock.
bool holdAgainstWriters(int fd, bool &leased)
{
    ignoreLeaseSignal();
    leased = fcntl(fd, F_SETLEASE, F_WRLCK) == 0;
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (fcntl(fd, F_OFD_SETLK, &lock) == 0)
        return true;
    return errno != EAGAIN && errno != EACCES;  // no locks on this file system: the lease alone
}

// Writes bytes over the file itself: the file keeps its identity (owner,
// links, everything). The caller keeps a copy of the old bytes, which are
// put back when the write fails midway. A write in place cannot be atomic:
// the caller's record of it (flushKeptCopy) tells a later start that it
// was cut short.
ReplaceResult rewriteInPlace(const std::string &target, const std::string &bytes, const ReplaceOptions &options)
{
    const std::string &old = *options.keptOldBytes;
    // Read and write: the bytes are read back once written.
    const int fd = open(target.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return ReplaceResult::Failed;
    if (options.unchanged && !options.unchanged()) {
        close(fd);
        return ReplaceResult::Changed;
    }
    if (options.flushKeptCopy && !options.flushKeptCopy()) {
        close(fd);
        return ReplaceResult::Failed;
    }
    const auto stopped = [&](ReplaceResult result) {
        if (options.inPlaceOver)
            options.inPlaceOver();
        close(fd);
        return result;
    };
    bool leased = false;
    if (!holdAgainstWriters(fd, leased))
        return stopped(ReplaceResult::Changed);
    // Once more right before the first byte changes: the flush above takes
    // long enough for the game to save meanwhile.
    if (options.unchanged && !options.unchanged())
        return stopped(ReplaceResult::Changed);
    // Room first (the size the file shows stays), so a full disk or a size
    // limit mostly stops the save before a byte changes; otherwise the old
    // bytes are put back below.
    if (bytes.size() > old.size() && fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, off_t(bytes.size())) != 0
        && errno != EOPNOTSUPP && errno != ENOSYS)
        return stopped(ReplaceResult::Failed);
    if (writeAllAt(fd, bytes, 0) && ftruncate(fd, off_t(bytes.size())) == 0 && fsync(fd) == 0) {
        // Success only for the bytes composed: a writer that got past the
        // hold (no lease for a file of another owner) shows here.
        const bool asWritten = holdsExactly(fd, bytes);
        if (leased)
            fcntl(fd, F_SETLEASE, F_UNLCK);
        if (!asWritten) {
            close(fd);
            return ReplaceResult::NotAsWritten;
        }
        if (close(fd) != 0)
            return ReplaceResult::Failed;
        if (options.inPlaceOver)
            options.inPlaceOver();
        return ReplaceResult::Replaced;
    }
    const bool putBack = writeAllAt(fd, old, 0) && ftruncate(fd, off_t(old.size())) == 0 && fsync(fd) == 0;
    if (leased)
        fcntl(fd, F_SETLEASE, F_UNLCK);
    if (putBack)
        return stopped(ReplaceResult::Failed);
    close(fd);
    return ReplaceResult::Failed;
}

// Two names of one folder exchanged in one step (renameat2 with
// RENAME_EXCHANGE): Unsupported where the kernel or the file system has no
// such call (the caller renames instead).
// Gone: the old name no longer exists (another program removed it).
enum class Exchange { Done, Failed, Unsupported, Gone };

Exchange exchangeNames(int folder, const std::string &a, const std::string &b)
{
#ifdef RENAME_EXCHANGE
    if (::renameat2(folder, a.c_str(), folder, b.c_str(), RENAME_EXCHANGE) == 0)
        return Exchange::Done;
    if (errno == ENOENT)
        return Exchange::Gone;
    return errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP ? Exchange::Unsupported : Exchange::Failed;
#else
    (void)folder, (void)a, (void)b;
    return Exchange::Unsupported;
#endif
}

// Whether a writer is waiting on the read lease held on fd: its open (the
// game's, with O_TRUNC) goes on once the lease is let go.
bool writerWaiting(int fd)
{
    return fcntl(fd, F_GETLEASE) == F_UNLCK;
}

// Whether the file open at fd was written since `old` was taken (its content
// stamp: the rename over it changes its status time, not these).
bool writtenSince(int fd, const struct stat &old)
{
    struct stat now;
    return fstat(fd, &now) == 0
        && (now.st_size != old.st_size || now.st_mtim.tv_sec != old.st_mtim.tv_sec
            || now.st_mtim.tv_nsec != old.st_mtim.tv_nsec);
}

// The replaced file (open at fd, no longer named) was opened for writing
// while the new one was put in place: waits (up to about five seconds) until
// the writer is done with it and reads what it wrote; false when it wrote
// nothing.
bool takeMeanwhileWrite(int fd, const struct stat &old, std::string &written)
{
    letGo(fd);  // the writer waits on it
    for (int waited = 0; waited < 5000; waited += 10) {
        if (writtenSince(fd, old) && takeReadLease(fd) != Lease::Busy)
            break;
        usleep(10000);
    }
    letGo(fd);
    if (!writtenSince(fd, old))
        return false;
    struct stat st;
    if (fstat(fd, &st) != 0)
        return false;
    written.resize(size_t(st.st_size));
    size_t done = 0;
    while (done < written.size()) {
        const ssize_t n = pread(fd, &written[done], written.size() - done, off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += size_t(n);
    }
    written.resize(done);
    return true;
}

} // namespace

void ignoreFileSizeSignal()
{
    static const bool done = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    (void)done;
}

bool FileStamp::operator==(const FileStamp &o) const
{
    return exists == o.exists && device == o.device && inode == o.inode && size == o.size
        && modifiedNs == o.modifiedNs && changedNs == o.changedNs;
}

FileStamp stampOf(const std::string &path)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
        return {};
    return stampFrom(st);
}

int64_t modifiedAgoMs(const FileStamp &stamp)
{
    timespec now;
    if (clock_gettime(CLOCK_REALTIME, &now) != 0)
        return 0;
    return (int64_t(now.tv_sec) * 1000000000 + now.tv_nsec - stamp.modifiedNs) / 1000000;
}

void waitUntilQuiet(const std::string &path, int quietMs, int maxMs)
{
    for (int waited = 0; waited < maxMs; waited += 20) {
        struct stat st;
        timespec now;
        if (stat(path.c_str(), &st) != 0 || clock_gettime(CLOCK_REALTIME, &now) != 0)
            return;
        const int64_t ageNs = (int64_t(now.tv_sec) - st.st_mtim.tv_sec) * 1000000000 + (now.tv_nsec - st.st_mtim.tv_nsec);
        if (ageNs >= int64_t(quietMs) * 1000000 || ageNs < -1000000000)  // a clock set back: nothing to wait for
            return;
        usleep(20000);
    }
}

ReadResult readAll(const std::string &path, std::string &bytes, FileStamp *stamp, uint64_t maxSize)
{
    bytes.clear();
    if (stamp)
        *stamp = {};
    // Non-blocking, so that a FIFO in the file's place cannot stall the
    // program; leased, so that a file another program is writing is not read
    // halfway.
    const int fd = openLeased(path.c_str(), O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? ReadResult::Missing : ReadResult::Unreadable;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return ReadResult::Unreadable;
    }
    if (uint64_t(st.st_size) > maxSize) {
        close(fd);
        return ReadResult::TooLarge;
    }
    if (stamp)
        *stamp = stampFrom(st);
    // Read straight into the string: no second copy of a large file. One
    // byte more than the file holds lets the read find its end without
    // growing the string (growing copies it, at twice its size).
    bytes.resize(size_t(st.st_size) + 1);
    size_t done = 0;
    for (;;) {
        if (done == bytes.size())
            bytes.resize(done + 65536);  // a file that grows while it is read
        const ssize_t n = read(fd, &bytes[done], bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            close(fd);
            bytes.clear();
            return ReadResult::Failed;
        }
        if (n == 0)
            break;
        done += size_t(n);
        if (uint64_t(done) > maxSize) {
            close(fd);
            bytes.clear();
            return ReadResult::TooLarge;
        }
    }
    bytes.resize(done);
    letGo(fd);
    close(fd);
    return ReadResult::Read;
}

bool canReplace(const std::string &path, bool inPlace)
{
    std::string target;
    if (!resolveLinks(path, target))
        return false;
    struct stat st;
    if (stat(target.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode) || (st.st_mode & 0222) == 0 || access(target.c_str(), W_OK) != 0)
            return false;
        if (inPlace)
            return true;
    } else if (errno != ENOENT) {
        return false;
    }
    return folderWritable(folderOf(target));
}

ReplaceResult replace(const std::string &path, const std::string &bytes, const ReplaceOptions &options)
{
    ignoreFileSizeSignal();
    std::string target;
    if (!resolveLinks(path, target))
        return ReplaceResult::Failed;
    struct stat old;
    const bool existed = stat(target.c_str(), &old) == 0;
    const bool mayRewrite = existed && options.keptOldBytes && S_ISREG(old.st_mode);
    // Where only a write in place would do: without the old bytes kept, nothing.
    const ReplaceResult notInPlace =
        existed && S_ISREG(old.st_mode) ? ReplaceResult::NeedsKeptCopy : ReplaceResult::Failed;
    // A file with more than one name would be split by a replacement: the
    // other names would keep the old bytes. It is written in place, or not.
    if (existed && S_ISREG(old.st_mode) && old.st_nlink > 1)
        return mayRewrite ? rewriteInPlace(target, bytes, options) : notInPlace;
    const std::string targetName = nameOf(target);

    // Names are taken relative to the folder: a long folder path leaves room
    // for the temporary file's longer name.
    const int folder = open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return mayRewrite ? rewriteInPlace(target, bytes, options) : notInPlace;
    removeStaleTemporaries(folder, targetName);
    std::string named;
    const int fd = createTemporary(folder, targetName, named);
    if (fd < 0) {
        close(folder);
        return mayRewrite ? rewriteInPlace(target, bytes, options) : notInPlace;
    }
    const auto discard = [&](ReplaceResult result) {
        if (!named.empty())
            unlinkat(folder, named.c_str(), 0);
        close(fd);
        close(folder);
        return result;
    };
    if (existed && !copyAttributes(fd, target, old)) {
        // The new file would not be the player's: the old one is written
        // instead, or, without the old bytes kept, nothing (a file of another
        // owner must not become this process's).
        struct stat made;
        const bool ownerKept = fstat(fd, &made) == 0 && made.st_uid == old.st_uid && made.st_gid == old.st_gid;
        if (mayRewrite) {
            discard(ReplaceResult::Failed);
            return rewriteInPlace(target, bytes, options);
        }
        if (!ownerKept)
            return discard(notInPlace);
    }
    if (!writeAllAt(fd, bytes, 0) || fsync(fd) != 0)
        return discard(ReplaceResult::Failed);
    if (named.empty()) {
        // The unnamed file gets a name only now that it is complete; the lock
        // it holds keeps other saves' clean-up away until the rename.
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        for (int attempt = 0; attempt < 100 && named.empty(); ++attempt) {
            const std::string name = temporaryName(targetName);
            if (linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
                named = name;
            else if (errno != EEXIST)
                return discard(ReplaceResult::Failed);
        }
        if (named.empty())
            return discard(ReplaceResult::Failed);
    }
    if (options.unchanged && !options.unchanged())
        return discard(ReplaceResult::Changed);
    // Held from the last look until the rename: a program writing the file
    // now makes it Changed. One that opens it now waits on the lease until
    // it is let go, and then writes the file it opened: the replaced one.
    const int guard = existed && options.unchanged ? open(target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
    const Lease lease = guard >= 0 ? takeReadLease(guard) : Lease::Unsupported;
    const auto closeGuard = [&] {
        if (guard >= 0) {
            letGo(guard);
            close(guard);
        }
    };
    if (lease == Lease::Busy) {
        closeGuard();
        return discard(ReplaceResult::InUse);
    }
    if ((options.unchanged && !options.unchanged()) || (lease == Lease::Taken && writerWaiting(guard))) {
        closeGuard();
        return discard(ReplaceResult::Changed);
    }
    if (options.rightBeforeRename)
        options.rightBeforeRename();
    // Exchanged, where the caller looks for changes by others: what is
    // displaced tells whether it was the file read.
    const Exchange exchange =
        existed && options.unchanged ? exchangeNames(folder, named, targetName) : Exchange::Unsupported;
    if (exchange == Exchange::Gone) {
        closeGuard();
        return discard(ReplaceResult::Changed);
    }
    if (exchange == Exchange::Failed
        || (exchange == Exchange::Unsupported && renameat(folder, named.c_str(), folder, targetName.c_str()) != 0)) {
        closeGuard();
        return discard(ReplaceResult::Failed);
    }
    if (exchange == Exchange::Done) {
        // `named` now holds what was displaced: the file read, unless another
        // program renamed its own over it in the instant since the last look.
        struct stat displaced;
        const bool ours = fstatat(folder, named.c_str(), &displaced, AT_SYMLINK_NOFOLLOW) == 0
            && displaced.st_dev == old.st_dev && displaced.st_ino == old.st_ino;
        if (!ours) {
            // Its file goes back in place (one step again) and ours goes: a
            // change by another program, which the caller reads and merges.
            const bool back = exchangeNames(folder, named, targetName) == Exchange::Done;
            closeGuard();
            if (back)
                return discard(ReplaceResult::Changed);
            // Ours stays in place; theirs is put back as a change by another program.
            std::string theirs;
            const bool read = readAll(folderOf(target) + "/" + named, theirs) == ReadResult::Read;
            unlinkat(folder, named.c_str(), 0);
            close(fd);
            syncFolder(folder);
            close(folder);
            return read && replace(target, theirs) ? ReplaceResult::WrittenMeanwhile : ReplaceResult::Failed;
        }
        unlinkat(folder, named.c_str(), 0);
    }
    // A writer that came between the last look and the rename wrote (or is
    // about to write) the replaced file: its save would be lost. What it
    // wrote is put back in place, as a change by another program.
    if (guard >= 0 && ((lease == Lease::Taken && writerWaiting(guard)) || writtenSince(guard, old))) {
        std::string written;
        const bool wrote = takeMeanwhileWrite(guard, old, written);
        close(guard);
        close(fd);
        syncFolder(folder);
        close(folder);
        if (!wrote)
            return ReplaceResult::Replaced;
        return replace(target, written) ? ReplaceResult::WrittenMeanwhile : ReplaceResult::Failed;
    }
    closeGuard();
    close(fd);  // the content is on disk already (fsync); this only drops the lock
    // The new content is in place; the folder's flush makes the rename itself
    // survive a power cut. Its failure is reported, as the save is not sure.
    const bool synced = syncFolder(folder);
    close(folder);
    return synced ? ReplaceResult::Replaced : ReplaceResult::Failed;
}

bool replace(const std::string &path, const std::string &bytes)
{
    return replace(path, bytes, ReplaceOptions()) == ReplaceResult::Replaced;
}

void removeLeftovers(const std::string &path)
{
    std::string target;
    if (!resolveLinks(path, target))
        return;
    const int folder = open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return;
    removeStaleTemporaries(folder, nameOf(target));
    close(folder);
}

bool writeAllAt(int fd, const std::string &bytes, long long offset)
{
    if (lseek(fd, off_t(offset), SEEK_SET) != off_t(offset))
        return false;
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

} // namespace AtomicFile
