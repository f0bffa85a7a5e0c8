/*
 * Edits an INI file without rewriting it. The constructor splits the buffer into lines chained by
 * next from a removed head at index 0, and indexes each first section and its first entries by
 * name, ignoring ASCII case. write replaces a value inside its line or inserts owned lines, remove
 * marks a line removed, and bytes() walks the chain, so lines never edited come out byte for byte
 * as read.
 */
#include "settings/IniDocument.h"

#include <cstring>

namespace {

constexpr std::string_view kLf = "\n";
constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kNoEnding = "";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Every byte up to space counts as blank, tabs and a stray CR included.
bool isBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

std::string_view trim(std::string_view text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// The key of an entry line, or empty when the line is no entry.
std::string_view entryKey(std::string_view body)
{
    const std::string_view text = trim(body);
    // Comment and section lines are never entries; a line "=x" yields an empty key and so counts
    // as none.
    if (text.empty() || text[0] == ';' || text[0] == '[')
        return {};
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return {};
    return trim(text.substr(0, equals));
}

// The name of a section line ("[name]", anything after "]" ignored), or
// false when the line starts no section.
bool sectionName(std::string_view body, std::string_view &name)
{
    const std::string_view text = trim(body);
    if (text.empty() || text[0] != '[')
        return false;
    const size_t close = text.find(']');
    if (close == std::string_view::npos)
        return false;
    // For "[ video ] ; note" the name is "video"; "[]" gives an empty name but is still a section.
    name = trim(text.substr(1, close - 1));
    return true;
}

// Where the value of an entry line starts and ends (blanks around it excluded).
void valueSpan(std::string_view body, size_t &begin, size_t &end)
{
    begin = body.find('=') + 1;
    while (begin < body.size() && isBlank(body[begin]))
        ++begin;
    end = body.size();
    while (end > begin && isBlank(body[end - 1]))
        --end;
}

} // namespace

size_t IniDocument::CaseBlindHash::operator()(std::string_view text) const
{
    // Hashes the ASCII-lowered bytes, so names that CaseBlindEqual takes as equal land in the same
    // bucket.
    size_t hash = 14695981039346656037ull;
    for (char c : text)
        hash = (hash ^ static_cast<unsigned char>(lowerAscii(c))) * 1099511628211ull;
    return hash;
}

bool IniDocument::CaseBlindEqual::operator()(std::string_view a, std::string_view b) const
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    return true;
}

IniDocument::IniDocument(std::string bytes) : buffer_(std::move(bytes))
{
    // Index 0 is a head that is never written, so inserting after 0 puts a line first and the
    // chain always has a start.
    lines_.emplace_back();
    lines_[0].removed = true;

    Section *current = nullptr;  // null outside sections and in repeated ones
    size_t pos = 0;
    while (pos < buffer_.size()) {
        Line line;
        line.start = pos;
        const void *found = std::memchr(buffer_.data() + pos, '\n', buffer_.size() - pos);
        if (!found) {
            line.size = buffer_.size() - pos;
            line.ending = kNoEnding;
            pos = buffer_.size();
        } else {
            const size_t lf = size_t(static_cast<const char *>(found) - buffer_.data());
            // Only a CR right before the LF belongs to the ending; a lone CR stays in the line's
            // text. Example: "[a]\r\nx=1" gives "[a]" ending CRLF and "x=1" with none.
            const bool crlf = lf > pos && buffer_[lf - 1] == '\r';
            line.size = lf - pos - (crlf ? 1 : 0);
            line.ending = crlf ? kCrLf : kLf;
            pos = lf + 1;
            if (newLineEnding_.empty())
                newLineEnding_ = line.ending;
        }

        const size_t index = lines_.size();
        std::string_view text(buffer_.data() + line.start, line.size);
        // A byte-order mark is skipped only for parsing the first line; the buffer keeps it, so
        // bytes() writes it back.
        if (index == 1 && text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
            text.remove_prefix(kByteOrderMark.size());
        std::string_view name;
        if (sectionName(text, name)) {
            line.kind = LineKind::Section;
            const auto inserted = sections_.emplace(name, Section{index, {}});
            // A repeated section name fails to insert, so current turns null and that copy's
            // entries are never indexed; reads and writes go to the first copy.
            current = inserted.second ? &inserted.first->second : nullptr;
        } else if (!(name = entryKey(text)).empty()) {
            line.kind = LineKind::Entry;
            if (current) {
                // emplace keeps the first of duplicate keys, yet lastLine moves to every entry, so
                // new keys go after the section's last one.
                current->entries.emplace(name, index);
                current->lastLine = index;
            }
        }
        lines_[tail_].next = index;
        tail_ = index;
        lines_.push_back(std::move(line));
    }
    if (newLineEnding_.empty())
        newLineEnding_ = kCrLf;  // a new file gets the game's Windows line ends
}

std::string_view IniDocument::body(size_t line) const
{
    const Line &l = lines_[line];
    // Owned lines are ones that write or insert rebuilt; the rest still point into buffer_, which
    // therefore must never change.
    return l.owned ? std::string_view(l.text) : std::string_view(buffer_.data() + l.start, l.size);
}

bool IniDocument::read(std::string_view section, std::string_view key, std::string &value) const
{
    const auto s = sections_.find(trim(section));
    if (s == sections_.end())
        return false;
    const auto e = s->second.entries.find(trim(key));
    if (e == s->second.entries.end())
        return false;
    const std::string_view line = body(e->second);
    size_t begin, end;
    valueSpan(line, begin, end);
    value.assign(line.substr(begin, end - begin));
    return true;
}

bool IniDocument::write(std::string_view section, std::string_view key, std::string_view value)
{
    // Anything from the first CR or LF on is cut, so a value can never split its line.
    value = value.substr(0, value.find_first_of("\r\n"));
    const std::string_view sectionKey = trim(section);
    const std::string_view entryName = trim(key);

    auto s = sections_.find(sectionKey);
    if (s == sections_.end()) {
        // A new section goes at the end of the file, its header spelled as given; its index key is
        // the trimmed name, copied by keep so the index does not point at the caller's string.
        const size_t header = insertAfter(tail_, "[" + std::string(section) + "]", LineKind::Section);
        s = sections_.emplace(keep(sectionKey), Section{header, {}}).first;
    }
    Section &target = s->second;
    const auto e = target.entries.find(entryName);
    if (e != target.entries.end()) {
        size_t begin, end;
        const std::string_view line = body(e->second);
        valueSpan(line, begin, end);
        if (line.substr(begin, end - begin) == value)
            return false;
        replaceValue(e->second, value);
        return true;
    }
    // Appended after the section's last entry, or after its header when it has none.
    const size_t added = insertAfter(target.lastLine, std::string(key) + "=" + std::string(value), LineKind::Entry);
    target.lastLine = added;
    target.entries.emplace(keep(entryName), added);
    return true;
}

bool IniDocument::remove(std::string_view section, std::string_view key)
{
    const auto s = sections_.find(trim(section));
    if (s == sections_.end())
        return false;
    NameIndex &entries = s->second.entries;
    const auto e = entries.find(trim(key));
    if (e == entries.end())
        return false;
    lines_[e->second].removed = true;

    // A later duplicate of the key in the same section is now the one seen.
    for (size_t i = lines_[e->second].next; i != kNone && lines_[i].kind != LineKind::Section; i = lines_[i].next) {
        // Searches later lines up to the next section header; with "a=1" then "a=2", removing a
        // makes reads return 2. Only when none is left does the name leave the index.
        if (!lines_[i].removed && lines_[i].kind == LineKind::Entry && CaseBlindEqual()(entryKey(body(i)), e->first)) {
            e->second = i;
            return true;
        }
    }
    entries.erase(e);
    return true;
}

std::string IniDocument::bytes() const
{
    std::string out;
    out.reserve(buffer_.size() + 256);
    for (size_t i = lines_[0].next; i != kNone; i = lines_[i].next) {
        if (lines_[i].removed)
            continue;
        out.append(body(i));
        out.append(lines_[i].ending);
    }
    return out;
}

size_t IniDocument::insertAfter(size_t anchor, std::string text, LineKind kind)
{
    // Only the file's last line can lack an ending; it gains one before a new line follows.
    if (anchor != 0 && lines_[anchor].ending.empty())
        lines_[anchor].ending = newLineEnding_;
    Line line;
    line.text = std::move(text);
    line.owned = true;
    line.kind = kind;
    line.ending = newLineEnding_;
    line.next = lines_[anchor].next;
    const size_t index = lines_.size();
    lines_.push_back(std::move(line));
    lines_[anchor].next = index;
    if (tail_ == anchor)
        tail_ = index;
    return index;
}

void IniDocument::replaceValue(size_t line, std::string_view value)
{
    const std::string_view old = body(line);
    size_t begin, end;
    valueSpan(old, begin, end);
    std::string text;
    text.reserve(old.size() + value.size());
    // Keeps everything around the value span, so "key = old  " becomes "key = new  " with its
    // spacing.
    text.append(old.substr(0, begin)).append(value).append(old.substr(end));
    Line &l = lines_[line];
    l.text = std::move(text);
    l.owned = true;
}

std::string_view IniDocument::keep(std::string_view name)
{
    // Owns copies of names added by write, so the index does not point at strings the caller owns.
    names_.emplace_back(name);
    return names_.back();
}
