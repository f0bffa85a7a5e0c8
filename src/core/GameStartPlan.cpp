/*
 * Works out how to start the game from where its folder lies. The constructor tries, in order: the
 * chosen program on Windows, a Steam library or Proton prefix by path, a matching Lutris game
 * file, then the drive_c above the folder as a Bottles bottle or a Wine prefix. Each plan sets
 * way_, problem_ and what_. use() records a launcher found on PATH in program_, and the plan then
 * fills arguments_. missing() and a failed useGameProgram() clear the arguments and environment,
 * so a plan that is not ready never carries half a command.
 */
#include "core/GameStartPlan.h"

#include <algorithm>
#include <cctype>

#include "core/VdfText.h"
#include "platform/FileSystem.h"

namespace {

// Steam's and Lutris' own files are small; anything larger is not theirs.
constexpr std::size_t kMaxFileSize = 256 * 1024;
// Each listing keeps its own count from zero, so this bounds every listFolder call separately.
constexpr std::size_t kMaxEntries = 20000;  // folder entries read in one plan
// In planSteam it caps the manifest names collected. In planLutris it caps the files read across
// all four folders together.
constexpr int kMaxFilesRead = 500;

const char kSteamFlatpak[] = "com.valvesoftware.Steam";
const char kBottlesFlatpak[] = "com.usebottles.bottles";
const char kLutrisFlatpak[] = "net.lutris.Lutris";

// The cast to unsigned char keeps std::tolower defined for bytes above 127.
std::string lower(std::string s)
{
    for (char &c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool endsWith(const std::string &s, const std::string &end)
{
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

bool allDigits(const std::string &s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// At least one character stays, so "/" remains "/", while "C:\\game\\" becomes "C:\\game".
std::string withoutTrailingSeparators(std::string path)
{
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\'))
        path.pop_back();
    return path;
}

// The path's name after `from` (up to the next separator).
std::string nameAt(const std::string &path, std::size_t from)
{
    // With no later '/', find gives npos and the length becomes huge, so substr takes the rest.
    // For example, "/lib/steamapps/common/Game/bin" read from just past "common/" gives "Game".
    return path.substr(from, path.find('/', from) - from);
}

std::string lastName(const std::string &path)
{
    // With no '/', npos + 1 wraps to 0 and the whole string is returned.
    return path.substr(path.rfind('/') + 1);
}

std::string trimmed(const std::string &s)
{
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    // Only spaces, tabs and carriage returns are stripped, so " exe: x \r" keeps its inner colon.
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// A YAML scalar as Lutris writes one: bare, or in single or double quotes.
std::string unquoted(const std::string &value)
{
    // The size check keeps a lone quote character as it stands, and mismatched quotes are left in
    // place.
    if (value.size() >= 2 && (value.front() == '\'' || value.front() == '"') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// The lines of a YAML text as key and value ("  exe: /x/y.exe" is exe and
// /x/y.exe); lines of another shape are skipped.
template <typename Visit>
void yamlPairs(const std::string &text, Visit visit)
{
    // The key is split at the first colon only, so a value such as "C:/x" keeps its own colon. A
    // list item's leading '-' is dropped, so "- exe: /x" yields exe.
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string key = trimmed(line.substr(0, colon));
        if (!key.empty() && key.front() == '-')
            key = trimmed(key.substr(1));
        visit(key, unquoted(trimmed(line.substr(colon + 1))));
    }
}

// A leading '-' is refused so the slug cannot read as a command-line option.
bool safeSlug(const std::string &slug)
{
    return !slug.empty() && slug.front() != '-' && slug.size() <= 200
        && std::all_of(slug.begin(), slug.end(), [](unsigned char c) {
               return std::isalnum(c) || c == '-' || c == '_' || c == '.';
           });
}

} // namespace

std::pair<std::string, std::string> GameStartPlan::appManifest(const std::string &acfText)
{
    std::string appId, installDir;
    // Only top-level keys count, compared in lower case, and the first one of each kind wins.
    for (const VdfText::Pair &pair : VdfText::pairs(acfText)) {
        if (pair.depth != 1)
            continue;
        const std::string key = lower(pair.key);
        if (key == "appid" && appId.empty())
            appId = pair.value;
        else if (key == "installdir" && installDir.empty())
            installDir = pair.value;
    }
    // An id goes into a command line and a link: a number or nothing.
    if (!allDigits(appId) || appId.size() > 20 || installDir.empty() || installDir.find('/') != std::string::npos)
        return {};
    return {appId, installDir};
}

int GameStartPlan::lutrisMatch(const std::string &yamlText, const std::string &folder)
{
    int best = 0;
    // A value is considered only if it is an absolute path. The prefix test is a starts-with with
    // a trailing '/', so /g/a does not match /g/ab.
    yamlPairs(yamlText, [&](const std::string &key, const std::string &value) {
        if (value.empty() || value.front() != '/')
            return;
        const std::string path = withoutTrailingSeparators(value);
        // A hit of 2 is final, while a prefix hit only lifts best to 1. For folder
        // /G/x/drive_c/Game, "exe: /G/x/drive_c/Game/a.exe" gives 2, and "prefix: /G/x" gives 1.
        if (path == folder || path.rfind(folder + '/', 0) == 0)
            best = 2;
        else if (key == "prefix" && folder.rfind(path + '/', 0) == 0)
            best = std::max(best, 1);
    });
    return best;
}

std::string GameStartPlan::lutrisSlug(const std::string &yamlText, const std::string &fileName)
{
    std::string slug;
    yamlPairs(yamlText, [&](const std::string &key, const std::string &value) {
        if (key == "game_slug" && slug.empty())
            slug = value;
    });
    if (slug.empty()) {
        slug = fileName;
        for (const char *extension : {".yml", ".yaml"})
            if (endsWith(slug, extension))
                slug.resize(slug.size() - std::string(extension).size());
        // Lutris names the file after the slug and the time it was added.
        const std::size_t dash = slug.rfind('-');
        // For example, "my-game-1712345678.yaml" gives "my-game". A dash at position 0 is not cut,
        // and safeSlug then refuses the leading '-'.
        if (dash != std::string::npos && dash > 0 && allDigits(slug.substr(dash + 1)))
            slug.resize(dash);
    }
    return safeSlug(slug) ? slug : std::string();
}

std::string GameStartPlan::likeliestProgram(const std::string &gameFolder)
{
    std::string best;
    uint64_t bestSize = 0;
    bool bestIsGames = false;
    std::size_t seen = 0;
    // A name starting with "il2" beats any other. Among names of one kind the larger wins, and
    // ties keep the first listed. Names starting with unins or setup, and entries that are not
    // regular files, are skipped.
    FileSystem::listFolder(gameFolder, [&](const std::string &name, bool) {
        const std::string low = lower(name);
        uint64_t size = 0;
        if (endsWith(low, ".exe") && low.rfind("unins", 0) != 0 && low.rfind("setup", 0) != 0
            && FileSystem::regularFileSize(gameFolder + '/' + name, size)) {
            const bool games = low.rfind("il2", 0) == 0;
            // For example, a.exe at 10 MB and il2x.exe at 1 MB give "il2x.exe". best.empty() lets
            // even a zero-byte program be taken first.
            if ((games && !bestIsGames) || (games == bestIsGames && (size > bestSize || best.empty())))
                best = name, bestSize = size, bestIsGames = games;
        }
        return ++seen < kMaxEntries;
    });
    return best;
}

// The canonical path is used when it resolves, so the Steam and Lutris tests compare real paths.
GameStartPlan::GameStartPlan(const std::string &gameFolder, const std::string &gameProgram,
                             const Surroundings &around)
    : gameProgram_(gameProgram), around_(around)
{
    const std::string given = withoutTrailingSeparators(gameFolder);
    const std::string real = FileSystem::canonical(given);
    gameFolder_ = real.empty() ? given : real;
    folder_ = gameFolder_;
    // A missing test is replaced by one that always answers false, so use() never calls an empty
    // function.
    if (!around_.installed)
        around_.installed = [](const std::string &) { return false; };

    if (around_.windows) {
        way_ = Way::Windows;
        useGameProgram();
        return;
    }
    // rfind takes the last occurrence, and 18 is the length of "/steamapps/common/".
    const std::size_t common = gameFolder_.rfind("/steamapps/common/");
    if (common != std::string::npos) {
        planSteam(gameFolder_.substr(0, common), std::string(), nameAt(gameFolder_, common + 18));
        return;
    }
    const std::size_t compat = gameFolder_.rfind("/steamapps/compatdata/");
    if (compat != std::string::npos) {
        // 22 is the length of "/steamapps/compatdata/". If the name is not a number, both id and
        // folder reach planSteam empty. appManifest never returns an empty folder, so no manifest
        // matches and the result is NoSteamApp.
        const std::string appId = nameAt(gameFolder_, compat + 22);
        planSteam(gameFolder_.substr(0, compat), allDigits(appId) ? appId : std::string(), std::string());
        return;
    }
    if (planLutris())
        return;
    std::size_t drive = gameFolder_.rfind("/drive_c/");
    // 8 is the length of "/drive_c", so a folder that is itself drive_c also counts.
    if (drive == std::string::npos && endsWith(gameFolder_, "/drive_c"))
        drive = gameFolder_.size() - 8;
    if (drive == std::string::npos || drive == 0)
        return;  // NoPlace
    const std::string prefix = gameFolder_.substr(0, drive);
    const std::string above = prefix.substr(0, prefix.rfind('/'));
    // For example, in ~/.local/share/bottles/bottles/B/drive_c/Game the prefix's parent is named
    // bottles, so the bottle is "B".
    if (lastName(above) == "bottles" && above.find("/bottles/bottles") != std::string::npos)
        planBottles(lastName(prefix), gameFolder_.find(std::string("/.var/app/") + kBottlesFlatpak + '/')
                                          != std::string::npos);
    else if (FileSystem::isRegularFile(prefix + "/system.reg"))
        planWine(prefix);
}

// The result stays NoSteamApp until a manifest names the app. A known id reads just its manifest.
// Otherwise the sorted manifests are scanned for a matching install folder, compared with its
// letter case.
void GameStartPlan::planSteam(const std::string &library, const std::string &appId, const std::string &installDir)
{
    way_ = Way::Steam;
    problem_ = Problem::NoSteamApp;
    const std::string steamapps = library + "/steamapps";
    std::vector<std::string> manifests;
    if (!appId.empty()) {
        manifests.push_back("appmanifest_" + appId + ".acf");
    } else {
        std::size_t seen = 0;
        FileSystem::listFolder(steamapps, [&](const std::string &name, bool) {
            if (name.rfind("appmanifest_", 0) == 0 && endsWith(name, ".acf"))
                manifests.push_back(name);
            return ++seen < kMaxEntries && manifests.size() < std::size_t(kMaxFilesRead);
        });
        std::sort(manifests.begin(), manifests.end());
    }
    for (const std::string &name : manifests) {
        const auto [id, dir] = appManifest(FileSystem::readStart(steamapps + '/' + name, kMaxFileSize));
        if (id.empty() || (!appId.empty() && id != appId) || (appId.empty() && dir != installDir))
            continue;
        what_ = id;
        problem_ = Problem::None;
        break;
    }
    if (problem_ != Problem::None) {
        // what_ then reports the id or folder that was sought.
        what_ = appId.empty() ? installDir : appId;
        return;
    }
    const std::string flatpakHome = around_.home + "/.var/app/" + kSteamFlatpak;
    const bool inFlatpak = gameFolder_.find(std::string("/.var/app/") + kSteamFlatpak + '/') != std::string::npos;
    const bool flatpakSteam = inFlatpak || (!around_.home.empty() && FileSystem::isFolder(flatpakHome));
    if (!inFlatpak && use("steam")) {
        arguments_ = {"-applaunch", what_};
    } else if (flatpakSteam && use("flatpak")) {
        arguments_ = {"run", kSteamFlatpak, "-applaunch", what_};
    } else if (use("xdg-open")) {
        arguments_ = {"steam://rungameid/" + what_};
    } else {
        missing(inFlatpak ? "flatpak" : "steam");
    }
}

bool GameStartPlan::planLutris()
{
    if (around_.home.empty())
        return false;
    const std::string &home = around_.home;
    struct Place {
        std::string folder;
        bool flatpak;
    };
    const Place places[] = {
        {home + "/.config/lutris/games", false},
        {home + "/.local/share/lutris/games", false},
        {home + "/.var/app/" + kLutrisFlatpak + "/config/lutris/games", true},
        {home + "/.var/app/" + kLutrisFlatpak + "/data/lutris/games", true},
    };
    // read is shared by all four folders. Only a strictly higher match replaces best, so the first
    // file with the top score wins, by folder order and then by name.
    int best = 0, read = 0;
    bool bestFlatpak = false;
    for (const Place &place : places) {
        std::vector<std::string> files;
        std::size_t seen = 0;
        FileSystem::listFolder(place.folder, [&](const std::string &name, bool) {
            if (endsWith(name, ".yml") || endsWith(name, ".yaml"))
                files.push_back(name);
            return ++seen < kMaxEntries;
        });
        std::sort(files.begin(), files.end());
        for (const std::string &name : files) {
            if (++read > kMaxFilesRead)
                break;
            const std::string text = FileSystem::readStart(place.folder + '/' + name, kMaxFileSize);
            const int match = lutrisMatch(text, gameFolder_);
            // A file whose slug is refused leaves best unchanged, so a later file with the same
            // score can still win.
            const std::string slug = match > best ? lutrisSlug(text, name) : std::string();
            if (!slug.empty()) {
                best = match;
                what_ = slug;
                bestFlatpak = place.flatpak;
            }
        }
    }
    // Returning false lets the constructor go on to the drive_c checks.
    if (best == 0)
        return false;
    way_ = Way::Lutris;
    problem_ = Problem::None;
    const std::string link = "lutris:rungame/" + what_;
    if (bestFlatpak && use("flatpak"))
        arguments_ = {"run", kLutrisFlatpak, link};
    else if (!bestFlatpak && use("lutris"))
        arguments_ = {link};
    else if (use("xdg-open"))
        arguments_ = {link};
    else
        missing(bestFlatpak ? "flatpak" : "lutris");
    return true;
}

void GameStartPlan::planBottles(const std::string &bottle, bool flatpak)
{
    way_ = Way::Bottles;
    what_ = bottle;
    problem_ = Problem::None;
    needsProgram_ = true;
    const bool flatpakBottles =
        flatpak || (!around_.home.empty() && FileSystem::isFolder(around_.home + "/.var/app/" + kBottlesFlatpak));
    // The arguments end in "-e" so that the game's program can be appended after them.
    if (!flatpak && use("bottles-cli"))
        arguments_ = {"run", "-b", bottle, "-e"};
    else if (flatpakBottles && use("flatpak"))
        arguments_ = {"run", "--command=bottles-cli", kBottlesFlatpak, "run", "-b", bottle, "-e"};
    else
        return missing(flatpak ? "flatpak" : "bottles-cli");
    // On failure useGameProgram clears the arguments, but program_ still names the launcher that
    // was found.
    if (useGameProgram())
        arguments_.push_back(gameProgram_);
}

void GameStartPlan::planWine(const std::string &prefix)
{
    way_ = Way::Wine;
    what_ = prefix;
    problem_ = Problem::None;
    needsProgram_ = true;
    if (!use("wine"))
        return missing("wine");
    // The prefix is passed to wine only through WINEPREFIX.
    environment_ = {{"WINEPREFIX", prefix}};
    if (useGameProgram())
        arguments_ = {gameProgram_};
}

bool GameStartPlan::useGameProgram()
{
    needsProgram_ = true;
    // The program's existence is checked now, when the plan is made, not when it is run.
    if (gameProgram_.empty() || !FileSystem::isRegularFile(gameProgram_)) {
        problem_ = Problem::NoGameProgram;
        arguments_.clear();
        environment_.clear();
        return false;
    }
    problem_ = Problem::None;
    // Only Windows runs the program itself. Bottles and Wine append it to the launcher's
    // arguments.
    if (way_ == Way::Windows)
        program_ = gameProgram_;
    return true;
}

bool GameStartPlan::use(const std::string &launcher)
{
    // A failed try leaves program_ as it was, so a later use() or missing() decides its value.
    if (!around_.installed(launcher))
        return false;
    program_ = launcher;
    return true;
}

void GameStartPlan::missing(const std::string &launcher)
{
    // program_ names the absent launcher so that launcher() can report it.
    program_ = launcher;
    problem_ = Problem::NoLauncher;
    arguments_.clear();
    environment_.clear();
}
