#pragma once
#include <string>

// Reading and safely replacing a whole file (POSIX).
namespace AtomicFile {

enum class ReadResult { Read, Missing, Unreadable, Failed };

// The file's bytes. Missing: there is no such file. Unreadable: something is
// there but it is no regular file or cannot be opened. Failed: it was opened
// but could not be read to its end.
ReadResult readAll(const std::string &path, std::string &bytes);

// Whether replace() may write the file: it (the target of a symbolic link) is
// a regular file that is not marked read-only (no write bit for anyone, as
// the read-only attribute of the game's Windows home) and can be written, or
// it does not exist yet; and its folder can be written, since the new content
// is renamed into place there.
bool canReplace(const std::string &path);

// Puts bytes in place of the file's content so that, whenever it stops, the
// file is either the old one or the complete new one: a temporary file in the
// same folder, written, flushed to disk and renamed over it, with the old
// file's permission bits. A symbolic link is followed and stays a link. On
// failure the temporary file is removed and false returned. Temporary files
// that killed processes left beside the file are removed first.
bool replace(const std::string &path, const std::string &bytes);

// Removes the temporary files that killed saves left beside path's file
// (replace() does this first too): for a save that found nothing to change.
void removeLeftovers(const std::string &path);

} // namespace AtomicFile
