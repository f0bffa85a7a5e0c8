/*
 * Reads and writes a small ini-style setup file made of an optional name= line before any section,
 * then sections holding key=value lines, limited to the keys listed in owned. parse goes through
 * the bytes line by line and stops at the first problem. It reports the problem's kind and its
 * line counted from 1, and clears the entries, so a failed result carries none. Sections and keys
 * are compared in their IniNames::folded form, while entries keep the spelling they were written
 * with. format writes the name and entries back with CR LF line ends.
 */
#include "core/SetupFile.h"

#include "core/IniNames.h"

#include <algorithm>

namespace {

constexpr char kNameKey[] = "name";

std::string trimmed(const std::string &text)
{
    // Only spaces and tabs are trimmed; a text made only of them returns empty.
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// A tab is text; every other byte below a space, and DEL, is not.
bool isControl(unsigned char c)
{
    return (c < 0x20 && c != '\t') || c == 0x7F;
}

} // namespace

bool SetupFile::isValidName(const std::string &name)
{
    // A name is refused when it is too long, blank, or holds a control byte.
    if (name.size() > kMaxNameLength || trimmed(name).empty())
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) { return isControl(static_cast<unsigned char>(c)); });
}

SetupFile::Result SetupFile::parse(const std::string &bytes, const OwnedKeys &owned)
{
    Result r;
    if (bytes.size() > kMaxBytes) {
        r.problem = Problem::TooLarge;
        return r;
    }
    // Sections come from the owned pairs, so a section with no owned key fails as OtherSection.
    std::set<std::string> sections;
    for (const auto &pair : owned)
        sections.insert(pair.first);
    std::set<std::pair<std::string, std::string>> seen;
    std::string section;
    bool inSection = false;
    // Returns a copy of the result with its entries cleared; section and key keep whatever was
    // last set, for the message.
    const auto fail = [&r](Problem p, int line) {
        r.problem = p;
        r.line = line;
        r.entries.clear();
        return r;
    };
    size_t at = 0;
    // The loop ends once the bytes run out, so a final line feed adds no empty line.
    for (int number = 1; at < bytes.size(); ++number) {
        size_t end = bytes.find('\n', at);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(at, end - at);
        at = end + 1;
        // A CR before LF is accepted; a CR anywhere else fails as LineBreak.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find('\r') != std::string::npos)
            return fail(Problem::LineBreak, number);
        if (std::any_of(line.begin(), line.end(), [](char c) { return isControl(static_cast<unsigned char>(c)); }))
            return fail(Problem::Control, number);
        const std::string text = trimmed(line);
        if (text.empty() || text[0] == ';')
            continue;
        if (text[0] == '[') {
            // "[x]" is the shortest header accepted; "[]" is Malformed.
            if (text.back() != ']' || text.size() < 3)
                return fail(Problem::Malformed, number);
            section = trimmed(text.substr(1, text.size() - 2));
            if (!sections.count(IniNames::folded(section))) {
                r.section = section;
                return fail(Problem::OtherSection, number);
            }
            inSection = true;
            continue;
        }
        const size_t eq = text.find('=');
        // An empty value is allowed, but a line such as "=x" has no key.
        if (eq == std::string::npos || eq == 0)
            return fail(Problem::Malformed, number);
        const std::string key = trimmed(text.substr(0, eq));
        const std::string value = trimmed(text.substr(eq + 1));
        if (!inSection) {
            // Before the first section only the setup's own name stands.
            if (IniNames::folded(key) != kNameKey || !r.name.empty())
                return fail(Problem::Malformed, number);
            if (!isValidName(value))
                return fail(Problem::BadName, number);
            r.name = value;
            continue;
        }
        // These are set before the checks so that a failure on this line can name its section and
        // key.
        r.section = section;
        r.key = key;
        if (!owned.count({IniNames::folded(section), IniNames::folded(key)}))
            return fail(Problem::UnownedKey, number);
        // Keys that differ only in their folded form count as the same key.
        if (!seen.insert({IniNames::folded(section), IniNames::folded(key)}).second)
            return fail(Problem::Twice, number);
        r.entries.push_back({section, key, value});
    }
    if (r.entries.empty())
        return fail(Problem::Empty, 0);
    r.section.clear();
    r.key.clear();
    return r;
}

std::string SetupFile::format(const std::string &name, const std::vector<SetupEntry> &entries)
{
    std::string out = "; Halvane\r\n";
    out += std::string(kNameKey) + "=" + name + "\r\n";
    // Sections are written in order of first appearance, and entries of the same section that lie
    // apart are gathered under a single header, spelled as in the first of them.
    std::vector<std::string> order;
    for (const SetupEntry &e : entries)
        if (std::find(order.begin(), order.end(), IniNames::folded(e.section)) == order.end())
            order.push_back(IniNames::folded(e.section));
    for (const std::string &section : order) {
        bool header = false;
        for (const SetupEntry &e : entries) {
            if (IniNames::folded(e.section) != section)
                continue;
            if (!header)
                out += "[" + e.section + "]\r\n";
            header = true;
            out += e.key + "=" + e.value + "\r\n";
        }
    }
    return out;
}
