/*
 * Answers questions about paths through POSIX stat, realpath, readdir, open/read and readlink
 * without throwing, reporting failure as false or an empty string. Some checks follow symbolic
 * links (stat) and others look at the link itself (lstat), so a link to a folder passes isFolder
 * but not regularFileSize-style checks on the link.
 */
#include "platform/FileSystem.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileSystem {

bool exists(const std::string &path)
{
    struct stat st;
    // lstat, so a dangling symbolic link still counts as existing.
    return lstat(path.c_str(), &st) == 0;
}

bool isFolder(const std::string &path)
{
    struct stat st;
    // An empty path is rejected before stat is asked.
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isRegularFile(const std::string &path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string canonical(const std::string &path)
{
    char resolved[PATH_MAX];
    // Empty when realpath fails, for example when a component of the path does not exist.
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : std::string();
}

bool listFolder(const std::string &folder, const std::function<bool(const std::string &, bool)> &entry)
{
    DIR *dir = ::opendir(folder.c_str());
    if (!dir)
        return false;
    while (const dirent *e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        // d_type comes free with readdir, but some file systems report DT_UNKNOWN, and only then
        // is the entry looked up; lstat means a link to a folder is not reported as a folder.
        bool realFolder = e->d_type == DT_DIR;
        if (e->d_type == DT_UNKNOWN) {
            struct stat st;
            realFolder = ::lstat((folder + '/' + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        }
        // The callback returns false to stop early; the result stays true, since true only means
        // the folder could be opened.
        if (!entry(name, realFolder))
            break;
    }
    ::closedir(dir);
    return true;
}

bool folderIdentity(const std::string &path, uint64_t &device, uint64_t &node)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    // Device and inode together identify a folder whatever path leads to it.
    device = uint64_t(st.st_dev);
    node = uint64_t(st.st_ino);
    return true;
}

std::string readStart(const std::string &path, std::size_t maxSize)
{
    std::string text;
    // O_NONBLOCK keeps the open from waiting on a FIFO, and only a regular file is then read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return text;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        char buffer[4096];
        // Reads whole 4096-byte chunks while under maxSize, so the text can pass it by up to 4095
        // bytes: a maxSize of 5000 on a long file gives 8192.
        while (text.size() < maxSize) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            text.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    return text;
}

std::string executablePath()
{
    std::string path(PATH_MAX, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", &path[0], path.size());
    // readlink does not terminate its result, and one that fills the whole buffer may have been
    // cut short, so it is refused.
    if (n <= 0 || size_t(n) >= path.size())
        return std::string();
    path.resize(size_t(n));
    return path;
}

bool regularFileSize(const std::string &path, uint64_t &size)
{
    struct stat st;
    // lstat, so a symbolic link to a file gives false.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    size = uint64_t(st.st_size);
    return true;
}

} // namespace FileSystem
