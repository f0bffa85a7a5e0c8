#pragma once
#include <string>

// Whether a folder the player picked is the game's, checked as the start of
// the program checks it, before the program leaves the folder it is on: a
// folder that fails is reported and the player picks again. No Qt.
namespace GameFolderCheck {

enum class Problem {
    None,
    NoConfIni,       // no conf.ini (in any letter case), or no regular file
    DamagedConfIni,  // its first line is not the game's section header
    NoAllIni,        // no Users/all.ini
    DamagedAllIni,   // all.ini names no active user (`detail`: why, as the user list says it)
    NoUserFolder,    // the active user's folder is not there
};

struct Result {
    Problem problem = Problem::None;
    std::string detail;
};

// folder: with or without a trailing '/'. Reads conf.ini's header and all.ini.
Result check(const std::string &folder);

} // namespace GameFolderCheck
