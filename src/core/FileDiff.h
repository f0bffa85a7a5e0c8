#pragma once
#include <string>
#include <string_view>
#include <vector>

// What a save changes in conf.ini, told line by line. Lines are the file's
// lines as the program reads them: each ends at a LF, a CR LF or a CR alone
// (old Mac line ends). No Qt.
namespace FileDiff {

// One change: a line replaced (both set), removed (only `before`) or added
// (only `after`). Views into the texts given.
struct Change {
    bool hasBefore = false;
    bool hasAfter = false;
    std::string_view before;
    std::string_view after;
};

// The changes in file order; within a run of changes the n-th removed line
// pairs with the n-th added one.
std::vector<Change> changes(std::string_view before, std::string_view after);

// The unified diff ("diff -u") of the two texts under `name`, as bytes that
// `patch` applies; empty when they are equal. A line ended by a CR alone is
// shown ending in a LF, as every line of a diff does.
std::string unified(std::string_view before, std::string_view after, const std::string &name, int context = 3);

} // namespace FileDiff
