#include "platform/WriteRefusal.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

WriteRefusal WriteRefusal::of(const std::string &path, int error)
{
    // The permission check alone: nothing is opened, so no watcher of the
    // file sees anything. A file without any write permission is read-only
    // to the program even where the user could override it (root).
    struct stat st;
    if (access(path.c_str(), W_OK) != 0 && errno != ENOENT)
        error = errno;
    else if (stat(path.c_str(), &st) == 0 && (st.st_mode & 0222) == 0)
        error = EACCES;
    WriteRefusal refusal;
    switch (error) {
    case 0:
    case ENOENT:  // a temporary file's cleanup, not the refusal
    case EEXIST:
    case EINTR:
        return refusal;
    case EACCES:
        refusal.reason = Reason::NoPermission;
        break;
    case EPERM:
        refusal.reason = Reason::Protected;
        break;
    case EROFS:
        refusal.reason = Reason::ReadOnlyDisk;
        break;
    case ENOSPC:
    case EDQUOT:
        refusal.reason = Reason::DiskFull;
        break;
    case EFBIG:
        refusal.reason = Reason::TooLarge;
        break;
    default:
        refusal.reason = Reason::Other;
        break;
    }
    refusal.systemText = std::strerror(error);
    return refusal;
}
