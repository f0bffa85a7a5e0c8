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

private:
    std::string content_;
    size_t pos_ = 0;
};
