#include "core/HistoryStore.h"

#include "core/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kSuffix[] = ".ini";
// The record of a write in place under way, beside the versions.
constexpr char kInPlaceRecord[] = "write-in-place";

bool syncFolder(const std::string &folder)
{
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = dir >= 0 && fsync(dir) == 0;
    if (dir >= 0)
        close(dir);
    return synced;
}

std::string parentOf(const std::string &path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos || slash == 0 ? "/" : path.substr(0, slash);
}

uint64_t hashOf(const std::string &bytes)
{
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : bytes)
        hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

// Digits [from, to) of name as a number; false when there are none, others
// or too many.
bool parseDigits(const std::string &name, size_t from, size_t to, uint64_t &value)
{
    if (from >= to || to - from > 19)
        return false;
    value = 0;
    for (size_t i = from; i < to; ++i) {
        if (name[i] < '0' || name[i] > '9')
            return false;
        value = value * 10 + uint64_t(name[i] - '0');
    }
    return true;
}

// "<nanoseconds since 1970, 20 digits>-<process id>-<order>.ini"; versions
// kept before the order was written ("<ns>-<pid>.ini") have order 0.
bool parseName(const std::string &name, int64_t &ns, uint64_t &order)
{
    if (name.size() < 26 || name[20] != '-' || name.compare(name.size() - 4, 4, kSuffix) != 0)
        return false;
    // Twenty digits go past the largest stamp: a name beyond it (planted, or
    // a clock far ahead) reads as that largest stamp.
    ns = 0;
    for (int i = 0; i < 20; ++i) {
        if (name[size_t(i)] < '0' || name[size_t(i)] > '9')
            return false;
        const int digit = name[size_t(i)] - '0';
        ns = ns > (INT64_MAX - digit) / 10 ? INT64_MAX : ns * 10 + digit;
    }
    const size_t end = name.size() - 4;
    const size_t dash = name.find('-', 21);
    uint64_t pid = 0;
    order = 0;
    if (dash == std::string::npos || dash > end)
        return parseDigits(name, 21, end, pid);
    return parseDigits(name, 21, dash, pid) && parseDigits(name, dash + 1, end, order);
}

} // namespace

std::string HistoryStore::folderFor(const std::string &gameFolder)
{
    std::string base;
    if (const char *state = std::getenv("XDG_STATE_HOME"); state && state[0] == '/')
        base = state;
    else if (const char *home = std::getenv("HOME"); home && home[0] == '/')
        base = std::string(home) + "/.local/state";
    else
        return std::string();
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
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hashOf(path)));
    return base + "/halvane/history/" + (name.empty() ? "root" : name) + "-" + hex;
}

HistoryStore::HistoryStore(std::string folder, size_t limit, uint64_t maxBytes)
    : folder_(std::move(folder)), limit_(limit), maxBytes_(maxBytes)
{
}

// Makes the folder (and those above it) and checks that it and the one
// above are the user's alone: real folders, not links another user planted,
// of the user's own, writable by nobody else.
bool HistoryStore::makeFolder()
{
    if (folder_.empty() || folder_[0] != '/')
        return false;
    // Whose the folders are: this process's, or, for root, the owner of the
    // nearest folder above that exists (the player whose home it is).
    ownerUid_ = unsigned(geteuid());
    ownerGid_ = unsigned(getegid());
    giveOwner_ = false;
    if (ownerUid_ == 0) {
        struct stat st;
        std::string above = folder_;
        while (stat(above.c_str(), &st) != 0 && above != "/")
            above = parentOf(above);
        if (st.st_uid != 0) {
            ownerUid_ = unsigned(st.st_uid);
            ownerGid_ = unsigned(st.st_gid);
            giveOwner_ = true;
        }
    }
    for (size_t slash = folder_.find('/', 1);; slash = folder_.find('/', slash + 1)) {
        const std::string part = folder_.substr(0, slash);
        if (mkdir(part.c_str(), 0700) == 0) {
            if (giveOwner_ && chown(part.c_str(), ownerUid_, ownerGid_) != 0)
                return false;
        } else if (errno != EEXIST) {
            return false;
        }
        if (slash == std::string::npos)
            break;
    }
    for (const std::string &part : {folder_, parentOf(folder_)}) {
        struct stat st;
        if (lstat(part.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ownerUid_
            || (st.st_mode & 022) != 0)
            return false;
    }
    return true;
}

bool HistoryStore::usable()
{
    return makeFolder();
}

bool HistoryStore::keep(const std::string &bytes, bool flush)
{
    AtomicFile::ignoreFileSizeSignal();
    if (!makeFolder())
        return false;
    const int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    // After every version there, whatever their names' times say (a clock
    // set back): the pruning goes by this order.
    const std::vector<Version> before = versions();
    const uint64_t order = before.empty() ? 1 : std::min<uint64_t>(before.front().order + 1, 9000000000000000000ull);
    char stem[80];
    std::snprintf(stem, sizeof stem, "%020lld-%d-%llu", static_cast<long long>(std::max<int64_t>(now, 0)),
                  int(getpid()), static_cast<unsigned long long>(order));
    const std::string name = folder_ + "/" + stem + kSuffix;
    const std::string partial = folder_ + "/" + stem + ".part";
    const int fd = open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool written = AtomicFile::writeAllAt(fd, bytes) && (!giveOwner_ || fchown(fd, ownerUid_, ownerGid_) == 0)
        && (!flush || fsync(fd) == 0);
    if (close(fd) != 0 || !written || rename(partial.c_str(), name.c_str()) != 0) {
        unlink(partial.c_str());
        return false;
    }
    kept_ = name;
    const bool synced = !flush || syncFolder(folder_);
    // The oldest go first, beyond the count or the total size; the one just
    // kept stays in any case.
    const std::vector<Version> all = versions();
    uint64_t total = 0;
    size_t count = 0;
    for (const Version &v : all) {
        if (v.path == kept_) {
            total += v.size;
            ++count;
        }
    }
    for (const Version &v : all) {
        if (v.path == kept_)
            continue;
        if (count < limit_ && total + v.size <= maxBytes_) {
            total += v.size;
            ++count;
        } else {
            unlink(v.path.c_str());
        }
    }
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

bool HistoryStore::markWriteInPlace(const std::string &newBytes)
{
    if (kept_.empty())
        return false;
    char line[160];
    std::snprintf(line, sizeof line, "%llu %016llx ", static_cast<unsigned long long>(newBytes.size()),
                  static_cast<unsigned long long>(hashOf(newBytes)));
    const std::string record = folder_ + "/" + kInPlaceRecord;
    const std::string partial = record + ".part";
    const int fd = open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool written = AtomicFile::writeAllAt(fd, line + kept_.substr(kept_.rfind('/') + 1) + "\n")
        && (!giveOwner_ || fchown(fd, ownerUid_, ownerGid_) == 0) && fsync(fd) == 0;
    if (close(fd) != 0 || !written || rename(partial.c_str(), record.c_str()) != 0) {
        unlink(partial.c_str());
        return false;
    }
    return syncFolder(folder_);
}

void HistoryStore::clearWriteInPlace()
{
    if (unlink((folder_ + "/" + kInPlaceRecord).c_str()) == 0)
        syncFolder(folder_);
}

bool HistoryStore::interruptedWrite(const std::string &current, Version &before)
{
    std::string record;
    if (folder_.empty()
        || AtomicFile::readAll(folder_ + "/" + kInPlaceRecord, record, nullptr, 4096) != AtomicFile::ReadResult::Read)
        return false;
    unsigned long long size = 0, hash = 0;
    char name[128] = {};
    const bool parsed = std::sscanf(record.c_str(), "%llu %llx %127s", &size, &hash, name) == 3;
    std::string kept;
    for (const Version &v : versions()) {
        if (parsed && v.path.compare(v.path.rfind('/') + 1, std::string::npos, name) == 0) {
            before = v;
            if (!read(v, kept))
                break;
            // Written to its end, or not begun: the file is whole.
            if ((current.size() == size && hashOf(current) == hash) || current == kept)
                break;
            return true;
        }
    }
    clearWriteInPlace();
    return false;
}

std::vector<HistoryStore::Version> HistoryStore::versions() const
{
    std::vector<Version> out;
    DIR *dir = folder_.empty() ? nullptr : opendir(folder_.c_str());
    if (!dir)
        return out;
    while (const dirent *entry = readdir(dir)) {
        Version v;
        if (!parseName(entry->d_name, v.keptAtNs, v.order))
            continue;
        v.path = folder_ + "/" + entry->d_name;
        struct stat st;
        if (lstat(v.path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        v.size = uint64_t(st.st_size);
        out.push_back(std::move(v));
    }
    closedir(dir);
    std::sort(out.begin(), out.end(), [](const Version &a, const Version &b) {
        return a.order != b.order ? a.order > b.order : a.path > b.path;
    });
    return out;
}

bool HistoryStore::read(const Version &version, std::string &bytes)
{
    return AtomicFile::readAll(version.path, bytes) == AtomicFile::ReadResult::Read;
}
