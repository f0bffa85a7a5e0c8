#include "core/ListingLines.h"

#include "core/LineDiff.h"

#include <algorithm>
#include <cstring>

ListingLines::ListingLines() : ListingLines(std::string()) {}

ListingLines::ListingLines(std::string content) : ListingLines(std::make_shared<const std::string>(std::move(content))) {}

ListingLines::ListingLines(std::shared_ptr<const std::string> content) : text_(std::move(content))
{
    const std::string &t = *text_;
    const size_t n = t.size();
    for (const char *cr = static_cast<const char *>(std::memchr(t.data(), '\r', n)); cr;) {
        const size_t at = size_t(cr - t.data());
        if (at + 1 == n || t[at + 1] != '\n') {
            loneCarriageReturns_ = true;
            break;
        }
        cr = static_cast<const char *>(std::memchr(cr + 1, '\r', n - at - 1));
    }
    size_t pos = 0;
    for (;;) {
        const size_t end = endOf(pos);
        const bool last = end == n;
        if (last && pos == n)
            break;  // nothing after the last line end: no line
        if (real_ % kMarkEvery == 0)
            marks_.push_back(pos);
        ++real_;
        if (last)
            break;
        pos = end + 1;
    }
    count_ = std::max<size_t>(real_, 2);
}

size_t ListingLines::endOf(size_t start) const
{
    const std::string &t = *text_;
    const void *lf = std::memchr(t.data() + start, '\n', t.size() - start);
    const size_t end = lf ? size_t(static_cast<const char *>(lf) - t.data()) : t.size();
    if (!loneCarriageReturns_)
        return end;
    // A carriage return with no line feed after it ends a line too, as the
    // game and the store read the file.
    const void *cr = std::memchr(t.data() + start, '\r', end - start);
    if (cr) {
        const size_t at = size_t(static_cast<const char *>(cr) - t.data());
        if (at + 1 != end || end == t.size())
            return at;
    }
    return end;
}

std::string_view ListingLines::line(size_t start) const
{
    size_t end = endOf(start);
    if (end > start && end < text_->size() && (*text_)[end - 1] == '\r')
        --end;  // the carriage return of a CR LF
    return std::string_view(*text_).substr(start, end - start);
}

std::string_view ListingLines::operator[](size_t i) const
{
    if (i >= real_)
        return {};
    size_t pos;
    // A search goes line by line: the line next to the last one asked for is found at once.
    if (i == lastIndex_ + 1) {
        pos = endOf(lastStart_) + 1;
    } else if (i + 1 == lastIndex_ && !loneCarriageReturns_) {
        const size_t lf = lastStart_ >= 2 ? text_->rfind('\n', lastStart_ - 2) : std::string::npos;
        pos = lf == std::string::npos ? 0 : lf + 1;
    } else {
        pos = marks_[i / kMarkEvery];
        for (size_t k = i - i % kMarkEvery; k < i; ++k)
            pos = endOf(pos) + 1;
    }
    lastIndex_ = i;
    lastStart_ = pos;
    return line(pos);
}

std::vector<std::string_view> ListingLines::views(size_t from, size_t to) const
{
    std::vector<std::string_view> out;
    to = std::min(to, count_);
    if (from >= to)
        return out;
    out.reserve(to - from);
    size_t i = from;
    if (i < real_) {
        size_t pos = marks_[i / kMarkEvery];
        for (size_t k = i - i % kMarkEvery; k < i; ++k)
            pos = endOf(pos) + 1;
        for (; i < to && i < real_; ++i) {
            out.push_back(line(pos));
            pos = endOf(pos) + 1;
        }
    }
    for (; i < to; ++i)
        out.emplace_back();
    return out;
}

size_t ListingLines::lineOfByte(size_t pos) const
{
    const std::string &t = *text_;
    pos = std::min(pos, t.size());
    size_t lines = size_t(std::count(t.begin(), t.begin() + long(pos), '\n'));
    if (loneCarriageReturns_) {
        for (size_t i = 0; i < pos; ++i) {
            if (t[i] == '\r' && (i + 1 == t.size() || t[i + 1] != '\n'))
                ++lines;
        }
    }
    return lines;
}

std::vector<bool> ListingLines::changedSince(const ListingLines &before) const
{
    // The lines in the common head and tail of the two texts are the same:
    // only the lines between them are compared, so a save of a few lines in
    // a huge file costs little.
    const std::string &a = *before.text_, &b = *text_;
    const size_t shorter = std::min(a.size(), b.size());
    size_t head = 0;
    while (head < shorter && a[head] == b[head])
        ++head;
    size_t tail = 0;
    while (tail < shorter - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
        ++tail;
    size_t first = std::min(lineOfByte(head), std::min(before.real_, real_));
    // Lines that start inside the common tail, less one for a tail line
    // the end of the text may count differently.
    const size_t tailStart = lineOfByte(b.size() - tail);
    size_t common = real_ > tailStart + 2 ? real_ - tailStart - 2 : 0;
    common = std::min(common, std::min(before.real_ - std::min(before.real_, first), real_ - first));
    std::vector<bool> changed(count_, false);
    const std::vector<bool> middle =
        changedLines(before.views(first, before.count_ - common), views(first, count_ - common));
    for (size_t i = 0; i < middle.size(); ++i)
        changed[first + i] = middle[i];
    return changed;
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
