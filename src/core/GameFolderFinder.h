#pragma once
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

// Looks for the game in the places a Linux player installs it: every Steam
// library (steamapps/common/*; Steam native or as a Flatpak), and Wine prefixes ($WINEPREFIX, ~/.wine,
// Proton's steamapps/compatdata/*/pfx, Lutris' ~/Games/*, Bottles' bottles,
// native and Flatpak), where it searches drive_c up to four folders deep.
// A game folder holds conf.ini and Users/all.ini, in any letter case (a game
// installed under Wine may spell them either way). It reads nothing else,
// follows no symbolic link while searching a drive_c, and stops at a bound of
// folder entries and of time, so a huge or odd home cannot stall a start.
class GameFolderFinder {
public:
    struct Places {
        std::string home;        // $HOME
        std::string winePrefix;  // $WINEPREFIX, empty when unset
        // Steam folders the system records (Windows: the registry's
        // SteamPath), searched first with the libraries they list.
        std::vector<std::string> steamRoots = {};
        // Drives where players install games by hand (Windows: the fixed
        // drives, "C:"), searched as a Wine prefix's drive_c is.
        std::vector<std::string> drives = {};
    };
    struct Limits {
        std::size_t maxEntries = 50000;                // folder entries read in all
        std::chrono::milliseconds maxTime{200};
    };

    explicit GameFolderFinder(Places places);  // with the default limits
    GameFolderFinder(Places places, Limits limits);

    // The game folders found, as canonical paths without a trailing
    // separator, each once, in the order of the places above.
    std::vector<std::string> find();
    // Whether the last find() stopped at a bound before it had looked
    // everywhere.
    bool stoppedEarly() const { return stopped_; }
    // The Steam libraries the last find() knew (native, ~/.local/share and
    // the Flatpak's), canonical, in that order.
    const std::vector<std::string> &steamLibraries() const { return libraries_; }

    // Where a folder that find() returned was found, told by its path.
    enum class Place { Steam, Proton, Wine, Lutris, Bottles, Drive, SteamFlatpak };
    static Place placeOf(const std::string &folder, const std::string &home);

    // The library folders that a libraryfolders.vdf names: the "path" values
    // (and the bare values of numbered keys, as older Steam wrote them).
    static std::vector<std::string> libraryPaths(const std::string &vdfText);
    // Whether folder holds conf.ini, in any letter case (no bound: one folder).
    static bool holdsConfIni(const std::string &folder);

private:
    bool budgetLeft();
    // The folder's entries; false when it cannot be read or a bound is hit.
    bool listFolder(const std::string &folder, std::vector<std::pair<std::string, bool>> &entries);
    bool isGameFolder(const std::string &folder, const std::vector<std::pair<std::string, bool>> &entries);
    bool firstVisit(const std::string &folder);
    void checkCandidate(const std::string &folder);
    void searchPrefix(const std::string &prefix);
    void searchDrive(const std::string &drive);
    void searchChildren(const std::string &folder, bool asPrefixes);
    void searchSteamRoot(const std::string &root, std::vector<std::string> &libraries);

    Places places_;
    Limits limits_;
    std::chrono::steady_clock::time_point deadline_;
    std::size_t entriesRead_ = 0;
    bool stopped_ = false;
    std::vector<std::pair<unsigned long long, unsigned long long>> visited_;  // device, inode
    std::vector<std::string> found_;
    std::vector<std::string> libraries_;
};
