#pragma once
#include <cstdint>
#include <functional>
#include <string>

// What the core asks of the disk beyond reading and replacing a file (see
// AtomicFile.h). Paths are the system's bytes (UTF-8 on Windows); '/'
// separates folders on every system.
namespace FileSystem {

// Whether anything is there under that name (a dangling link counts).
bool exists(const std::string &path);
// Following symbolic links.
bool isFolder(const std::string &path);
bool isRegularFile(const std::string &path);
// The absolute path without links, "." or ".."; empty when there is none.
std::string canonical(const std::string &path);

// Calls `entry` for every name in the folder but "." and "..", in the
// system's order, until it returns false; realFolder: a folder that is no
// symbolic link. False when the folder cannot be read.
bool listFolder(const std::string &folder, const std::function<bool(const std::string &name, bool realFolder)> &entry);

// What tells one folder from another whatever the path to it (device and
// inode; volume and file index on Windows); false when it is no folder.
bool folderIdentity(const std::string &path, uint64_t &device, uint64_t &node);

// A regular file's first bytes, at most maxSize, read without waiting, so
// that a FIFO or a device in its place cannot stall the caller; anything but
// a regular file reads as nothing.
std::string readStart(const std::string &path, std::size_t maxSize);

// The running program's own file, links resolved; empty when the system
// does not tell.
std::string executablePath();

// The size of a regular file that is no symbolic link; false for anything else.
bool regularFileSize(const std::string &path, uint64_t &size);

} // namespace FileSystem
