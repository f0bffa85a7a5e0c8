#pragma once
#include <string_view>
#include <vector>

// Which lines of `after` are new or changed compared with `before`: true for
// every line of `after` that is not part of a longest common subsequence of
// the two. Fast when the files differ in few lines (a save changes a few
// hundred at most); past `maxEdits` differences it falls back to marking the
// lines whose text does not occur in `before` at all.
// The whole edit script: which lines of `before` are removed and which of
// `after` are added (a changed line is both); the same fallback.
struct LineEdits {
    std::vector<bool> removed;  // one per line of before
    std::vector<bool> added;    // one per line of after
};
LineEdits lineEdits(const std::vector<std::string_view> &before, const std::vector<std::string_view> &after,
                    int maxEdits = 4000);

std::vector<bool> changedLines(const std::vector<std::string_view> &before, const std::vector<std::string_view> &after,
                               int maxEdits = 4000);
