#include "settings/AtomicFile.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace AtomicFile {
namespace {

std::string folderOf(const std::string &path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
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

bool folderWritable(const std::string &folder)
{
    struct stat st;
    return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & 0222) != 0
        && access(folder.c_str(), W_OK | X_OK) == 0;
}

bool writeAll(int fd, const std::string &bytes)
{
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

// A save killed between creating its temporary file and the rename leaves the
// file behind, as nothing runs after SIGKILL. Every save holds a lock on its
// temporary file until the rename, and the kernel drops the lock with the
// process: a temporary file that can be locked belongs to no running save and
// is removed. (A process id would not do: ids are reused.)
void removeStaleTemporaries(const std::string &target)
{
    DIR *dir = opendir(folderOf(target).c_str());
    if (!dir)
        return;
    const std::string prefix = target.substr(target.rfind('/') + 1) + ".tmp-";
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
        const int fd = openat(dirfd(dir), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st;
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0)
            unlinkat(dirfd(dir), name.c_str(), 0);
        close(fd);
    }
    closedir(dir);
}

// Creates a new, empty temporary file next to target; -1 on failure.
int createTemporary(const std::string &target, std::string &name)
{
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            // Held until the save is over: tells other saves the file is in use.
            flock(fd, LOCK_EX);
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

bool syncFolder(const std::string &folder)
{
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = fsync(fd) == 0;
    return close(fd) == 0 && synced;
}

} // namespace

ReadResult readAll(const std::string &path, std::string &bytes)
{
    bytes.clear();
    // Non-blocking, so that a FIFO in the file's place cannot stall the program.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? ReadResult::Missing : ReadResult::Unreadable;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return ReadResult::Unreadable;
    }
    bytes.reserve(size_t(st.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            close(fd);
            bytes.clear();
            return ReadResult::Failed;
        }
        if (n == 0)
            break;
        bytes.append(chunk, size_t(n));
    }
    close(fd);
    return ReadResult::Read;
}

bool canReplace(const std::string &path)
{
    std::string target;
    if (!resolveLinks(path, target))
        return false;
    struct stat st;
    if (stat(target.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode) || (st.st_mode & 0222) == 0 || access(target.c_str(), W_OK) != 0)
            return false;
    } else if (errno != ENOENT) {
        return false;
    }
    return folderWritable(folderOf(target));
}

bool replace(const std::string &path, const std::string &bytes)
{
    std::string target;
    if (!resolveLinks(path, target))
        return false;
    struct stat old;
    const bool existed = stat(target.c_str(), &old) == 0;

    removeStaleTemporaries(target);
    std::string temporary;
    const int fd = createTemporary(target, temporary);
    if (fd < 0)
        return false;
    const bool written = (!existed || fchmod(fd, old.st_mode & 07777) == 0) && writeAll(fd, bytes) && fsync(fd) == 0;
    if (!written || rename(temporary.c_str(), target.c_str()) != 0) {
        unlink(temporary.c_str());
        close(fd);
        return false;
    }
    close(fd);  // the content is on disk already (fsync); this only drops the lock
    // The new content is in place; the folder's flush makes the rename itself
    // survive a power cut. Its failure is reported, as the save is not sure.
    return syncFolder(folderOf(target));
}

void removeLeftovers(const std::string &path)
{
    std::string target;
    if (resolveLinks(path, target))
        removeStaleTemporaries(target);
}

} // namespace AtomicFile
