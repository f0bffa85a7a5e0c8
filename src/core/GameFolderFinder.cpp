/*
 * Looks for game folders, ones holding conf.ini and Users/all.ini, in the places a Linux install
 * usually uses. find resets the search state and gathers Steam libraries from the Steam roots and
 * their libraryfolders.vdf. It checks each folder under steamapps/common, then walks Wine prefixes
 * and extra drives breadth first. Every entry listed counts against one budget of entries and a
 * deadline; once either runs out, stopped_ stays set and the rest of the search falls through.
 * visited_ holds device and inode pairs, so a folder reached twice, through a link or another
 * path, is read once.
 */
#include "core/GameFolderFinder.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <deque>
#include <iterator>
#include <utility>

#include "core/VdfText.h"
#include "platform/FileSystem.h"

namespace {

using Entries = std::vector<std::pair<std::string, bool>>;  // name, a folder that is no link

bool sameNameAnyCase(const std::string &a, const char *b)
{
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    // Both names must end together, so "conf.ini.bak" does not match "conf.ini".
    return i == a.size() && !b[i];
}

using FileSystem::canonical;
using FileSystem::isRegularFile;

bool allDigits(const std::string &s)
{
    // An empty key is not a number.
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

} // namespace

GameFolderFinder::GameFolderFinder(Places places) : GameFolderFinder(std::move(places), Limits()) {}

GameFolderFinder::GameFolderFinder(Places places, Limits limits) : places_(std::move(places)), limits_(limits) {}

std::vector<std::string> GameFolderFinder::libraryPaths(const std::string &vdfText)
{
    std::vector<std::string> paths;
    // Takes a value keyed "path" at any depth, or keyed by a number at the top depth. So both
    // numbered paths and nested library blocks yield their folders.
    for (const VdfText::Pair &pair : VdfText::pairs(vdfText))
        if (sameNameAnyCase(pair.key, "path") || (pair.depth == 1 && allDigits(pair.key)))
            paths.push_back(pair.value);
    return paths;
}

bool GameFolderFinder::holdsConfIni(const std::string &folder)
{
    const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + '/';
    // The exact name avoids a listing. Otherwise the listing stops at the first entry that matches
    // in any case and is a regular file.
    if (isRegularFile(base + "conf.ini"))
        return true;
    bool found = false;
    FileSystem::listFolder(folder, [&](const std::string &name, bool) {
        found = sameNameAnyCase(name, "conf.ini") && isRegularFile(base + name);
        return !found;
    });
    return found;
}

bool GameFolderFinder::budgetLeft()
{
    // stopped_ latches: once the entry count or the deadline is reached, every later call returns
    // false, even with time left.
    if (!stopped_ && (entriesRead_ >= limits_.maxEntries || std::chrono::steady_clock::now() >= deadline_))
        stopped_ = true;
    return !stopped_;
}

bool GameFolderFinder::listFolder(const std::string &folder, Entries &entries)
{
    entries.clear();
    if (!budgetLeft())
        return false;
    const bool listed = FileSystem::listFolder(folder, [&](const std::string &name, bool realFolder) {
        // Each entry counts, including the one that exhausts the budget.
        ++entriesRead_;
        if (!budgetLeft())
            return false;
        entries.emplace_back(name, realFolder);
        return true;
    });
    if (!listed)
        return false;
    // The sorted order makes which folders fall within the budget the same on every run.
    std::sort(entries.begin(), entries.end());
    // A listing the budget cut short reports failure, so a partial listing is never judged.
    return !stopped_;
}

bool GameFolderFinder::isGameFolder(const std::string &folder, const Entries &entries)
{
    const auto named = [&](const char *name) {
        return std::find_if(entries.begin(), entries.end(),
                            [&](const auto &e) { return sameNameAnyCase(e.first, name); });
    };
    const auto conf = named("conf.ini");
    const auto users = named("users");
    // conf.ini must be a regular file. A "users" entry that is no folder fails at the listing
    // below.
    if (conf == entries.end() || users == entries.end() || !isRegularFile(folder + '/' + conf->first))
        return false;
    const std::string usersFolder = folder + '/' + users->first;
    Entries userEntries;
    if (!listFolder(usersFolder, userEntries))
        return false;
    return std::any_of(userEntries.begin(), userEntries.end(), [&](const auto &e) {
        return sameNameAnyCase(e.first, "all.ini") && isRegularFile(usersFolder + '/' + e.first);
    });
}

bool GameFolderFinder::firstVisit(const std::string &folder)
{
    uint64_t device = 0, node = 0;
    // A folder whose identity cannot be read is skipped as if already visited.
    if (!FileSystem::folderIdentity(folder, device, node))
        return false;
    const std::pair<unsigned long long, unsigned long long> id(device, node);
    if (std::find(visited_.begin(), visited_.end(), id) != visited_.end())
        return false;
    visited_.push_back(id);
    return true;
}

void GameFolderFinder::checkCandidate(const std::string &folder)
{
    Entries entries;
    // firstVisit comes first, so a folder seen before costs no listing from the budget.
    if (firstVisit(folder) && listFolder(folder, entries) && isGameFolder(folder, entries))
        found_.push_back(canonical(folder));
}

void GameFolderFinder::searchPrefix(const std::string &prefix)
{
    searchDrive(prefix + "/drive_c");
}

void GameFolderFinder::searchDrive(const std::string &drive)
{
    // Breadth first, so that a bound cuts off the deepest folders; links
    // inside drive_c are not followed (Wine links the user's own folders
    // there, and the root as well in some prefixes).
    std::deque<std::pair<std::string, int>> queue;
    if (firstVisit(drive))
        queue.emplace_back(drive, 0);
    Entries entries;
    while (!queue.empty() && budgetLeft()) {
        // The pair is copied because pop_front destroys the front element.
        const auto [folder, depth] = queue.front();
        queue.pop_front();
        if (!listFolder(folder, entries))
            continue;
        // A game folder is reported and not descended into.
        if (isGameFolder(folder, entries)) {
            found_.push_back(canonical(folder));
            continue;
        }
        // drive_c is depth 0, so drive_c/a/b/c/d is checked but not listed any further.
        if (depth == 4)
            continue;
        for (const auto &[name, realFolder] : entries) {
            // The Windows folder holds thousands of entries and never the game.
            if (!realFolder || (depth == 0 && sameNameAnyCase(name, "windows")))
                continue;
            const std::string child = folder + '/' + name;
            // Marking a folder visited when it is queued keeps two paths to it from queueing it
            // twice.
            if (firstVisit(child))
                queue.emplace_back(child, depth + 1);
        }
    }
}

void GameFolderFinder::searchChildren(const std::string &folder, bool asPrefixes)
{
    Entries entries;
    if (!listFolder(folder, entries))
        return;
    for (const auto &entry : entries) {
        // The budget is checked before each child, since each one may start a whole prefix walk.
        if (!budgetLeft())
            return;
        const std::string child = folder + '/' + entry.first;
        if (asPrefixes)
            searchPrefix(child);
        else
            checkCandidate(child);
    }
}

void GameFolderFinder::searchSteamRoot(const std::string &root, std::vector<std::string> &libraries)
{
    // Libraries are kept by canonical path without duplicates, so roots that lead to the same
    // folder add it once. A path for which canonical gives an empty string is skipped.
    const auto add = [&](const std::string &path) {
        const std::string c = canonical(path);
        if (!c.empty() && std::find(libraries.begin(), libraries.end(), c) == libraries.end())
            libraries.push_back(c);
    };
    add(root);  // older Steam does not list its own folder
    // The file names a few folders; a huge one is not Steam's.
    const std::string text = FileSystem::readStart(root + "/steamapps/libraryfolders.vdf", 1u << 20);
    if (text.empty() || !budgetLeft())
        return;
    for (std::string path : libraryPaths(text)) {
        // Steam on Windows writes C:\\Games\\SteamLibrary.
        const bool drivePath = path.size() > 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':'
            && (path[2] == '\\' || path[2] == '/');
        if (drivePath)
            std::replace(path.begin(), path.end(), '\\', '/');
        // Relative paths are ignored.
        if (drivePath || (!path.empty() && path.front() == '/'))
            add(path);
    }
}

GameFolderFinder::Place GameFolderFinder::placeOf(const std::string &folder, const std::string &home)
{
    // The patterns are tested in this order, so a path that matches several gets the first.
    if (folder.find("/steamapps/compatdata/") != std::string::npos)
        return Place::Proton;
    if (folder.find("/steamapps/common/") != std::string::npos)
        return folder.find("/.var/app/com.valvesoftware.Steam/") != std::string::npos ? Place::SteamFlatpak
                                                                                        : Place::Steam;
    if (folder.find("/bottles/bottles/") != std::string::npos)
        return Place::Bottles;
    // rfind with position 0 is a prefix test: the folder lies under ~/Games.
    if (!home.empty() && folder.rfind(home + "/Games/", 0) == 0)
        return Place::Lutris;
    // A Windows drive's path (C:/...) is a folder installed on Windows itself.
    const bool onDrive = folder.size() > 2 && std::isalpha(static_cast<unsigned char>(folder[0])) && folder[1] == ':';
    return onDrive ? Place::Drive : Place::Wine;
}

std::vector<std::string> GameFolderFinder::find()
{
    // Everything is reset, so one finder can search again with a fresh budget.
    deadline_ = std::chrono::steady_clock::now() + limits_.maxTime;
    entriesRead_ = 0;
    stopped_ = false;
    visited_.clear();
    found_.clear();
    libraries_.clear();
    // Without a home folder nothing is searched.
    if (places_.home.empty())
        return found_;
    const std::string &home = places_.home;

    std::vector<std::string> libraries;
    for (const std::string &root : places_.steamRoots)
        searchSteamRoot(root, libraries);
    searchSteamRoot(home + "/.steam/steam", libraries);
    searchSteamRoot(home + "/.local/share/Steam", libraries);
    searchSteamRoot(home + "/.var/app/com.valvesoftware.Steam/.local/share/Steam", libraries);  // Flatpak
    libraries_ = libraries;
    for (const std::string &library : libraries)
        searchChildren(library + "/steamapps/common", false);

    if (!places_.winePrefix.empty())
        searchPrefix(places_.winePrefix);
    searchPrefix(home + "/.wine");
    for (const std::string &library : libraries) {
        Entries entries;
        const std::string compat = library + "/steamapps/compatdata";
        // Each subfolder of compatdata is searched as a prefix through its pfx folder.
        if (listFolder(compat, entries))
            for (const auto &entry : entries)
                searchPrefix(compat + '/' + entry.first + "/pfx");
    }
    searchChildren(home + "/Games", true);                                            // Lutris
    searchChildren(home + "/.local/share/bottles/bottles", true);                     // Bottles
    searchChildren(home + "/.var/app/com.usebottles.bottles/data/bottles/bottles", true);  // Bottles, Flatpak
    for (const std::string &drive : places_.drives)
        searchDrive(drive);

    // Keeps the first-found order and drops empty paths and repeats. The same folder can be found
    // both by a library scan and by a prefix walk.
    std::vector<std::string> unique;
    for (const std::string &folder : found_)
        if (!folder.empty() && std::find(unique.begin(), unique.end(), folder) == unique.end())
            unique.push_back(folder);
    return unique;
}
