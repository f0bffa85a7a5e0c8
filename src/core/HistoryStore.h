#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Earlier versions of one game folder's conf.ini, one file each, in a folder
// of the user's state folder: $XDG_STATE_HOME/halvane/history/<game folder>/
// (~/.local/state when XDG_STATE_HOME is not set). A save keeps the bytes it
// replaces here; only the newest `limit` versions stay.
class HistoryStore {
public:
    struct Version {
        std::string path;
        int64_t keptAtNs = 0;  // when the save that replaced it kept it (UTC)
        uint64_t size = 0;
    };

    // The history folder of a game folder: its last name and a hash of its
    // whole path, so two game folders never share one.
    static std::string folderFor(const std::string &gameFolder);

    explicit HistoryStore(std::string folder, size_t limit = 20);

    // Keeps bytes as the newest version and removes the oldest beyond the
    // limit; with flush, the version is on disk when it returns (else call
    // flush() when it must be). False when it could not be kept.
    bool keep(const std::string &bytes, bool flush = true);
    // Flushes the newest version that keep() wrote to disk.
    bool flush();

    // Newest first.
    std::vector<Version> versions() const;
    static bool read(const Version &version, std::string &bytes);

    const std::string &folder() const { return folder_; }

private:
    std::string folder_;
    size_t limit_;
    std::string kept_;  // the path of the version keep() wrote last
};
