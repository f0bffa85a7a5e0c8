#include "core/HistoryStore.h"

#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"
#include "platform/PrivateFiles.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>

namespace {

constexpr char kSuffix[] = ".ini";
// The record of a write in place under way, beside the versions.
constexpr char kInPlaceRecord[] = "write-in-place";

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

// What a version's name ends with, by its kind (a version kept before the
// kinds were named has none: it is one kept before a save).
const char *kindSuffix(HistoryStore::Kind kind)
{
    switch (kind) {
    case HistoryStore::Kind::Written:
        return "-w";
    case HistoryStore::Kind::Loaded:
        return "-l";
    case HistoryStore::Kind::Before:
        break;
    }
    return "";
}

// "<nanoseconds since 1970, 20 digits>-<process id>-<order>[-w|-l].ini";
// versions kept before the order was written ("<ns>-<pid>.ini") have order 0.
bool parseName(std::string name, int64_t &ns, uint64_t &order, HistoryStore::Kind &kind)
{
    if (name.size() < 26 || name[20] != '-' || name.compare(name.size() - 4, 4, kSuffix) != 0)
        return false;
    kind = HistoryStore::Kind::Before;
    for (HistoryStore::Kind k : {HistoryStore::Kind::Written, HistoryStore::Kind::Loaded}) {
        const std::string tail = std::string(kindSuffix(k)) + kSuffix;
        if (name.size() > tail.size() + 21 && name.compare(name.size() - tail.size(), tail.size(), tail) == 0) {
            kind = k;
            name.erase(name.size() - tail.size(), 2);
            break;
        }
    }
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
    const std::string base = PrivateFiles::userStateFolder();
    if (base.empty())
        return std::string();
    // One folder, one history, however it is reached: a folder behind a
    // symbolic link (or named with "..") is named by its real path.
    std::string path = FileSystem::canonical(gameFolder);
    if (path.empty())
        path = gameFolder;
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

bool HistoryStore::makeFolder()
{
    return PrivateFiles::makeFolder(folder_, owner_);
}

bool HistoryStore::usable()
{
    return makeFolder();
}

bool HistoryStore::keepUnlessNewest(const std::string &bytes, bool flush, Kind kind)
{
    // Compared only up to a size no real conf.ini reaches: a save of a huge
    // file holds no third copy of it (a second version is kept instead).
    constexpr uint64_t kCompared = 4ull * 1024 * 1024;
    const std::vector<Version> all = versions();
    std::string newest;
    if (!all.empty() && all.front().size == bytes.size() && bytes.size() <= kCompared && read(all.front(), newest)
        && newest == bytes
        && makeFolder()) {
        kept_ = all.front().path;
        return !flush || this->flush();
    }
    return keep(bytes, flush, kind);
}

bool HistoryStore::keep(const std::string &bytes, bool flush, Kind kind)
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
                  int(PrivateFiles::processId()), static_cast<unsigned long long>(order));
    const std::string name = folder_ + "/" + stem + kindSuffix(kind) + kSuffix;
    const std::string partial = folder_ + "/" + stem + ".part";
    if (!PrivateFiles::writeFile(partial, bytes, owner_, true, flush))
        return false;
    if (!PrivateFiles::rename(partial, name)) {
        PrivateFiles::remove(partial);
        return false;
    }
    kept_ = name;
    const bool synced = !flush || PrivateFiles::flushFolder(folder_);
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
            PrivateFiles::remove(v.path);
        }
    }
    return synced;
}

bool HistoryStore::flush()
{
    return !kept_.empty() && PrivateFiles::flushFile(kept_) && PrivateFiles::flushFolder(folder_);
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
    if (!PrivateFiles::writeFile(partial, line + kept_.substr(kept_.rfind('/') + 1) + "\n", owner_, false, true))
        return false;
    if (!PrivateFiles::rename(partial, record)) {
        PrivateFiles::remove(partial);
        return false;
    }
    return PrivateFiles::flushFolder(folder_);
}

void HistoryStore::clearWriteInPlace()
{
    if (PrivateFiles::remove(folder_ + "/" + kInPlaceRecord))
        PrivateFiles::flushFolder(folder_);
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
    if (folder_.empty())
        return out;
    FileSystem::listFolder(folder_, [&](const std::string &name, bool) {
        Version v;
        v.path = folder_ + "/" + name;
        if (parseName(name, v.keptAtNs, v.order, v.kind) && FileSystem::regularFileSize(v.path, v.size))
            out.push_back(std::move(v));
        return true;
    });
    std::sort(out.begin(), out.end(), [](const Version &a, const Version &b) {
        return a.order != b.order ? a.order > b.order : a.path > b.path;
    });
    return out;
}

bool HistoryStore::read(const Version &version, std::string &bytes)
{
    return AtomicFile::readAll(version.path, bytes) == AtomicFile::ReadResult::Read;
}
