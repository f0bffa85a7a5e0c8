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

// The listing of conf.ini: the first line, then line after line until the end
// of the file; always at least one line after the first, so a file of one line
// is listed as that line and an empty one.
std::vector<std::string> listingLines(const std::string &content);
