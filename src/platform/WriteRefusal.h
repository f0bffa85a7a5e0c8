#pragma once
#include <string>

// Why the system refused to write a file, found out after the write failed,
// so the player is told more than that it failed.
struct WriteRefusal {
    enum class Reason {
        Unknown,       // nothing tells
        NoPermission,  // the file's permissions or its read-only attribute
        Protected,     // an attribute forbids any change (immutable, append only)
        ReadOnlyDisk,  // the file system is mounted read-only
        DiskFull,      // no room left, or the user's quota is used up
        TooLarge,      // over the file-size limit
        Other,         // only the system's own words say it
    };
    Reason reason = Reason::Unknown;
    std::string systemText;  // the system's message for the error; empty when none is known

    // `error`: the error code the failed write left behind (errno; 0: none
    // known). What the file itself refuses now is asked first: a code left
    // behind may be a later call's.
    static WriteRefusal of(const std::string &path, int error);
};
