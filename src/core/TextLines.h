#pragma once
#include <string>
#include <vector>

// Text files the way the game's tools read them line by line: a line ends at
// a line feed, with or without a carriage return before it; a carriage return
// that is not followed by a line feed is dropped; the last line needs no end.
class TextLines {
public:
    explicit TextLines(std::string content);

    // The next line; at the end of the file an empty line, again and again.
    std::string next();
    bool atEnd() const;
    // The number of the line next() gave last (1 for the first line).
    int lineNumber() const { return lineNumber_; }

private:
    std::string content_;
    size_t pos_ = 0;
    int lineNumber_ = 0;
};
