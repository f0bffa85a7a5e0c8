#pragma once
#include <string>
#include <utility>
#include <vector>

// Starts another program (the game, or the launcher that starts it) that
// lives on when this one ends. Never through a shell: the arguments reach
// the program as they are, whatever they hold.
namespace ProgramStart {

struct Command {
    std::string program;                 // a path, or a name looked up on PATH
    std::vector<std::string> arguments;  // after the program's own name
    std::vector<std::pair<std::string, std::string>> environment;  // set beside this program's own
    std::string workingFolder;           // the started program's current folder; empty: this one's
};

// False, with the system's reason in `error`, when the program could not be
// started (not found, not runnable, no such working folder).
bool startDetached(const Command &command, std::string &error);

// The program's path as PATH finds it (Windows: also with .exe); empty when
// it is not there.
std::string findOnPath(const std::string &name);

} // namespace ProgramStart
