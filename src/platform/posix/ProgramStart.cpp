/*
 * Finds a program the way a shell would and starts it fully detached. startDetached builds the
 * arguments and environment before forking, forks a middle child that starts a new session and
 * forks again, and waits only for that middle child. The grandchild runs the program and reports a
 * failed chdir or exec as an errno sent through a close-on-exec pipe, so an empty pipe means the
 * exec worked.
 */
#include "platform/ProgramStart.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// The process environment, copied by environmentFor.
extern char **environ;

namespace ProgramStart {

namespace {

// Counts only a regular file this process may execute.
bool runnableFile(const std::string &path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// This program's environment with the command's names set (replaced where
// this one has them).
std::vector<std::string> environmentFor(const Command &command)
{
    std::vector<std::string> entries;
    for (char **e = environ; e && *e; ++e) {
        const std::string entry = *e;
        // An entry without '=' uses its whole text as the name.
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const auto &extra : command.environment)
            replaced = replaced || extra.first == name;
        if (!replaced)
            entries.push_back(entry);
    }
    // The command's variables go after the inherited ones.
    for (const auto &extra : command.environment)
        entries.push_back(extra.first + '=' + extra.second);
    return entries;
}

bool writeAll(int fd, const void *data, size_t size)
{
    const char *p = static_cast<const char *>(data);
    // Retries interrupted and short writes until every byte is written.
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        size -= size_t(n);
    }
    return true;
}

} // namespace

std::string findOnPath(const std::string &name)
{
    if (name.empty())
        return std::string();
    // A name containing a slash is used as given, relative or not.
    if (name.find('/') != std::string::npos)
        return runnableFile(name) ? name : std::string();
    const char *path = std::getenv("PATH");
    const std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    // "<=" also visits an empty last entry; for "/a:/b" the folders are "/a", then "/b", after
    // which start is 6 and the loop ends.
    while (start <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::string folder = folders.substr(start, end - start);
        // An empty entry would be the current folder: never looked in.
        if (!folder.empty() && folder.front() == '/' && runnableFile(folder + '/' + name))
            return folder + '/' + name;
        start = end + 1;
    }
    return std::string();
}

bool startDetached(const Command &command, std::string &error)
{
    const std::string program = findOnPath(command.program);
    if (program.empty()) {
        error = "not found";
        return false;
    }
    // Everything the child needs is made before the fork: after it, only
    // calls that are safe in the copy of a threaded program run.
    std::vector<std::string> arguments{command.program};
    arguments.insert(arguments.end(), command.arguments.begin(), command.arguments.end());
    std::vector<char *> argv;
    for (std::string &a : arguments)
        argv.push_back(&a[0]);
    argv.push_back(nullptr);
    std::vector<std::string> environment = environmentFor(command);
    std::vector<char *> envp;
    for (std::string &e : environment)
        envp.push_back(&e[0]);
    envp.push_back(nullptr);
    const char *folder = command.workingFolder.empty() ? nullptr : command.workingFolder.c_str();
    struct rlimit files;
    // The highest descriptor the grandchild closes, capped at 65536; 4096 when the limit is
    // unlimited or unreadable.
    const int maxFd = ::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY
        ? int(std::min<rlim_t>(files.rlim_cur, 65536))
        : 4096;

    // The grandchild reports a failed exec through the pipe, which closes
    // unread when the exec works.
    int report[2];
    // O_CLOEXEC closes the write end on a successful exec, which is what lets the parent's read
    // see end of file.
    if (::pipe2(report, O_CLOEXEC) != 0) {
        error = std::strerror(errno);
        return false;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        error = std::strerror(errno);
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    if (child == 0) {
        // A session of its own, and a parent that ends at once: the game is
        // no child of the editor and outlives it.
        ::setsid();
        // The middle child exits at once, so the grandchild no longer has this process as its
        // parent.
        const pid_t grandchild = ::fork();
        if (grandchild != 0)
            ::_exit(grandchild < 0 ? 127 : 0);
        // Inherited descriptors above the standard streams are closed, except the report pipe.
        for (int fd = 3; fd < maxFd; ++fd)
            if (fd != report[1])
                ::close(fd);
        int failure = 0;
        // A failed chdir is reported rather than running the program in the wrong folder.
        if (folder && ::chdir(folder) != 0)
            failure = errno;
        else
            ::execve(program.c_str(), argv.data(), envp.data());
        if (!failure)
            failure = errno;
        writeAll(report[1], &failure, sizeof failure);
        ::_exit(127);
    }
    ::close(report[1]);
    // Waits only for the middle child, which exits at once.
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int failure = 0;
    ssize_t n;
    while ((n = ::read(report[0], &failure, sizeof failure)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    // A whole int means the grandchild reported a failure; zero bytes means the exec took place.
    if (n == ssize_t(sizeof failure)) {
        error = std::strerror(failure);
        // The working folder is named in the message only when it cannot be entered.
        if (folder && ::access(folder, X_OK) != 0)
            error = command.workingFolder + ": " + error;
        return false;
    }
    // A nonzero exit, such as 127 from a failed second fork, means nothing was started.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "could not start a process";
        return false;
    }
    return true;
}

} // namespace ProgramStart
