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
    std::string user;        // the active user, Windows-1251 bytes as all.ini names them
    std::string userFolder;  // the active user's folder
};

// folder: with or without a trailing '/'. Reads conf.ini's header and all.ini.
Result check(const std::string &folder);

// The Users part of the check alone, for a folder whose conf.ini the caller
// reads itself: the active user and their folder. An all.ini that is there
// but cannot be read, or whose list the user list cannot parse, throws
// AppError with the reason (the start reports it as an error).
Result users(const std::string &folder);

} // namespace GameFolderCheck
