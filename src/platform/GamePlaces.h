#pragma once
#include <string>
#include <vector>

// Where the system says games are: places the game folder search looks
// beyond those it knows in the user's home (see GameFolderFinder::Places).
namespace GamePlaces {

// Steam's own folders as the system records them (Windows: SteamPath in
// HKEY_CURRENT_USER\Software\Valve\Steam); on Linux the search knows them.
std::vector<std::string> steamRoots();
// The drives players install games on by hand (Windows: the fixed drives,
// "C:"); none on Linux, where games run in Wine prefixes.
std::vector<std::string> installDrives();

} // namespace GamePlaces
