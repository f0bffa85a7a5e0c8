#pragma once
#include <string>
#include <string_view>
#include <vector>

// The listing of conf.ini, line by line the way the game's tools read a text
// file: a line ends at a line feed, carriage returns are dropped; the first
// line, then line after line until the end of the file, always at least one
// line after the first (a file of one line is listed as that line and an
// empty one). The lines point into one copy of the text, so a huge file costs
// its size and a few bytes a line.
class ListingLines {
public:
    ListingLines() = default;
    explicit ListingLines(std::string content);

    size_t size() const { return spans_.size(); }
    std::string_view operator[](size_t i) const { return {text_.data() + spans_[i].begin, spans_[i].length}; }
    std::vector<std::string_view> views() const;

    // A line is shown as UTF-8 when it is valid UTF-8 and not plain ASCII
    // (a comment a player wrote in a modern editor); every other line is
    // Windows-1251, the game's own encoding.
    static bool isUtf8Text(std::string_view line);

private:
    struct Span {
        size_t begin;
        size_t length;
    };
    std::string text_;  // the file's bytes without carriage returns
    std::vector<Span> spans_;
};
