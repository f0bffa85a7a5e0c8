#pragma once
#include <cstddef>
#include <set>
#include <string>
#include <utility>
#include <vector>

// One key's value in a named setup. Texts are Windows-1251 bytes.
struct SetupEntry {
    std::string section;
    std::string key;
    std::string value;
};

// A named setup: values of keys the pages own, kept as a small INI file a
// player can read and share:
//
//   ; Halvane
//   name=Онлайн
//   [window]
//   FullScreen=1
//
// Lines before the first section hold only the name; comments (";") and
// blank lines are skipped. Every value must be one line of text.
class SetupFile {
public:
    // The keys a setup may name: lower-case section and key (names match
    // without regard to letter case, as conf.ini's do).
    using OwnedKeys = std::set<std::pair<std::string, std::string>>;

    // A shared file is small; anything larger is refused unread.
    static constexpr size_t kMaxBytes = 64 * 1024;
    // Characters (bytes) of a name.
    static constexpr size_t kMaxNameLength = 64;

    enum class Problem {
        None,
        TooLarge,      // over kMaxBytes
        LineBreak,     // a carriage return alone: a line break inside a value
        Control,       // a control character (NUL among them) in a line
        Malformed,     // a line that is no section, no key=value
        OtherSection,  // a section no page owns
        UnownedKey,    // a key no page owns
        Twice,         // a key given twice
        BadName,       // an empty name, too long, or a line break or control character in it
        Empty,         // no key at all
    };
    struct Result {
        Problem problem = Problem::None;
        int line = 0;          // 1-based, where the problem was found
        std::string section;   // OtherSection, UnownedKey, Twice
        std::string key;       // UnownedKey, Twice
        std::string name;      // the name line's, empty when there is none
        std::vector<SetupEntry> entries;
        bool ok() const { return problem == Problem::None; }
    };

    // Reads a setup from bytes, refusing what the pages do not own.
    static Result parse(const std::string &bytes, const OwnedKeys &owned);
    // The file's bytes (CR LF lines), sections in the order of their first entry.
    static std::string format(const std::string &name, const std::vector<SetupEntry> &entries);
    // Whether the name can be a setup's: not empty or blank, at most
    // kMaxNameLength, no control character.
    static bool isValidName(const std::string &name);
};
