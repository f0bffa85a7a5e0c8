#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class IniFile;

// Edits of single entries of conf.ini made beside the pages (the key table,
// --set-key, --remove-key). They wait for the next save, which writes them
// after the pages' rows through the same store. A later edit of an entry
// takes the place of an earlier one.
class KeyEdits {
public:
    // Why a name or value cannot be stored: the file would read it back as
    // something else (a comment, a header, another key) or not at all.
    enum class Problem {
        None,
        Empty,          // a name of nothing but blanks
        LineBreak,      // would end the line
        Equals,         // a key ends at its first "="
        BadStart,       // a key starting with "[", "]" or ";" reads as a header or a comment
        ClosingBracket, // a section name ends at its first "]"
        Control,        // a control character (other than a tab): the store would trim or keep it unseen
    };
    static Problem checkSection(std::string_view section);
    static Problem checkKey(std::string_view key);
    static Problem checkValue(std::string_view value);

    struct Edit {
        std::string section;  // trimmed
        std::string key;      // trimmed
        std::string value;    // trimmed; unused for a removal
        bool remove = false;
    };

    // The names must have passed the checks above.
    void set(std::string_view section, std::string_view key, std::string_view value);
    void remove(std::string_view section, std::string_view key);
    // Drops the pending edit of an entry; false when there was none.
    bool drop(std::string_view section, std::string_view key);

    const Edit *find(std::string_view section, std::string_view key) const;
    const std::vector<Edit> &edits() const { return edits_; }
    bool empty() const { return edits_.empty(); }
    void clear();
    // Called after every change of the pending edits (the window's mark of
    // unsaved changes follows them).
    void setOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

    // Writes the edits into the store, in the order they were made.
    void apply(IniFile &ini) const;

private:
    Edit &slot(std::string_view section, std::string_view key);
    void changed() const;
    std::vector<Edit> edits_;
    std::function<void()> onChange_;
};
