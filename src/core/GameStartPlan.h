#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

// How the game is started from its folder: told by where the folder is and
// the files around it (Steam's manifests, Lutris' game files, a Bottles
// bottle, a Wine prefix); on Windows the game's own program. Reads only
// small files, a bounded number of them, and never runs anything.
class GameStartPlan {
public:
    enum class Way { None, Steam, Lutris, Bottles, Wine, Windows };
    enum class Problem {
        None,
        NoSteamApp,      // in a Steam library (or a Proton prefix) whose manifests name no such game
        NoPlace,         // in no Steam library, Lutris game, bottle or Wine prefix
        NoLauncher,      // the program that would start it is not installed (launcher())
        NoGameProgram,   // the way needs the game's program, and none is chosen (or it is gone)
    };
    struct Surroundings {
        std::string home;                                    // $HOME
        bool windows = false;                                // the game runs on this system itself
        std::function<bool(const std::string &)> installed;  // whether a program of that name is on PATH
    };

    // gameFolder: the game's folder; gameProgram: the game's .exe the
    // player chose, empty when none.
    GameStartPlan(const std::string &gameFolder, const std::string &gameProgram, const Surroundings &around);

    Way way() const { return way_; }
    Problem problem() const { return problem_; }
    bool ready() const { return problem_ == Problem::None; }
    // Whether the way starts the game's program (Wine, Bottles, Windows),
    // not the game as its launcher knows it (Steam, Lutris).
    bool needsGameProgram() const { return needsProgram_; }
    // What names the game to its launcher: Steam's app id, Lutris' slug,
    // the bottle, the Wine prefix.
    const std::string &what() const { return what_; }
    // The launcher the plan runs, or found missing (NoLauncher).
    const std::string &launcher() const { return program_; }

    // What to run, when ready().
    const std::string &program() const { return program_; }
    const std::vector<std::string> &arguments() const { return arguments_; }
    const std::vector<std::pair<std::string, std::string>> &environment() const { return environment_; }
    const std::string &workingFolder() const { return folder_; }

    // The app id and install folder an appmanifest_*.acf names (empty when
    // it names none, or an id that is not a number).
    static std::pair<std::string, std::string> appManifest(const std::string &acfText);
    // How strongly a Lutris game file names the folder: 2 a path (its exe,
    // its working folder) in it, 1 its Wine prefix holding it, 0 not at all.
    static int lutrisMatch(const std::string &yamlText, const std::string &folder);
    // The slug `lutris:rungame/` takes: the file's game_slug, else its name
    // without ".yml" and the time Lutris adds ("name-1700000000"); empty
    // when it holds anything but letters, digits, '-', '_' and '.'.
    static std::string lutrisSlug(const std::string &yamlText, const std::string &fileName);
    // The likeliest of the folder's .exe files to be the game: one whose
    // name starts with "il2" (the game's own), else the largest one that is
    // no installer's; its name, empty when the folder holds none.
    static std::string likeliestProgram(const std::string &gameFolder);

private:
    void planSteam(const std::string &library, const std::string &appId, const std::string &installDir);
    bool planLutris();
    void planBottles(const std::string &bottle, bool flatpak);
    void planWine(const std::string &prefix);
    bool useGameProgram();
    bool use(const std::string &launcher);
    void missing(const std::string &launcher);

    std::string gameFolder_;
    std::string gameProgram_;
    Surroundings around_;
    Way way_ = Way::None;
    Problem problem_ = Problem::NoPlace;
    bool needsProgram_ = false;
    std::string what_;
    std::string program_;
    std::vector<std::string> arguments_;
    std::vector<std::pair<std::string, std::string>> environment_;
    std::string folder_;
};
