#pragma once
#include <string>
#include <string_view>

// Finding the game's files on a disk that tells letter case apart, the way
// the game finds them on Windows, and the check of conf.ini's header. No Qt.
namespace GameFiles {

// The path of the entry `name` in `folder` (which ends with '/'): the exact
// name when it is there; otherwise the first entry, in byte order of the
// names, that is the same name in another letter case (ASCII letters);
// otherwise folder + name, so a missing file is reported under its own name.
std::string find(const std::string &folder, const std::string &name);

// The path of the active user's folder in `usersFolder` (which ends with
// '/'), for a name from all.ini (Windows-1251 bytes). Wine writes the folder
// with the same letters in UTF-8; a folder copied from elsewhere may carry
// the raw bytes. Exact names first (UTF-8, then raw), then the first entry in
// byte order that is the same name in another letter case (Latin and
// Cyrillic). Empty when nothing matches or the name would leave the folder.
std::string findUserFolder(const std::string &usersFolder, const std::string &userName);

// Whether conf.ini's text starts as the game reads it: after a UTF-8
// byte-order mark and any lines that are blank or comments (first non-blank
// character ';'), the first line, trimmed, is "[il2]" (letter case matters).
// A save never builds on a file that fails it (half-written, foreign).
bool hasGameHeader(std::string_view content);

} // namespace GameFiles
