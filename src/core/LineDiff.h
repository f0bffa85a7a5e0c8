#pragma once
#include <string_view>
#include <vector>

// The edit script between two lists of lines: which lines of `before` are
// removed and which of `after` are added (a changed line is both); every
// other line is common to both, in the same order. Myers' difference in
// linear space (the forward and backward searches meet in the middle, and
// each half is solved again): a few vectors of one integer per line, however
// many lines differ. It is the shortest script while that is cheap to find;
// past a bound of work per split (files that have little in common) it
// splits at the furthest point either search reached, as GNU diff does: the
// script may then be longer than the shortest, but it is always a true one
// (every line it calls common is the same line in both, in order), so no
// change is ever left out.
struct LineEdits {
    std::vector<bool> removed;  // one per line of before
    std::vector<bool> added;    // one per line of after
};
LineEdits lineEdits(const std::vector<std::string_view> &before, const std::vector<std::string_view> &after);

// The lines of `after` that are new or changed: lineEdits(before, after).added.
std::vector<bool> changedLines(const std::vector<std::string_view> &before, const std::vector<std::string_view> &after);
