#include "core/ListingLines.h"

#include <algorithm>

ListingLines::ListingLines(std::string content) : text_(std::move(content))
{
    // A carriage return never belongs to a line, whether a line feed follows or not.
    text_.erase(std::remove(text_.begin(), text_.end(), '\r'), text_.end());
    const size_t n = text_.size();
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

bool ListingLines::isUtf8Text(std::string_view line)
{
    bool wide = false;
    size_t i = 0;
    while (i < line.size()) {
        const auto lead = static_cast<unsigned char>(line[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        wide = true;
        // The sequence's length and the range its second byte must lie in,
        // which rules out overlong forms, surrogates and code points past U+10FFFF.
        size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        if (line.size() - i < length)
            return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(line[i + k]);
            const unsigned char from = k == 1 ? low : 0x80, to = k == 1 ? high : 0xBF;
            if (next < from || next > to)
                return false;
        }
        i += length;
    }
    return wide;
}
