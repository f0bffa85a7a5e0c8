/*
 * Checks how GameStartPlan picks a way to start the game from where the game folder sits in a fake
 * home. Each Layout row builds files under a fresh temporary root and fakes which launchers are on
 * PATH through the Surroundings::installed callback. It then builds a plan and compares its way,
 * problem, command, environment and working folder with the row. Texts and expected words carry
 * @ROOT@, which is replaced by the real root only once the temporary folder exists. Two plain
 * tests cover the static helpers lutrisSlug and likeliestProgram.
 */
#include "core/GameStartPlan.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Way = GameStartPlan::Way;
using Problem = GameStartPlan::Problem;

// A fake home under ROOT/home, laid out as the game folder chooser finds
// games; paths are relative to ROOT and @ROOT@ in a text stands for ROOT.
struct Layout {
    // Also becomes the suffix of the parameterised test's name, so it may hold only letters,
    // digits and underscores.
    const char *name;
    std::string game;                                        // the game folder
    std::vector<std::pair<std::string, std::string>> files;  // path, text
    std::set<std::string> installed;                         // launchers on PATH
    // Written as a two-byte file holding "MZ" before the plan is built, so the plan sees a real
    // file at this path.
    std::string program;                                     // the game's program, made; empty: none chosen
    Way way;
    // Rows with NoLauncher still list a command: only the program is compared then, and it is the
    // missing launcher's name.
    Problem problem;
    // Arguments are compared only when the plan is ready, so rows that are not ready and are not
    // NoLauncher expect an empty command.
    std::vector<std::string> command;                        // program, then arguments
    // Compared as a whole, order included, so every row that is not Wine expects the plan's
    // environment to be empty.
    std::vector<std::pair<std::string, std::string>> environment = {};
    bool windows = false;
};

// The loop runs until find returns npos, and each replacement covers the 6 bytes of the marker
// @ROOT@, so every marker in the text is replaced.
std::string withRoot(std::string text, const std::string &root)
{
    for (std::size_t at; (at = text.find("@ROOT@")) != std::string::npos;)
        text.replace(at, 6, root);
    return text;
}

void writeFile(const fs::path &path, const std::string &text)
{
    // Parent folders are made first, so a path deep in the fake home can be written with one call.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Builds a text manifest in the nested quoted key/value layout, where only appid and installdir
// vary; the name and language entries stay the same in every manifest.
std::string manifest(const std::string &appId, const std::string &installDir)
{
    return "\"AppState\"\n{\n\t\"appid\"\t\t\"" + appId + "\"\n\t\"name\"\t\t\"IL-2 Sturmovik: 1946\"\n\t\"installdir\"\t\t\""
        + installDir + "\"\n\t\"UserConfig\"\n\t{\n\t\t\"language\"\t\t\"english\"\n\t}\n}\n";
}

// Holds an embedded NUL and bytes that are not text, so the string is built with an explicit
// length; sizeof minus one drops only the literal's closing NUL.
const char kBinaryBytes[] = "\"appid\"\0\"3\"\xff\xfe\"installdir";
const std::string kBinaryManifest(kBinaryBytes, sizeof kBinaryBytes - 1);
const char kSteam[] = "home/.local/share/Steam/steamapps";
const char kFlatpakSteam[] = "home/.var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps";
const char kGame[] = "IL-2 Sturmovik 1946";
const std::string kSteamGame = std::string(kSteam) + "/common/" + kGame;
// The number after compatdata has to match an installed manifest: the proton row has manifest
// 15660 and gets -applaunch 15660, while protonOfNoInstalledApp lacks it and gets NoSteamApp.
const std::string kProton = std::string(kSteam) + "/compatdata/15660/pfx/drive_c/Games/Proton";
const std::string kLutris = "home/Games/il-2/drive_c/Games/Lutris";
// The lutris row expects the slug to come from this file name: dropping ".yml" and the trailing
// "-1700000000" leaves "il-2-sturmovik-1946".
const std::string kLutrisYaml = "home/.config/lutris/games/il-2-sturmovik-1946-1700000000.yml";
const std::string kBottles = "home/.local/share/bottles/bottles/il2/drive_c/Program Files/Bottles";
const std::string kFlatpakBottles =
    "home/.var/app/com.usebottles.bottles/data/bottles/bottles/il2/drive_c/Flatpak";
const std::string kWine = "home/.wine/drive_c/Games/IL2";

// The exe sits under kLutris and the prefix is the folder above drive_c, which ties this entry to
// the game folder; extra is placed after prefix, for example a game_slug line.
std::string lutrisGame(const std::string &extra = "")
{
    return "game:\n  exe: @ROOT@/" + kLutris + "/il2fb.exe\n  prefix: '@ROOT@/home/Games/il-2'\n" + extra
        + "system: {}\nwine:\n  version: lutris-7.2\n";
}

std::vector<Layout> layouts()
{
    // Only the second manifest names the game folder as its installdir, so
    // steamFolderNoManifestNames keeps just the first one and expects NoSteamApp.
    const auto steamManifests = std::vector<std::pair<std::string, std::string>>{
        {std::string(kSteam) + "/appmanifest_228980.acf", manifest("228980", "Steamworks Shared")},
        {std::string(kSteam) + "/appmanifest_15320.acf", manifest("15320", kGame)}};
    // A system.reg at the top of a prefix marks a Wine prefix: driveCWithoutARegistry leaves it
    // out and expects Way::None with NoPlace.
    const std::pair<std::string, std::string> wineReg{"home/.wine/system.reg", "WINE REGISTRY Version 2\n"};
    const std::pair<std::string, std::string> lutrisReg{"home/Games/il-2/system.reg", "WINE REGISTRY Version 2\n"};
    return {
        {"steam", kSteamGame, steamManifests, {"steam", "xdg-open"}, "", Way::Steam, Problem::None,
         {"steam", "-applaunch", "15320"}},
        {"steamThroughItsLink", kSteamGame, steamManifests, {"xdg-open"}, "", Way::Steam, Problem::None,
         {"xdg-open", "steam://rungameid/15320"}},
        {"steamOnlyAsFlatpak", kSteamGame,
         {steamManifests[1], {"home/.var/app/com.valvesoftware.Steam/.keep", ""}}, {"flatpak", "xdg-open"}, "",
         Way::Steam, Problem::None, {"flatpak", "run", "com.valvesoftware.Steam", "-applaunch", "15320"}},
        {"steamFlatpak", std::string(kFlatpakSteam) + "/common/" + kGame,
         {{std::string(kFlatpakSteam) + "/appmanifest_15320.acf", manifest("15320", kGame)}}, {"steam", "flatpak"},
         "", Way::Steam, Problem::None, {"flatpak", "run", "com.valvesoftware.Steam", "-applaunch", "15320"}},
        {"steamNotInstalled", kSteamGame, steamManifests, {}, "", Way::Steam, Problem::NoLauncher, {"steam"}},
        {"steamFolderNoManifestNames", kSteamGame, {steamManifests[0]}, {"steam"}, "", Way::Steam,
         Problem::NoSteamApp, {}},
        // An id that is no number never reaches a command line.
        {"steamHostileManifest", kSteamGame,
         {{std::string(kSteam) + "/appmanifest_1.acf", manifest("1 -console", kGame)},
          {std::string(kSteam) + "/appmanifest_2.acf", std::string(100000, '{') + "\"appid\" \"2\""},
          {std::string(kSteam) + "/appmanifest_3.acf", kBinaryManifest}},
         {"steam"}, "", Way::Steam, Problem::NoSteamApp, {}},
        {"proton", kProton, {{std::string(kSteam) + "/appmanifest_15660.acf", manifest("15660", "Proton Game")}},
         {"steam"}, "", Way::Steam, Problem::None, {"steam", "-applaunch", "15660"}},
        {"protonOfNoInstalledApp", kProton, steamManifests, {"steam"}, "", Way::Steam, Problem::NoSteamApp, {}},
        {"lutris", kLutris, {{kLutrisYaml, lutrisGame()}, lutrisReg}, {"lutris", "wine"}, "", Way::Lutris,
         Problem::None, {"lutris", "lutris:rungame/il-2-sturmovik-1946"}},
        {"lutrisSlugInTheFile", kLutris,
         {{"home/.local/share/lutris/games/x.yml", lutrisGame("game_slug: il2-1946\n")}, lutrisReg}, {"lutris"},
         "", Way::Lutris, Problem::None, {"lutris", "lutris:rungame/il2-1946"}},
        {"lutrisThroughItsLink", kLutris, {{kLutrisYaml, lutrisGame()}}, {"xdg-open"}, "", Way::Lutris,
         Problem::None, {"xdg-open", "lutris:rungame/il-2-sturmovik-1946"}},
        // A slug that could be read as an option is no slug: the prefix is
        // then started as any Wine prefix.
        {"lutrisHostileSlug", kLutris,
         {{kLutrisYaml, lutrisGame("game_slug: \"--evil;rm\"\n")}, lutrisReg}, {"lutris", "wine"},
         kLutris + "/il2fb.exe", Way::Wine, Problem::None, {"wine", "@ROOT@/" + kLutris + "/il2fb.exe"},
         {{"WINEPREFIX", "@ROOT@/home/Games/il-2"}}},
        {"lutrisGameOfAnotherFolder", kLutris,
         {{kLutrisYaml, "game:\n  exe: @ROOT@/home/Games/other/x.exe\n"}, lutrisReg}, {"lutris", "wine"},
         kLutris + "/il2fb.exe", Way::Wine, Problem::None, {"wine", "@ROOT@/" + kLutris + "/il2fb.exe"},
         {{"WINEPREFIX", "@ROOT@/home/Games/il-2"}}},
        {"bottles", kBottles, {}, {"bottles-cli", "flatpak"}, kBottles + "/il2fb.exe", Way::Bottles, Problem::None,
         {"bottles-cli", "run", "-b", "il2", "-e", "@ROOT@/" + kBottles + "/il2fb.exe"}},
        {"bottlesFlatpak", kFlatpakBottles, {}, {"bottles-cli", "flatpak"}, kFlatpakBottles + "/il2fb.exe",
         Way::Bottles, Problem::None,
         {"flatpak", "run", "--command=bottles-cli", "com.usebottles.bottles", "run", "-b", "il2", "-e",
          "@ROOT@/" + kFlatpakBottles + "/il2fb.exe"}},
        {"bottlesProgramNotChosen", kBottles, {}, {"bottles-cli"}, "", Way::Bottles, Problem::NoGameProgram, {}},
        {"wine", kWine, {wineReg}, {"wine"}, kWine + "/il2fb.exe", Way::Wine, Problem::None,
         {"wine", "@ROOT@/" + kWine + "/il2fb.exe"}, {{"WINEPREFIX", "@ROOT@/home/.wine"}}},
        {"wineProgramNotChosen", kWine, {wineReg}, {"wine"}, "", Way::Wine, Problem::NoGameProgram, {}},
        {"wineNotInstalled", kWine, {wineReg}, {}, kWine + "/il2fb.exe", Way::Wine, Problem::NoLauncher, {"wine"}},
        {"driveCWithoutARegistry", kWine, {}, {"wine"}, kWine + "/il2fb.exe", Way::None, Problem::NoPlace, {}},
        {"plainFolder", "home/il2", {}, {"steam", "lutris", "wine"}, "", Way::None, Problem::NoPlace, {}},
        {"windows", "home/il2", {}, {}, "home/il2/il2fb.exe", Way::Windows, Problem::None,
         {"@ROOT@/home/il2/il2fb.exe"}, {}, true},
    };
}

// Each test gets its own TempFolder, so rows never see one another's files.
class StartPlan : public ::testing::TestWithParam<Layout> {
protected:
    TempFolder temp;
    // Needs temp to be built first, and members are initialised in declaration order. canonical
    // resolves symbolic links, so the paths handed to the plan and the expected paths share one
    // form.
    std::string root = fs::canonical(temp.file("")).string();
};

TEST_P(StartPlan, followsWhereTheFolderIs)
{
    const Layout &layout = GetParam();
    fs::create_directories(root + '/' + layout.game);
    // Every game folder gets the same conf.ini, so rows differ only in what surrounds the folder.
    writeFile(root + '/' + layout.game + "/conf.ini", "[il2]\r\n");
    for (const auto &[path, text] : layout.files)
        writeFile(root + '/' + path, withRoot(text, root));
    if (!layout.program.empty())
        writeFile(root + '/' + layout.program, "MZ");
    GameStartPlan::Surroundings around;
    around.home = root + "/home";
    around.windows = layout.windows;
    // Stands in for a PATH lookup: a launcher counts as installed only when the row lists it.
    around.installed = [&](const std::string &name) { return layout.installed.count(name) > 0; };
    // The game folder is passed with a trailing slash, while the working folder is expected
    // without one.
    const GameStartPlan plan(root + '/' + layout.game + '/',
                             layout.program.empty() ? std::string() : root + '/' + layout.program, around);

    EXPECT_EQ(plan.way(), layout.way);
    EXPECT_EQ(plan.problem(), layout.problem);
    std::vector<std::string> command;
    // The command is rebuilt the way a caller would run it: the program when ready or when the
    // launcher is missing, plus the arguments only when ready.
    if (plan.ready() || plan.problem() == Problem::NoLauncher)
        command.push_back(plan.program());
    if (plan.ready())
        command.insert(command.end(), plan.arguments().begin(), plan.arguments().end());
    std::vector<std::string> expected;
    for (const std::string &word : layout.command)
        expected.push_back(withRoot(word, root));
    EXPECT_EQ(command, expected);
    std::vector<std::pair<std::string, std::string>> environment;
    for (const auto &[name, value] : layout.environment)
        environment.emplace_back(name, withRoot(value, root));
    EXPECT_EQ(plan.environment(), environment);
    // Checked only for ready plans, since plans that are not ready have nothing to run.
    if (plan.ready()) {
        EXPECT_EQ(plan.workingFolder(), root + '/' + layout.game);
    }
}

// Names each instance after its row, so a failure shows as
// Layouts/StartPlan.followsWhereTheFolderIs/steam and similar.
INSTANTIATE_TEST_SUITE_P(Layouts, StartPlan, ::testing::ValuesIn(layouts()),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(StartPlanFiles, lutrisSlugs)
{
    // Each case is a pair of file text and file name, followed by the slug expected. A game_slug
    // line wins over the name; its quotes and leading blanks are dropped; a name without a
    // trailing number is used whole. A blank, a leading dash or shell characters make the slug
    // empty.
    const std::pair<std::pair<const char *, const char *>, const char *> cases[] = {
        {{"game:\n  exe: /x\n", "il-2-sturmovik-1946-1700000000.yml"}, "il-2-sturmovik-1946"},
        {{"game_slug: il2-1946\n", "whatever.yml"}, "il2-1946"},
        {{"  game_slug: 'il2_1946.v2'\n", "x.yml"}, "il2_1946.v2"},
        {{"", "il2.yaml"}, "il2"},
        {{"game_slug: a b\n", "x-1.yml"}, ""},
        {{"", "-rf-1.yml"}, ""},
        {{"", "il2 $(x).yml"}, ""},
    };
    for (const auto &[given, slug] : cases)
        EXPECT_EQ(GameStartPlan::lutrisSlug(given.first, given.second), slug) << given.second;
}

TEST(StartPlanFiles, likeliestProgramIsTheGamesOrTheLargest)
{
    TempFolder temp;
    // An empty folder gives an empty name.
    EXPECT_EQ(GameStartPlan::likeliestProgram(temp.file("")), "");
    temp.write("unins000.exe", std::string(5000, 'x'));
    temp.write("small.exe", "MZ");
    temp.write("big.EXE", std::string(1000, 'x'));
    temp.write("readme.txt", std::string(9000, 'x'));
    // unins000.exe and readme.txt are larger but are passed over; big.EXE beats small.exe on size,
    // so the extension matches whatever its letter case. The result is a bare file name.
    EXPECT_EQ(GameStartPlan::likeliestProgram(temp.file("")), "big.EXE");
    temp.write("il2fb.exe", "MZ");
    // il2fb.exe wins over big.EXE even at two bytes.
    EXPECT_EQ(GameStartPlan::likeliestProgram(temp.file("")), "il2fb.exe");
}

} // namespace
