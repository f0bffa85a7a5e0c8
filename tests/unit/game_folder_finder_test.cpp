/*
 * Checks GameFolderFinder, which looks through a home's Steam, Flatpak Steam, Wine, Proton, Lutris
 * and Bottles places, plus given Steam roots and drives, for folders holding a game's conf.ini and
 * Users/all.ini. Most rows build a fake home under a canonical temporary root, write the files a
 * row names with @ROOT@ replaced, add directory links, then compare find()'s list in order and
 * expect stoppedEarly() false. Other tests cover letter case in names, the entry and time bounds,
 * parsing of libraryfolders.vdf, files that could stall the look, and Windows-style roots. The
 * stall test forks, so it needs a POSIX system.
 */
#include "core/GameFolderFinder.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fstream>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A fake home under ROOT/home; paths below are relative to ROOT, and @ROOT@
// in a file's text stands for ROOT (a libraryfolders.vdf names absolute paths).
struct Layout {
    const char *name;
    std::vector<std::string> games;                           // conf.ini and Users/all.ini
    std::vector<std::pair<std::string, std::string>> files;   // path, text
    std::vector<std::pair<std::string, std::string>> links;   // link, target
    std::string winePrefix;                                   // empty: unset
    std::vector<std::string> expected;                        // in the order found
};

// Makes missing parent folders first, then writes in binary so CR LF bytes reach disk as given;
// the temporary stream is flushed and closed at the end of the statement.
void writeFile(const fs::path &path, const std::string &text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

void makeGame(const fs::path &folder, const char *conf = "conf.ini", const char *users = "Users",
              const char *all = "all.ini")
{
    writeFile(folder / conf, "[il2]\r\n");
    writeFile(folder / users / all, "[list]\r\npilot\r\n[current]\r\n0\r\n");
    fs::create_directories(folder / users / "pilot");
}

std::string withRoot(std::string text, const std::string &root)
{
    // 6 is the length of "@ROOT@"; each pass searches from the start again after the previous
    // replacement.
    for (std::size_t at; (at = text.find("@ROOT@")) != std::string::npos;)
        text.replace(at, 6, root);
    return text;
}

class FakeHome : public ::testing::TestWithParam<Layout> {
protected:
    TempFolder temp;
    // root needs temp made first and home needs root, which their declaration order guarantees.
    // canonical resolves links in the temporary path so the finder's results match the
    // root-plus-relative paths the rows expect.
    std::string root = fs::canonical(temp.file("")).string();
    std::string home = root + "/home";
};

// Steam's folder under the fake home, relative to ROOT like every row path.
const char kSteam[] = "home/.local/share/Steam";

TEST_P(FakeHome, FindsTheGameFoldersInTheUsualPlaces)
{
    const Layout &c = GetParam();
    // The home is made even for rows with nothing in it, so emptyHome tests an existing but empty
    // home.
    fs::create_directories(home);
    for (const std::string &game : c.games)
        makeGame(root + "/" + game);
    for (const auto &[path, text] : c.files)
        writeFile(root + "/" + path, withRoot(text, root));
    for (const auto &[link, target] : c.links) {
        // create_directory_symlink makes no parents, so the link's parent is made first; every
        // target is an absolute path under ROOT.
        fs::create_directories(fs::path(root + "/" + link).parent_path());
        fs::create_directory_symlink(root + "/" + target, root + "/" + link);
    }
    // The second place is the Wine prefix, left empty when the row sets none.
    GameFolderFinder finder({home, c.winePrefix.empty() ? std::string() : root + "/" + c.winePrefix});
    std::vector<std::string> expected;
    for (const std::string &e : c.expected)
        expected.push_back(root + "/" + e);
    // Order matters: winePrefixFirstThenTheDefault expects the prefix's game before ~/.wine's, and
    // steamLinkCountsOnce expects a Steam folder reached through a link to give its game only
    // once.
    EXPECT_EQ(finder.find(), expected);
    EXPECT_FALSE(finder.stoppedEarly());
}

// wineFourFoldersDeep finds a game four folders below drive_c (a/b/c/Game) but not five
// (a/b/c/d/TooDeep). notAGameOrNotSearched expects nothing from drive_c/windows, the Desktop, the
// prefix root itself, or a conf.ini lacking Users, lacking all.ini, or with all.ini as a folder.
INSTANTIATE_TEST_SUITE_P(
    Layouts, FakeHome,
    ::testing::Values(
        Layout{"steamOwnLibrary", {std::string(kSteam) + "/steamapps/common/IL-2 Sturmovik 1946"}, {}, {}, {},
               {std::string(kSteam) + "/steamapps/common/IL-2 Sturmovik 1946"}},
        Layout{"steamLibrariesFromBothVdfFiles",
               {"lib2/steamapps/common/Game", "lib3/steamapps/common/Game"},
               {{"home/.steam/steam/steamapps/libraryfolders.vdf",
                 "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"@ROOT@/lib2\"\n\t\t\"apps\"\n\t\t{\n"
                 "\t\t\t\"15\"\t\t\"1\"\n\t\t}\n\t}\n}\n"},
                {std::string(kSteam) + "/steamapps/libraryfolders.vdf",
                 "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\t\"1700000000\"\n\t\"1\"\t\t\"@ROOT@/lib3\"\n}\n"}},
               {}, {},
               {"lib2/steamapps/common/Game", "lib3/steamapps/common/Game"}},
        // Steam installed as a Flatpak: its own folder and the libraries its list names.
        Layout{"steamFlatpak",
               {"home/.var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/common/Game",
                "lib4/steamapps/common/Game"},
               {{"home/.var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/libraryfolders.vdf",
                 "\"libraryfolders\"\n{\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"@ROOT@/lib4\"\n\t}\n}\n"}},
               {}, {},
               {"home/.var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/common/Game",
                "lib4/steamapps/common/Game"}},
        // ~/.steam/steam is a link to the Steam folder on most systems.
        Layout{"steamLinkCountsOnce", {std::string(kSteam) + "/steamapps/common/Game"}, {},
               {{"home/.steam/steam", kSteam}}, {}, {std::string(kSteam) + "/steamapps/common/Game"}},
        Layout{"wineFourFoldersDeep",
               {"home/.wine/drive_c/Program Files/Ubisoft/IL-2 Sturmovik 1946",
                "home/.wine/drive_c/a/b/c/Game", "home/.wine/drive_c/a/b/c/d/TooDeep"},
               {}, {}, {},
               {"home/.wine/drive_c/Program Files/Ubisoft/IL-2 Sturmovik 1946", "home/.wine/drive_c/a/b/c/Game"}},
        Layout{"winePrefixFirstThenTheDefault",
               {"home/.wine/drive_c/Games/Default", "prefixes/il2/drive_c/Games/FromEnv"}, {}, {},
               "prefixes/il2", {"prefixes/il2/drive_c/Games/FromEnv", "home/.wine/drive_c/Games/Default"}},
        Layout{"winePrefixSameAsTheDefault", {"home/.wine/drive_c/Games/IL2"}, {}, {}, "home/.wine",
               {"home/.wine/drive_c/Games/IL2"}},
        Layout{"protonLutrisAndBottles",
               {std::string(kSteam) + "/steamapps/compatdata/15660/pfx/drive_c/Games/Proton",
                "home/Games/il-2/drive_c/Games/Lutris",
                "home/.local/share/bottles/bottles/il2/drive_c/Program Files/Bottles",
                "home/.var/app/com.usebottles.bottles/data/bottles/bottles/il2/drive_c/Flatpak"},
               {}, {}, {},
               {std::string(kSteam) + "/steamapps/compatdata/15660/pfx/drive_c/Games/Proton",
                "home/Games/il-2/drive_c/Games/Lutris",
                "home/.local/share/bottles/bottles/il2/drive_c/Program Files/Bottles",
                "home/.var/app/com.usebottles.bottles/data/bottles/bottles/il2/drive_c/Flatpak"}},
        // Links in drive_c are not followed: no loop, no trip through the home.
        Layout{"linksInDriveCNotFollowed",
               {"home/.wine/drive_c/Games/IL2", "home/Documents/Elsewhere"}, {},
               {{"home/.wine/drive_c/Games/loop", "home/.wine/drive_c"},
                {"home/.wine/drive_c/users/me/Documents", "home/Documents"}},
               {}, {"home/.wine/drive_c/Games/IL2"}},
        Layout{"notAGameOrNotSearched",
               {"home/.wine/drive_c/windows/Game", "home/Desktop/Game", "home/.wine/Game"},
               {{"home/.wine/drive_c/NoUsers/conf.ini", "[il2]\n"},
                {"home/.wine/drive_c/NoAllIni/conf.ini", "[il2]\n"},
                {"home/.wine/drive_c/NoAllIni/Users/pilot/settings.ini", ""},
                {"home/.wine/drive_c/AllIniIsAFolder/conf.ini", "[il2]\n"},
                {"home/.wine/drive_c/AllIniIsAFolder/Users/all.ini/x", ""}},
               {}, {}, {}},
        Layout{"emptyHome", {}, {}, {}, {}, {}}),
    [](const ::testing::TestParamInfo<Layout> &info) { return std::string(info.param.name); });

TEST(GameFolderFinder, NamesInAnyLetterCase)
{
    TempFolder temp;
    const std::string root = fs::canonical(temp.file("")).string();
    // Names in other cases: find and holdsConfIni must match conf.ini, Users and all.ini ignoring
    // case.
    makeGame(root + "/.wine/drive_c/Games/IL2", "CONF.INI", "users", "All.ini");
    EXPECT_EQ(GameFolderFinder({root, {}}).find(), std::vector<std::string>{root + "/.wine/drive_c/Games/IL2"});
    // holdsConfIni is true only for the folder holding the file; a parent, a missing path, or a
    // folder whose conf.ini is a directory all give false.
    EXPECT_TRUE(GameFolderFinder::holdsConfIni(root + "/.wine/drive_c/Games/IL2"));
    EXPECT_FALSE(GameFolderFinder::holdsConfIni(root + "/.wine/drive_c/Games"));
    EXPECT_FALSE(GameFolderFinder::holdsConfIni(root + "/nothing"));
    fs::create_directories(root + "/folder/conf.ini");
    EXPECT_FALSE(GameFolderFinder::holdsConfIni(root + "/folder"));
}

// The places are searched in order until a bound: the Steam game comes first;
// the wide drive_c after it uses up the entries before its last folder.
TEST(GameFolderFinder, StopsAtTheBoundOfEntries)
{
    TempFolder temp;
    const std::string root = fs::canonical(temp.file("")).string();
    makeGame(root + "/.local/share/Steam/steamapps/common/Game");
    // 120 empty folders in drive_c beside z; with an entry bound of 60, the look is expected to
    // run out before reaching z/Game.
    for (int i = 0; i < 120; ++i)
        fs::create_directories(root + "/.wine/drive_c/f" + std::to_string(1000 + i));
    makeGame(root + "/.wine/drive_c/z/Game");
    // The first limit is the entry bound, the second the time bound; the Steam place is searched
    // before drive_c, so its game is still found.
    GameFolderFinder finder({root, {}}, {60, std::chrono::milliseconds(200)});
    EXPECT_EQ(finder.find(), std::vector<std::string>{root + "/.local/share/Steam/steamapps/common/Game"});
    EXPECT_TRUE(finder.stoppedEarly());

    // Bounds large enough for the 120 folders let the look finish and find both games.
    GameFolderFinder unbounded({root, {}}, {100000, std::chrono::milliseconds(5000)});
    EXPECT_EQ(unbounded.find().size(), 2u);
    EXPECT_FALSE(unbounded.stoppedEarly());

    // A zero time bound ends the look before even the Steam place, and still reports stoppedEarly.
    GameFolderFinder noTime({root, {}}, {100000, std::chrono::milliseconds(0)});
    EXPECT_TRUE(noTime.find().empty());
    EXPECT_TRUE(noTime.stoppedEarly());
}

struct VdfCase {
    const char *name;
    std::string text;
    std::vector<std::string> paths;
};

class LibraryFoldersVdf : public ::testing::TestWithParam<VdfCase> {};

TEST_P(LibraryFoldersVdf, NamesTheLibraries)
{
    // libraryPaths is static and works on text alone, with no file reads.
    EXPECT_EQ(GameFolderFinder::libraryPaths(GetParam().text), GetParam().paths);
}

// Rows cover the current format with a path key per library, the older one where numbered keys
// hold the path directly and other keys are skipped, a leading // comment, a PATH key matched
// ignoring case, escaped backslash and quote, and damaged or empty text giving no paths.
INSTANTIATE_TEST_SUITE_P(
    Texts, LibraryFoldersVdf,
    ::testing::Values(
        VdfCase{"current",
                "\"libraryfolders\"\r\n{\r\n\t\"0\"\r\n\t{\r\n\t\t\"path\"\t\t\"/home/p/.local/share/Steam\"\r\n"
                "\t\t\"label\"\t\t\"\"\r\n\t\t\"apps\"\r\n\t\t{\r\n\t\t\t\"228980\"\t\t\"1\"\r\n\t\t}\r\n\t}\r\n"
                "\t\"1\"\r\n\t{\r\n\t\t\"path\"\t\t\"/mnt/games/Steam Library\"\r\n\t}\r\n}\r\n",
                {"/home/p/.local/share/Steam", "/mnt/games/Steam Library"}},
        VdfCase{"older", "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\"1\"\n\t\"ContentStatsID\"\t\"-5\"\n"
                         "\t\"1\"\t\"/mnt/a\"\n\t\"2\"\t\"/mnt/b\"\n}\n",
                {"/mnt/a", "/mnt/b"}},
        VdfCase{"escapesAndComments", "// written by Steam\n\"libraryfolders\" { \"0\" { \"PATH\" \"/a\\\\b \\\"c\\\"\" } }",
                {"/a\\b \"c\""}},
        VdfCase{"damaged", "\"libraryfolders\" { \"0\" { \"path\"", {}},
        VdfCase{"empty", "", {}}),
    [](const ::testing::TestParamInfo<VdfCase> &info) { return std::string(info.param.name); });

} // namespace

// A libraryfolders.vdf that is no Steam file cannot stall the look: each
// row's look ends, within its time bound, in a child process ended by an
// alarm should it hang.
struct HostileVdf {
    const char *name;
    // Builds the hostile file at the given path before the look runs.
    void (*make)(const fs::path &vdf);
};

class HostileLibraryFile : public ::testing::TestWithParam<HostileVdf> {};

TEST_P(HostileLibraryFile, TheLookEndsInItsTime)
{
    TempFolder temp;
    // The file sits in ~/.steam/steam, whose common folder also holds a real game, so a look that
    // gets past the file finds exactly one game.
    const fs::path vdf = fs::path(temp.file("home")) / ".steam/steam/steamapps/libraryfolders.vdf";
    fs::create_directories(vdf.parent_path());
    GetParam().make(vdf);
    makeGame(fs::path(temp.file("home")) / ".steam/steam/steamapps/common/IL-2 Sturmovik 1946");
    // The look runs in a forked child so a hang cannot stop the test run; the parent only waits
    // and reads the exit status.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // If the child still runs after five seconds, SIGALRM's default action ends it, which the
        // parent sees as a signal, not an exit.
        alarm(5);
        GameFolderFinder::Limits limits;
        // Only the time bound differs from the default Limits; the 500 ms check below leaves room
        // over this 200 ms bound.
        limits.maxTime = std::chrono::milliseconds(200);
        GameFolderFinder finder({temp.file("home"), ""}, limits);
        const auto started = std::chrono::steady_clock::now();
        const auto found = finder.find();
        const auto took = std::chrono::steady_clock::now() - started;
        // _exit skips destructors and atexit handlers, so TempFolder cleanup and gtest's state
        // stay with the parent. Exit code 0 means exactly one game found in under 500 ms.
        _exit(found.size() == 1 && took < std::chrono::milliseconds(500) ? 0 : 1);
    }
    int status = 0;
    // Blocks until the child ends, either by exit or by the alarm.
    waitpid(child, &status, 0);
    // The message, WTERMSIG included, is only built if the expectation fails, that is when the
    // child was signalled.
    EXPECT_TRUE(WIFEXITED(status)) << GetParam().name << ": hung (ended by signal " << WTERMSIG(status) << ")";
    // A code of 1 means the child returned in time but found nothing or took 500 ms or more; -1
    // stands in when it was signalled.
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << GetParam().name << ": too slow or nothing found";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileLibraryFile,
    ::testing::Values(HostileVdf{"Fifo", [](const fs::path &vdf) { mkfifo(vdf.c_str(), 0600); }},
                      HostileVdf{"MillionNestedBraces",
                                 [](const fs::path &vdf) {
                                     // One million unclosed braces after the root key test deeply
                                     // nested text.
                                     writeFile(vdf, "\"libraryfolders\"\n" + std::string(1000000, '{'));
                                 }}),
    [](const ::testing::TestParamInfo<HostileVdf> &info) { return std::string(info.param.name); });

// Steam and hand-made installs where Windows keeps them: the registry's Steam
// folder with the libraries its list names, and the fixed drives, searched
// as a Wine prefix's drive_c is. Steam on Windows writes its libraries as
// "C:\\Games\\lib".
TEST(GameFolderFinder, WindowsSteamRootsAndDrives)
{
    TempFolder temp;
    // This root is not canonical and ends in a separator, so paths below are joined without '/'.
    const std::string root = temp.file("");
    // drive/windows/Game is made but not expected, matching how drive_c/windows is skipped in a
    // Wine prefix.
    for (const char *game : {"Steam/steamapps/common/FromSteam", "lib/steamapps/common/FromLibrary",
                             "drive/Program Files (x86)/Ubisoft/IL-2", "drive/windows/Game"})
        makeGame(root + game);
    // The list names lib by its absolute path and a second library by a C: path that does not
    // exist here.
    writeFile(root + "Steam/steamapps/libraryfolders.vdf",
              "\"libraryfolders\" { \"1\" { \"path\" \"" + root + "lib\" } \"2\" { \"path\" \"C:\\\\no\\\\lib\" } }");
    // The home holds no game and no Wine prefix is set, so every result comes from the Steam roots
    // and drives set below.
    GameFolderFinder::Places places{root + "home", {}};
    places.steamRoots = {root + "Steam"};
    places.drives = {root + "drive"};
    GameFolderFinder finder(places);
    EXPECT_EQ(finder.find(), (std::vector<std::string>{root + "Steam/steamapps/common/FromSteam",
                                                       root + "lib/steamapps/common/FromLibrary",
                                                       root + "drive/Program Files (x86)/Ubisoft/IL-2"}));
    // steamLibraries lists the Steam root, then lib; the C: path is left out.
    EXPECT_EQ(finder.steamLibraries(), (std::vector<std::string>{root + "Steam", root + "lib"}));
}
