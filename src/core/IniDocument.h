#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The lines of one INI file, parsed once, edited in memory and turned back
// into bytes. Lines nobody edits keep their bytes and their own line ending.
//
// The file's reading rules, as the game and Windows read it:
// - a line ends at LF, at CR LF or at a lone CR (each line keeps the ending
//   it had); the last line may have no ending;
// - blanks (codes of 32 or less) around names and values do not count;
// - "[name]" starts a section (a UTF-8 byte-order mark before the first line
//   is skipped for this); ";" starts a comment; "key=value" is an entry, split
//   at the first "=";
// - names match without regard to ASCII letter case;
// - of duplicate sections only the first is seen; of duplicate keys in it,
//   the first. Reads and writes see the same entry.
//
// A section's lines are told apart only when a read or write first looks
// into it: until then the section is one block of the file's bytes, so a
// large file costs little more than its bytes, which may be shared with others.
class IniDocument {
public:
    explicit IniDocument(std::string bytes);
    explicit IniDocument(std::shared_ptr<const std::string> bytes);
    IniDocument(const IniDocument &) = delete;
    IniDocument &operator=(const IniDocument &) = delete;

    // The entry's value, blanks trimmed; false when there is no entry.
    bool read(std::string_view section, std::string_view key, std::string &value);

    // Sets the entry's value; returns whether the bytes changed. An existing
    // entry changes only its value; a new entry goes after the last entry of
    // its section, a new section at the end of the file. A value ends at its
    // first line break: the rest could not be read back as part of it.
    bool write(std::string_view section, std::string_view key, std::string_view value);

    // Removes the entry's line; returns whether there was one.
    bool remove(std::string_view section, std::string_view key);

    std::string bytes() const;

    // Hands back the bytes the document was made from; the document is of no
    // further use.
    std::shared_ptr<const std::string> takeOriginal() { return std::move(buffer_); }

private:
    static constexpr size_t kNone = size_t(-1);

    enum class Ending : uint8_t { None, Lf, CrLf, Cr };

    // A line, or a block of whole lines not yet told apart (a section
    // nobody looked into, or what comes before the first section).
    struct Line {
        size_t start = 0;        // an unchanged line or block: its bytes in the buffer
        size_t size = 0;         // without the ending of its (last) line
        size_t next = kNone;     // lines form a list, so inserts stay cheap
        uint32_t text = kNoText; // a changed or added line: its bytes in texts_
        Ending ending = Ending::None;
        bool removed = false;
        bool startsSection = false;
        bool block = false;
        bool inserted = false;   // added by a write: no bytes of the file
    };
    static constexpr uint32_t kNoText = uint32_t(-1);

    struct CaseBlindHash {
        size_t operator()(std::string_view text) const;
    };
    struct CaseBlindEqual {
        bool operator()(std::string_view a, std::string_view b) const;
    };
    using NameIndex = std::unordered_map<std::string_view, size_t, CaseBlindHash, CaseBlindEqual>;

    // Entries are indexed on the first look into the section: a save pass
    // touches eight sections of files that may hold thousands.
    struct Section {
        size_t header;
        bool indexed = false;
        size_t lastLine = 0;     // where a new entry goes after
        NameIndex entries;       // key -> line of its first entry
    };

    std::string_view body(size_t line) const;
    // The line that starts at pos, ending at limit at the latest; returns
    // where the next one starts.
    size_t parseLine(size_t pos, size_t limit, Line &line) const;
    void expandBlock(size_t block);
    static size_t blockEnd(const Line &block);
    size_t nodeAt(size_t pos);
    Section *findSection(std::string_view name);
    void setText(size_t line, std::string text);
    size_t insertAfter(size_t anchor, std::string text, bool startsSection);
    void replaceValue(size_t line, std::string_view value);
    std::string_view keep(std::string_view name);

    std::shared_ptr<const std::string> buffer_;
    std::string_view text_;      // *buffer_
    std::deque<Line> lines_;     // lines_[0] is the head of the list, never written (a deque grows without copying)
    size_t tail_ = 0;
    Ending newLineEnding_ = Ending::None;
    std::vector<std::string> texts_;
    // Sections looked into or added; the others are found by the hash of their name.
    std::unordered_map<std::string_view, Section, CaseBlindHash, CaseBlindEqual> sections_;
    struct Header {
        uint32_t hash;     // of the name
        uint32_t ordinal;  // into headerStarts_
    };
    std::vector<Header> headers_;        // sorted by hash, then in file order
    std::vector<size_t> headerStarts_;   // where each section's header line starts, in file order
    std::deque<std::string> names_;  // names of added sections and keys (the index points into them)
};
