/*
 * Creates per-user folders (mode 0700) and files (mode 0600), handing them to the player whose
 * home they are in when run as root. makeFolder fills the Owner that writeFile then applies, and
 * writeFile, flushFile, flushFolder and rename let a caller write a file, sync it and move it into
 * place.
 */
#include "platform/PrivateFiles.h"

#include "platform/AtomicFile.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PrivateFiles {
namespace {

std::string parentOf(const std::string &path)
{
    const size_t slash = path.rfind('/');
    // "/a/b" gives "/a"; both "/a" and a name without any slash give "/".
    return slash == std::string::npos || slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

std::string userStateFolder()
{
    // Only absolute values are used; a relative XDG_STATE_HOME or HOME is ignored.
    if (const char *state = std::getenv("XDG_STATE_HOME"); state && state[0] == '/')
        return state;
    if (const char *home = std::getenv("HOME"); home && home[0] == '/')
        return std::string(home) + "/.local/state";
    return std::string();
}

bool makeFolder(const std::string &folder, Owner &owner)
{
    if (folder.empty() || folder[0] != '/')
        return false;
    // Whose the folders are: this process's, or, for root, the owner of the
    // nearest folder above that exists (the player whose home it is).
    owner.uid = unsigned(geteuid());
    owner.gid = unsigned(getegid());
    owner.give = false;
    if (owner.uid == 0) {
        struct stat st;
        std::string above = folder;
        // Walks upward, for example from /home/p/.local/state to /home/p, stopping at the first
        // path that stat finds.
        while (stat(above.c_str(), &st) != 0 && above != "/")
            above = parentOf(above);
        if (st.st_uid != 0) {
            owner.uid = unsigned(st.st_uid);
            owner.gid = unsigned(st.st_gid);
            owner.give = true;
        }
    }
    // Creates each prefix in turn: for "/a/b" first "/a", then the whole path once find returns
    // npos. A part that already exists is accepted.
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (mkdir(part.c_str(), 0700) == 0) {
            if (owner.give && chown(part.c_str(), owner.uid, owner.gid) != 0)
                return false;
        } else if (errno != EEXIST) {
            return false;
        }
        if (slash == std::string::npos)
            break;
    }
    // The folder and its parent must be real folders (lstat, so no links) owned by owner.uid, with
    // no group or other write bits, so no other user can write into them.
    for (const std::string &part : {folder, parentOf(folder)}) {
        struct stat st;
        if (lstat(part.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != owner.uid
            || (st.st_mode & 022) != 0)
            return false;
    }
    return true;
}

bool writeFile(const std::string &path, const std::string &bytes, const Owner &owner, bool exclusive, bool flush)
{
    // exclusive fails if the file exists, otherwise it is truncated; O_NOFOLLOW refuses a symbolic
    // link as the last component.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | (exclusive ? O_EXCL : O_TRUNC) | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool written = AtomicFile::writeAllAt(fd, bytes) && (!owner.give || fchown(fd, owner.uid, owner.gid) == 0)
        && (!flush || fsync(fd) == 0);
    // Any failure, closing included, removes the file so no partial copy is left.
    if (close(fd) != 0 || !written) {
        unlink(path.c_str());
        return false;
    }
    return true;
}

bool flushFile(const std::string &path)
{
    // An empty path fails without calling open.
    const int fd = path.empty() ? -1 : open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = fsync(fd) == 0;
    close(fd);
    return synced;
}

bool flushFolder(const std::string &folder)
{
    // Syncing the folder makes a creation or rename inside it durable.
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = dir >= 0 && fsync(dir) == 0;
    if (dir >= 0)
        close(dir);
    return synced;
}

bool rename(const std::string &from, const std::string &to)
{
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool remove(const std::string &path)
{
    return ::unlink(path.c_str()) == 0;
}

long processId()
{
    return long(getpid());
}

} // namespace PrivateFiles
