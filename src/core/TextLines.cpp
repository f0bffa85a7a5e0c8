/*
 * Hands out a text one line at a time from a read position, counting the lines it gives:
 * "a\r\nb\n" yields "a", then "b", then atEnd.
 */
#include "core/TextLines.h"

#include <algorithm>

TextLines::TextLines(std::string content) : content_(std::move(content)) {}

bool TextLines::atEnd() const
{
    return pos_ >= content_.size();
}

std::string TextLines::next()
{
    if (atEnd())
        return std::string();
    ++lineNumber_;
    size_t end = content_.find('\n', pos_);
    const size_t stop = end == std::string::npos ? content_.size() : end;
    std::string line = content_.substr(pos_, stop - pos_);
    // A final line feed moves pos_ to the end of the text, so no empty last line follows it.
    pos_ = end == std::string::npos ? content_.size() : end + 1;
    line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
    return line;
}
