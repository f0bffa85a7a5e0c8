/*
 * Collects single-entry edits of conf.ini until a save applies them. The check functions reject
 * names and values that the file would read back differently. set and remove go through slot,
 * which drops any earlier edit of the same entry and appends the new one. As a result edits_ holds
 * at most one edit per entry, in the order of each entry's latest edit, and apply writes them in
 * that order. Every change of the list calls onChange_.
 */
#include "core/KeyEdits.h"

#include "core/IniFile.h"
#include "core/IniNames.h"

#include <algorithm>

namespace {
bool hasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// A control character other than a tab: \x01 to \x1f and \x7f (a byte of
// nothing, NUL, too). The edit boxes refuse them; trimmed at the ends, they
// would leave a value other than the one given.
bool hasControl(std::string_view text)
{
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        // A tab is allowed; DEL (0x7f) is refused along with the bytes below the space.
        if ((b < 0x20 && b != '\t') || b == 0x7f)
            return true;
    }
    return false;
}
} // namespace

KeyEdits::Problem KeyEdits::checkSection(std::string_view section)
{
    if (hasLineBreak(section))
        return Problem::LineBreak;
    if (hasControl(section))
        return Problem::Control;
    // Control bytes are checked before trimming because trim also strips every byte up to the
    // space, which would hide them at the ends.
    section = IniNames::trim(section);
    if (section.empty())
        return Problem::Empty;
    // A section such as "a]b" would end at its first "]" when read back.
    if (section.find(']') != std::string_view::npos)
        return Problem::ClosingBracket;
    return Problem::None;
}

KeyEdits::Problem KeyEdits::checkKey(std::string_view key)
{
    if (hasLineBreak(key))
        return Problem::LineBreak;
    if (hasControl(key))
        return Problem::Control;
    key = IniNames::trim(key);
    if (key.empty())
        return Problem::Empty;
    if (key.find('=') != std::string_view::npos)
        return Problem::Equals;
    // The test runs on the trimmed key, so " ;x" is refused too.
    if (key[0] == '[' || key[0] == ']' || key[0] == ';')
        return Problem::BadStart;
    return Problem::None;
}

KeyEdits::Problem KeyEdits::checkValue(std::string_view value)
{
    if (hasLineBreak(value))
        return Problem::LineBreak;
    return hasControl(value) ? Problem::Control : Problem::None;
}

KeyEdits::Edit &KeyEdits::slot(std::string_view section, std::string_view key)
{
    // When an entry is replaced, drop fires onChange_ once and the caller fires it again.
    drop(section, key);  // the entry's latest edit goes last, in the order made
    Edit edit;
    edit.section = std::string(IniNames::trim(section));
    edit.key = std::string(IniNames::trim(key));
    edits_.push_back(std::move(edit));
    // This reference stays valid only until the next push into edits_.
    return edits_.back();
}

void KeyEdits::set(std::string_view section, std::string_view key, std::string_view value)
{
    // The stored value is trimmed, although checkValue checks the untrimmed text.
    slot(section, key).value = std::string(IniNames::trim(value));
    changed();
}

void KeyEdits::remove(std::string_view section, std::string_view key)
{
    slot(section, key).remove = true;
    changed();
}

bool KeyEdits::drop(std::string_view section, std::string_view key)
{
    const auto it = std::find_if(edits_.begin(), edits_.end(), [&](const Edit &e) {
        // Matching ignores letter case and surrounding blanks, so an edit of " Foo" replaces one
        // of "foo".
        return IniNames::same(e.section, section) && IniNames::same(e.key, key);
    });
    if (it == edits_.end())
        return false;
    edits_.erase(it);
    changed();
    return true;
}

void KeyEdits::clear()
{
    const bool had = !edits_.empty();
    edits_.clear();
    // Clearing an empty list sends no notification.
    if (had)
        changed();
}

void KeyEdits::changed() const
{
    if (onChange_)
        onChange_();
}

const KeyEdits::Edit *KeyEdits::find(std::string_view section, std::string_view key) const
{
    for (const Edit &e : edits_)
        if (IniNames::same(e.section, section) && IniNames::same(e.key, key))
            return &e;
    return nullptr;
}

void KeyEdits::apply(IniFile &ini) const
{
    for (const Edit &e : edits_) {
        // Later edits of other entries overwrite nothing here, since each entry appears only once
        // in edits_.
        if (e.remove)
            ini.deleteKey(e.section, e.key);
        else
            ini.writeString(e.section, e.key, e.value);
    }
}
