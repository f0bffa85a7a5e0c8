#include "core/HistoryStore.h"

#include "core/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kSuffix[] = ".ini";

bool makeFolders(const std::string &path)
{
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            return true;
    }
}

bool syncFolder(const std::string &folder)
{
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = dir >= 0 && fsync(dir) == 0;
    if (dir >= 0)
        close(dir);
    return synced;
}

// "<nanoseconds since 1970, 20 digits>-<process id>.ini": names sort by time.
bool parseName(const std::string &name, int64_t &ns)
{
    if (name.size() < 22 || name[20] != '-' || name.compare(name.size() - 4, 4, kSuffix) != 0)
        return false;
    ns = 0;
    for (int i = 0; i < 20; ++i) {
        if (name[size_t(i)] < '0' || name[size_t(i)] > '9')
            return false;
        ns = ns * 10 + (name[size_t(i)] - '0');
    }
    return true;
}

} // namespace

std::string HistoryStore::folderFor(const std::string &gameFolder)
{
    std::string base;
    if (const char *state = std::getenv("XDG_STATE_HOME"); state && state[0] == '/')
        base = state;
    else if (const char *home = std::getenv("HOME"); home && home[0])
        base = std::string(home) + "/.local/state";
    else
        base = "/tmp";
    std::string path = gameFolder;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    std::string name = path.substr(path.rfind('/') + 1);
    if (!name.empty() && name[0] == '.')
        name[0] = '_';  // no hidden folder
    // Room for the hash within the system's 255 bytes a name (cut between characters).
    if (name.size() > 100) {
        size_t cut = 100;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.resize(cut);
    }
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : path)
        hash = (hash ^ c) * 1099511628211ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return base + "/halvane/history/" + (name.empty() ? "root" : name) + "-" + hex;
}

HistoryStore::HistoryStore(std::string folder, size_t limit) : folder_(std::move(folder)), limit_(limit) {}

bool HistoryStore::keep(const std::string &bytes, bool flush)
{
    AtomicFile::ignoreFileSizeSignal();
    if (!makeFolders(folder_))
        return false;
    const int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    char stem[64];
    std::snprintf(stem, sizeof stem, "%020lld-%d", static_cast<long long>(now), int(getpid()));
    const std::string name = folder_ + "/" + stem + kSuffix;
    const std::string partial = folder_ + "/" + stem + ".part";
    const int fd = open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool written = AtomicFile::writeAllAt(fd, bytes) && (!flush || fsync(fd) == 0);
    if (close(fd) != 0 || !written || rename(partial.c_str(), name.c_str()) != 0) {
        unlink(partial.c_str());
        return false;
    }
    kept_ = name;
    const bool synced = !flush || syncFolder(folder_);
    const std::vector<Version> all = versions();
    for (size_t i = limit_; i < all.size(); ++i)
        unlink(all[i].path.c_str());
    return synced;
}

bool HistoryStore::flush()
{
    const int fd = kept_.empty() ? -1 : open(kept_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = fsync(fd) == 0;
    close(fd);
    return synced && syncFolder(folder_);
}

std::vector<HistoryStore::Version> HistoryStore::versions() const
{
    std::vector<Version> out;
    DIR *dir = opendir(folder_.c_str());
    if (!dir)
        return out;
    while (const dirent *entry = readdir(dir)) {
        Version v;
        if (!parseName(entry->d_name, v.keptAtNs))
            continue;
        v.path = folder_ + "/" + entry->d_name;
        struct stat st;
        if (stat(v.path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        v.size = uint64_t(st.st_size);
        out.push_back(std::move(v));
    }
    closedir(dir);
    std::sort(out.begin(), out.end(), [](const Version &a, const Version &b) { return a.path > b.path; });
    return out;
}

bool HistoryStore::read(const Version &version, std::string &bytes)
{
    return AtomicFile::readAll(version.path, bytes) == AtomicFile::ReadResult::Read;
}
