#include "core/IniDocument.h"

#include "core/IniNames.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The key of an entry line, or empty when the line is no entry.
std::string_view entryKey(std::string_view body)
{
    const std::string_view text = IniNames::trim(body);
    if (text.empty() || text[0] == ';' || text[0] == '[')
        return {};
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return {};
    return IniNames::trim(text.substr(0, equals));
}

// The name of a section line ("[name]", anything after "]" ignored), or
// false when the line starts no section.
bool sectionName(std::string_view body, std::string_view &name)
{
    const std::string_view text = IniNames::trim(body);
    if (text.empty() || text[0] != '[')
        return false;
    const size_t close = text.find(']');
    if (close == std::string_view::npos)
        return false;
    name = IniNames::trim(text.substr(1, close - 1));
    return true;
}

// Where the value of an entry line starts and ends (blanks around it excluded).
void valueSpan(std::string_view body, size_t &begin, size_t &end)
{
    begin = body.find('=') + 1;
    while (begin < body.size() && IniNames::isBlank(body[begin]))
        ++begin;
    end = body.size();
    while (end > begin && IniNames::isBlank(body[end - 1]))
        --end;
}

} // namespace

size_t IniDocument::CaseBlindHash::operator()(std::string_view text) const
{
    size_t hash = 14695981039346656037ull;
    for (char c : text)
        hash = (hash ^ static_cast<unsigned char>(IniNames::lowerAscii(c))) * 1099511628211ull;
    return hash;
}

bool IniDocument::CaseBlindEqual::operator()(std::string_view a, std::string_view b) const
{
    return IniNames::equalFolded(a, b);
}

IniDocument::IniDocument(std::string bytes) : IniDocument(std::make_shared<const std::string>(std::move(bytes))) {}

size_t IniDocument::parseLine(size_t pos, size_t limit, Line &line) const
{
    line.start = pos;
    const size_t end = text_.substr(0, limit).find_first_of("\r\n", pos);
    if (end == std::string_view::npos) {
        line.size = limit - pos;
        line.ending = Ending::None;
        return limit;
    }
    line.size = end - pos;
    if (text_[end] == '\n') {
        line.ending = Ending::Lf;
        return end + 1;
    }
    if (end + 1 < limit && text_[end + 1] == '\n') {
        line.ending = Ending::CrLf;
        return end + 2;
    }
    line.ending = Ending::Cr;  // the game ends a line at a lone CR too
    return end + 1;
}

IniDocument::IniDocument(std::shared_ptr<const std::string> bytes) : buffer_(std::move(bytes)), text_(*buffer_)
{
    lines_.emplace_back();
    lines_[0].removed = true;

    // The whole file is one block; only where its sections start is noted.
    size_t pos = 0;
    Line last;
    while (pos < text_.size()) {
        Line line;
        const size_t next = parseLine(pos, text_.size(), line);
        if (newLineEnding_ == Ending::None)
            newLineEnding_ = line.ending;
        std::string_view body = text_.substr(line.start, line.size);
        if (pos == 0 && body.substr(0, kByteOrderMark.size()) == kByteOrderMark)
            body.remove_prefix(kByteOrderMark.size());
        std::string_view name;
        if (sectionName(body, name)) {
            headers_.push_back({uint32_t(CaseBlindHash()(name)), uint32_t(headerStarts_.size())});
            headerStarts_.push_back(pos);
        }
        last = line;
        pos = next;
    }
    if (!text_.empty()) {
        Line block;
        block.block = true;
        block.size = last.start + last.size;
        block.ending = last.ending;
        block.startsSection = !headerStarts_.empty() && headerStarts_[0] == 0;
        lines_[0].next = 1;
        tail_ = 1;
        lines_.push_back(block);
    }
    if (newLineEnding_ == Ending::None)
        newLineEnding_ = Ending::CrLf;  // a new file gets the game's Windows line ends
    std::sort(headers_.begin(), headers_.end(), [](const Header &a, const Header &b) {
        return a.hash != b.hash ? a.hash < b.hash : a.ordinal < b.ordinal;  // a repeated section keeps the first
    });
}

size_t IniDocument::blockEnd(const Line &l)
{
    return l.start + l.size + (l.ending == Ending::CrLf ? 2 : l.ending == Ending::None ? 0 : 1);
}

// Makes a node of the list start at pos, the start of a line of the file
// that is not inserted: the block that holds it is cut in two there.
size_t IniDocument::nodeAt(size_t pos)
{
    for (size_t i = lines_[0].next; i != kNone; i = lines_[i].next) {
        Line &l = lines_[i];
        if (l.start == pos && !l.inserted)
            return i;
        if (!l.block || pos <= l.start || pos >= blockEnd(l))
            continue;
        Line rest = l;
        rest.start = pos;
        rest.size = l.start + l.size - pos;
        rest.startsSection = false;
        // The first part ends with the line end just before pos.
        l.size = pos - l.start;
        if (text_[pos - 1] == '\n' && pos - 1 > l.start && text_[pos - 2] == '\r') {
            l.ending = Ending::CrLf;
            l.size -= 2;
        } else {
            l.ending = text_[pos - 1] == '\n' ? Ending::Lf : Ending::Cr;
            l.size -= 1;
        }
        const size_t index = lines_.size();
        l.next = index;
        lines_.push_back(rest);
        if (tail_ == i)
            tail_ = index;
        return index;
    }
    return kNone;
}

// Tells a block's lines apart: its first line takes the block's place (a
// section's header stays where the index has it), the others follow it.
void IniDocument::expandBlock(size_t block)
{
    const Line whole = lines_[block];
    // A file's last line gains its ending when a line is added after it:
    // that ending is not among the file's bytes.
    const size_t limit = std::min(blockEnd(whole), text_.size());
    size_t pos = whole.start;
    size_t at = block;
    bool first = true;
    while (pos < limit) {
        Line line;
        pos = parseLine(pos, limit, line);
        if (first) {
            line.next = whole.next;
            line.startsSection = whole.startsSection;
            lines_[block] = line;
            first = false;
            continue;
        }
        const size_t index = lines_.size();
        line.next = lines_[at].next;
        lines_.push_back(line);
        lines_[at].next = index;
        at = index;
    }
    if (lines_[at].ending == Ending::None)
        lines_[at].ending = whole.ending;
    if (tail_ == block)
        tail_ = at;
}

std::string_view IniDocument::body(size_t line) const
{
    const Line &l = lines_[line];
    return l.text != kNoText ? std::string_view(texts_[l.text]) : text_.substr(l.start, l.size);
}

IniDocument::Section *IniDocument::findSection(std::string_view name)
{
    name = IniNames::trim(name);
    const auto found = sections_.find(name);
    if (found != sections_.end())
        return &found->second;
    // A section of the file nobody looked into yet: found by its name's hash.
    const uint32_t hash = uint32_t(CaseBlindHash()(name));
    auto candidate = std::lower_bound(headers_.begin(), headers_.end(), hash,
                                      [](const Header &h, uint32_t value) { return h.hash < value; });
    std::string_view headerName;
    for (;; ++candidate) {
        if (candidate == headers_.end() || candidate->hash != hash)
            return nullptr;
        const size_t start = headerStarts_[candidate->ordinal];
        std::string_view header = text_.substr(start);
        header = header.substr(0, header.find_first_of("\r\n"));
        if (start == 0 && header.substr(0, kByteOrderMark.size()) == kByteOrderMark)
            header.remove_prefix(kByteOrderMark.size());
        if (sectionName(header, headerName) && CaseBlindEqual()(headerName, name))
            break;
    }
    // Its lines become a block of their own, told apart below.
    const size_t header = nodeAt(headerStarts_[candidate->ordinal]);
    lines_[header].startsSection = true;
    if (candidate->ordinal + 1 < headerStarts_.size())
        lines_[nodeAt(headerStarts_[candidate->ordinal + 1])].startsSection = true;
    Section &section = sections_[headerName];
    section.header = header;
    {
        section.indexed = true;
        if (lines_[section.header].block)
            expandBlock(section.header);
        section.lastLine = section.header;
        for (size_t i = lines_[section.header].next; i != kNone && !lines_[i].startsSection; i = lines_[i].next) {
            const std::string_view key = entryKey(body(i));
            if (key.empty())
                continue;
            section.entries.emplace(key, i);  // a repeated key keeps the first
            section.lastLine = i;
        }
    }
    return &section;
}

bool IniDocument::read(std::string_view section, std::string_view key, std::string &value)
{
    const Section *s = findSection(section);
    if (!s)
        return false;
    const auto e = s->entries.find(IniNames::trim(key));
    if (e == s->entries.end())
        return false;
    const std::string_view line = body(e->second);
    size_t begin, end;
    valueSpan(line, begin, end);
    value.assign(line.substr(begin, end - begin));
    return true;
}

bool IniDocument::write(std::string_view section, std::string_view key, std::string_view value)
{
    value = value.substr(0, value.find_first_of("\r\n"));
    const std::string_view entryName = IniNames::trim(key);

    Section *target = findSection(section);
    if (!target) {
        Section added;
        added.header = insertAfter(tail_, "[" + std::string(section) + "]", true);
        added.indexed = true;
        added.lastLine = added.header;
        target = &sections_.emplace(keep(IniNames::trim(section)), std::move(added)).first->second;
    }
    const auto e = target->entries.find(entryName);
    if (e != target->entries.end()) {
        size_t begin, end;
        const std::string_view line = body(e->second);
        valueSpan(line, begin, end);
        if (line.substr(begin, end - begin) == value)
            return false;
        replaceValue(e->second, value);
        return true;
    }
    const size_t added = insertAfter(target->lastLine, std::string(key) + "=" + std::string(value), false);
    target->lastLine = added;
    target->entries.emplace(keep(entryName), added);
    return true;
}

bool IniDocument::remove(std::string_view section, std::string_view key)
{
    Section *s = findSection(section);
    if (!s)
        return false;
    NameIndex &entries = s->entries;
    const auto e = entries.find(IniNames::trim(key));
    if (e == entries.end())
        return false;
    lines_[e->second].removed = true;

    // A later duplicate of the key in the same section is now the one seen.
    for (size_t i = lines_[e->second].next; i != kNone && !lines_[i].startsSection; i = lines_[i].next) {
        if (!lines_[i].removed && CaseBlindEqual()(entryKey(body(i)), e->first)) {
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
    out.reserve(text_.size() + 256);
    bool loneCr = false;
    for (size_t i = lines_[0].next; i != kNone; i = lines_[i].next) {
        if (lines_[i].removed)
            continue;
        // A lone CR just before an LF would join them into one line end
        // (a line was added or removed between them): the CR's line takes
        // CRLF so that both lines stay lines.
        if (loneCr && body(i).empty() && lines_[i].ending == Ending::Lf)
            out.push_back('\n');
        loneCr = lines_[i].ending == Ending::Cr;
        out.append(body(i));
        if (lines_[i].ending == Ending::CrLf)
            out.append("\r\n");
        else if (lines_[i].ending == Ending::Lf)
            out.push_back('\n');
        else if (lines_[i].ending == Ending::Cr)
            out.push_back('\r');
    }
    return out;
}

void IniDocument::setText(size_t line, std::string text)
{
    Line &l = lines_[line];
    if (l.text == kNoText) {
        l.text = uint32_t(texts_.size());
        texts_.push_back(std::move(text));
    } else {
        texts_[l.text] = std::move(text);
    }
}

size_t IniDocument::insertAfter(size_t anchor, std::string text, bool startsSection)
{
    // Only the file's last line can lack an ending; it gains one before a new line follows.
    if (anchor != 0 && lines_[anchor].ending == Ending::None)
        lines_[anchor].ending = newLineEnding_;
    Line line;
    line.inserted = true;
    line.startsSection = startsSection;
    line.ending = newLineEnding_;
    line.next = lines_[anchor].next;
    const size_t index = lines_.size();
    lines_.push_back(line);
    setText(index, std::move(text));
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
    text.append(old.substr(0, begin)).append(value).append(old.substr(end));
    setText(line, std::move(text));
}

std::string_view IniDocument::keep(std::string_view name)
{
    names_.emplace_back(name);
    return names_.back();
}
