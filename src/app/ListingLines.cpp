/*
 * Splits text into lines: it drops every carriage return, then records each line as an offset and
 * length into the kept text, and views turns those spans into string views through the class's
 * indexing.
 */
#include "app/ListingLines.h"

#include <algorithm>

ListingLines::ListingLines(std::string content) : text_(std::move(content))
{
    // A carriage return never belongs to a line, whether a line feed follows or not.
    text_.erase(std::remove(text_.begin(), text_.end(), '\r'), text_.end());
    const size_t n = text_.size();
    // One span per line feed plus two, so the pushes below need no reallocation.
    spans_.reserve(size_t(std::count(text_.begin(), text_.end(), '\n')) + 2);
    size_t pos = 0;
    const auto next = [&] {
        if (pos >= n)
            return Span{n, 0};
        const size_t end = text_.find('\n', pos);
        const size_t stop = end == std::string::npos ? n : end;
        const Span line{pos, stop - pos};
        pos = end == std::string::npos ? n : end + 1;
        return line;
    };
    spans_.push_back(next());
    // For "a\nb" the first call gives {0,1} and moves pos to 2; this loop adds {2,1} and stops at
    // pos 3.
    do {
        spans_.push_back(next());
    } while (pos < n);
}

std::vector<std::string_view> ListingLines::views() const
{
    std::vector<std::string_view> out;
    out.reserve(spans_.size());
    for (size_t i = 0; i < spans_.size(); ++i)
        out.push_back((*this)[i]);
    return out;
}
