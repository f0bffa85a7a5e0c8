#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The listing of conf.ini, line by line the way the game reads the file: a
// line ends at a line feed, a carriage return and a line feed, or a carriage
// return alone (a file saved with old Mac line ends); the first
// line, then line after line until the end of the file, always at least one
// line after the first (a file of one line is listed as that line and an
// empty one). The lines point into the file's bytes, which others may share;
// where a line is found is noted every few lines only, so a huge file costs
// little beyond its bytes.
class ListingLines {
public:
    ListingLines();
    explicit ListingLines(std::string content);
    explicit ListingLines(std::shared_ptr<const std::string> content);

    size_t size() const { return count_; }
    std::string_view operator[](size_t i) const;
    std::vector<std::string_view> views() const { return views(0, count_); }
    // Lines [from, to).
    std::vector<std::string_view> views(size_t from, size_t to) const;
    const std::string &bytes() const { return *text_; }

    // Which lines are new or changed compared with `before` (one flag a line).
    std::vector<bool> changedSince(const ListingLines &before) const;

    // A line is shown as UTF-8 when it is valid UTF-8 and not plain ASCII
    // (a comment a player wrote in a modern editor); every other line is
    // Windows-1251, the game's own encoding.
    static bool isUtf8Text(std::string_view line);

private:
    static constexpr size_t kMarkEvery = 128;
    // Where line i's bytes end (its line feed, or the end of the text).
    size_t endOf(size_t start) const;
    std::string_view line(size_t start) const;
    size_t lineOfByte(size_t pos) const;  // the index of the line that holds byte pos

    std::shared_ptr<const std::string> text_;
    size_t count_ = 0;
    size_t real_ = 0;                       // lines the text holds (the rest are empty fill)
    std::vector<size_t> marks_;             // where every kMarkEvery-th line starts
    bool loneCarriageReturns_ = false;      // some carriage return has no line feed after it
    // The line asked for last (not for use from several threads at once).
    mutable size_t lastIndex_ = size_t(-2);
    mutable size_t lastStart_ = 0;
};
