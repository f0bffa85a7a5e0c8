#pragma once
#include "core/SetupFile.h"
#include "platform/PrivateFiles.h"

#include <optional>
#include <string>
#include <vector>

// The named setups of one game folder, one small INI file each (SetupFile),
// in a folder beside the folder of its history:
// $XDG_STATE_HOME/halvane/setups/<game folder>/. A file's name follows from
// the setup's name, with every character a file name cannot hold (or that
// would lead out of the folder) written as %XX.
class SetupStore {
public:
    struct Setup {
        std::string name;  // Windows-1251 bytes
        std::string path;
        std::vector<SetupEntry> entries;
    };
    enum class Outcome { Done, NoFolder, BadName, Exists, Missing, Failed };

    // Empty when the user has no state folder of their own.
    static std::string folderFor(const std::string &gameFolder);
    // The same from the game folder's history folder (HistoryStore::folderFor).
    static std::string folderBeside(const std::string &historyFolder);
    // The file's name for a setup's name (UTF-8, ".ini" at the end).
    static std::string fileNameFor(const std::string &name);

    SetupStore(std::string folder, SetupFile::OwnedKeys owned);

    // By name. A file that does not read as a setup of the keys owned now
    // is left out.
    std::vector<Setup> list() const;
    std::optional<Setup> find(const std::string &name) const;
    // Keeps the entries under the name; an existing setup of that name is
    // replaced only when `replace`.
    Outcome save(const std::string &name, const std::vector<SetupEntry> &entries, bool replace);
    Outcome rename(const std::string &from, const std::string &to);
    Outcome remove(const std::string &name);

    const std::string &folder() const { return folder_; }

private:
    std::string folder_;
    SetupFile::OwnedKeys owned_;
    PrivateFiles::Owner owner_;
};
