#pragma once
#include <cstdint>
#include <string>

// Files only the user may read or change: the history of conf.ini keeps
// them in a folder of the user's state folder. Paths are the system's bytes.
namespace PrivateFiles {

// Whom the folder and its files belong to. Run as root for another user's
// home, they are that user's (give: hand them over after making them).
struct Owner {
    unsigned uid = 0, gid = 0;
    bool give = false;
};

// Where the user's state is kept (~/.local/state or $XDG_STATE_HOME on
// Linux); empty when the user has no folder of their own: no shared folder
// is taken instead.
std::string userStateFolder();

// Makes the folder (and those above it) and checks that it and the one
// above are the user's alone: real folders, not links another user planted,
// of the user's own, writable by nobody else. Fills owner for the files.
bool makeFolder(const std::string &folder, Owner &owner);

// Writes a new file only the owner may read (exclusive: it must not exist
// yet; otherwise an old one is emptied first), with flush on disk when it
// returns. A failed write leaves no file.
bool writeFile(const std::string &path, const std::string &bytes, const Owner &owner, bool exclusive, bool flush);

// Flushes the file's bytes to disk.
bool flushFile(const std::string &path);
// Flushes the folder's entries (a rename, a removal) to disk.
bool flushFolder(const std::string &folder);

bool rename(const std::string &from, const std::string &to);
bool remove(const std::string &path);

// A number that tells this process from others running now.
long processId();

} // namespace PrivateFiles
