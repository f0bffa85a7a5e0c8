/*
 * Keeps each named setup as one file in a per-game folder, naming the file from the setup's
 * Windows-1251 name through fileNameFor. list reads every .ini file there and parses it against
 * the owned keys. It keeps only files whose parsed name maps back to that very file name. find,
 * rename and remove all start from that listing, so each call reads the folder afresh. save writes
 * a whole file beside the target and renames it over; rename builds on save before it deletes the
 * old file.
 */
#include "core/SetupStore.h"

#include "core/IniNames.h"
#include "core/Cp1251.h"
#include "core/HistoryStore.h"
#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <cstdio>

namespace {

// list ignores every other file, including the ".<pid>.partial" and ".renaming" files that save
// and rename leave beside a setup.
constexpr char kSuffix[] = ".ini";

// File names compare without letter case, as Windows compares them.
std::string lowerAscii(std::string text)
{
    for (char &c : text)
        c = IniNames::lowerAscii(c);
    return text;
}

// Names Windows keeps for its devices, whatever follows the dot.
bool isDeviceName(const std::string &utf8)
{
    // Only the part before the first dot counts, with trailing spaces cut: "CON .txt" gives "con".
    std::string base = lowerAscii(utf8.substr(0, utf8.find('.')));
    while (!base.empty() && base.back() == ' ')
        base.pop_back();
    static const char *const kDevices[] = {"con", "prn", "aux", "nul"};
    if (std::find_if(std::begin(kDevices), std::end(kDevices), [&](const char *d) { return base == d; })
        != std::end(kDevices))
        return true;
    // COM or LPT followed by exactly one digit, e.g. "lpt1"; "com10" has five characters and is
    // not a device name here.
    return base.size() == 4 && (base.compare(0, 3, "com") == 0 || base.compare(0, 3, "lpt") == 0) && base[3] >= '0'
        && base[3] <= '9';
}

std::string escaped(unsigned char c)
{
    // Room for the percent sign, two upper-case hex digits and the terminating NUL: byte 0x2F
    // becomes "%2F".
    char hex[4];
    std::snprintf(hex, sizeof hex, "%%%02X", c);
    return hex;
}

} // namespace

std::string SetupStore::folderFor(const std::string &gameFolder)
{
    // Empty whenever HistoryStore gives a folder that folderBeside cannot climb out of, such as an
    // empty one.
    return folderBeside(HistoryStore::folderFor(gameFolder));
}

std::string SetupStore::folderBeside(const std::string &history)
{
    // .../halvane/history/<folder> -> .../halvane/setups/<folder>.
    const size_t leaf = history.rfind('/');
    // parent is the slash before the last one: for "/s/halvane/history/G", leaf points at "/G" and
    // parent at "/history", giving "/s/halvane/setups/G". A text without any slash yields empty.
    const size_t parent = leaf == std::string::npos ? leaf : history.rfind('/', leaf - 1);
    if (history.empty() || parent == std::string::npos)
        return std::string();
    return history.substr(0, parent) + "/setups" + history.substr(leaf);
}

std::string SetupStore::fileNameFor(const std::string &name)
{
    const std::string utf8 = cp1251::toUtf8(name);
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // Worked cases: ".." becomes "%2E%2E.ini", "a." becomes "a%2E.ini", and a device name
        // loses it by escaping only its first byte, so "con" becomes "%63on.ini". Bytes of 0x80
        // and above, which is all of the UTF-8 for Cyrillic letters, pass unchanged.
        const bool edge = (i == 0 && c == '.') || (i + 1 == utf8.size() && (c == '.' || c == ' '));
        // Separators, the characters Windows refuses, our own escape, and a
        // dot that would hide the file or lead out of the folder.
        if (c < 0x20 || c == 0x7F || std::string("/\\:*?\"<>|%").find(char(c)) != std::string::npos || edge
            || (i == 0 && isDeviceName(utf8)))
            out += escaped(c);
        else
            out += char(c);
    }
    return out + kSuffix;
}

SetupStore::SetupStore(std::string folder, SetupFile::OwnedKeys owned)
    : folder_(std::move(folder)), owned_(std::move(owned))
{
}

std::vector<SetupStore::Setup> SetupStore::list() const
{
    std::vector<Setup> setups;
    if (folder_.empty())
        return setups;
    FileSystem::listFolder(folder_, [&](const std::string &file, bool) {
        // A name of four bytes or fewer cannot be a setup's, so ".ini" alone is skipped.
        if (file.size() <= 4 || file.compare(file.size() - 4, 4, kSuffix) != 0)
            return true;
        const std::string path = folder_ + "/" + file;
        std::string bytes;
        // Anything but a full read within kMaxBytes leaves this file out instead of failing the
        // whole listing.
        if (AtomicFile::readAll(path, bytes, nullptr, SetupFile::kMaxBytes) != AtomicFile::ReadResult::Read)
            return true;
        SetupFile::Result read = SetupFile::parse(bytes, owned_);
        // Only a file of the name's own: one put here by hand under another
        // name would be written beside, not over, when saved.
        if (read.ok() && fileNameFor(read.name) == file)
            setups.push_back({read.name, path, std::move(read.entries)});
        return true;
    });
    // Ordered by the names' UTF-8 bytes, not by their Windows-1251 bytes.
    std::sort(setups.begin(), setups.end(), [](const Setup &a, const Setup &b) {
        return cp1251::toUtf8(a.name) < cp1251::toUtf8(b.name);
    });
    return setups;
}

std::optional<SetupStore::Setup> SetupStore::find(const std::string &name) const
{
    // Reads and parses the whole folder on every call; a file that list leaves out is never found.
    for (Setup &s : list())
        if (s.name == name)
            return std::move(s);
    return std::nullopt;
}

SetupStore::Outcome SetupStore::save(const std::string &name, const std::vector<SetupEntry> &entries, bool replace)
{
    if (!SetupFile::isValidName(name))
        return Outcome::BadName;
    // The folder is made on the first save; an empty folder_ means the user has no state folder to
    // keep setups in.
    if (folder_.empty() || !PrivateFiles::makeFolder(folder_, owner_))
        return Outcome::NoFolder;
    const std::string path = folder_ + "/" + fileNameFor(name);
    // Any file at that path blocks the save, even one that list leaves out because it does not
    // parse.
    if (!replace && FileSystem::exists(path))
        return Outcome::Exists;
    // Written whole beside it, then renamed over it: a setup is never half a file.
    char tail[48];
    // The process id keeps two running programs from writing the same partial file; a leftover
    // from an earlier run with the same id is removed first.
    std::snprintf(tail, sizeof tail, ".%ld.partial", PrivateFiles::processId());
    const std::string partial = path + tail;
    PrivateFiles::remove(partial);
    if (!PrivateFiles::writeFile(partial, SetupFile::format(name, entries), owner_, true, true))
        return Outcome::Failed;
    // On a failed rename the partial file is removed, so the setup already at path stays whole.
    if (!PrivateFiles::rename(partial, path)) {
        PrivateFiles::remove(partial);
        return Outcome::Failed;
    }
    PrivateFiles::flushFolder(folder_);
    return Outcome::Done;
}

SetupStore::Outcome SetupStore::rename(const std::string &from, const std::string &to)
{
    const std::optional<Setup> old = find(from);
    if (!old)
        return Outcome::Missing;
    // Checked only after `from` is known to exist, so renaming a missing setup to itself is still
    // Missing.
    if (from == to)
        return Outcome::Done;
    // find compares names byte for byte, so a target that differs from `from` only in letter case
    // gets past this check.
    if (find(to))
        return Outcome::Exists;
    // A change of letter case alone may name the same file (where the
    // system ignores case): the old one is moved aside first.
    std::string oldPath = old->path;
    // Only ASCII letter case is folded here. Renaming "Ab" to "ab" maps both to one file name, so
    // "Ab.ini" first moves to "Ab.ini.renaming", which list skips, before save writes "ab.ini".
    if (lowerAscii(fileNameFor(from)) == lowerAscii(fileNameFor(to))) {
        const std::string aside = oldPath + ".renaming";
        if (!PrivateFiles::rename(oldPath, aside))
            return Outcome::Failed;
        oldPath = aside;
    }
    // replace is false: a file already at the new path, whether or not it parses as a setup, ends
    // the rename as Exists.
    const Outcome saved = save(to, old->entries, false);
    if (saved != Outcome::Done) {
        // The moved-aside file returns to its own name so the old setup does not vanish from the
        // listing.
        if (oldPath != old->path)
            PrivateFiles::rename(oldPath, old->path);
        return saved;
    }
    // The new file is in place by now; if the removal fails, both files stay on disk.
    if (!PrivateFiles::remove(oldPath))
        return Outcome::Failed;
    PrivateFiles::flushFolder(folder_);
    return Outcome::Done;
}

SetupStore::Outcome SetupStore::remove(const std::string &name)
{
    // Only a setup that list shows can be removed; a file that does not parse is left alone.
    const std::optional<Setup> old = find(name);
    if (!old)
        return Outcome::Missing;
    if (!PrivateFiles::remove(old->path))
        return Outcome::Failed;
    PrivateFiles::flushFolder(folder_);
    return Outcome::Done;
}
