#include "platform/GamePlaces.h"

// On Linux the game is found in Steam's and Wine's folders in the home,
// which the search knows by name.
namespace GamePlaces {

std::vector<std::string> steamRoots()
{
    return {};
}

std::vector<std::string> installDrives()
{
    return {};
}

} // namespace GamePlaces
