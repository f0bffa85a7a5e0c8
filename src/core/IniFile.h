#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// The INI store. Names of sections and keys match without regard to letter
// case (ASCII); blanks around names and values are trimmed for matching and
// reading. Texts are bytes (Windows-1251): nothing is converted.
//
// The file is parsed once, on the first use, and written once, by flush()
// (called by the destructor when there are unwritten changes). Every line the
// store does not write stays byte for byte, with its own line ending.
//
// Errors: writes raise AppError("Unable to write to <full path>"): the first
// write checks at once that the file (or its folder, when the file does not
// exist) can be written; flush() raises the same error when the final
// write fails, leaving the old file whole (temporary file + rename).
class IniFile {
public:
    explicit IniFile(std::string path);   // never fails, touches nothing
    // A store over bytes the caller has read from path already: it reads
    // nothing itself. For a save that writes the result itself
    // (takeContent), keeping the old bytes first: a file that can be
    // written in place counts as writable even in a closed folder.
    IniFile(std::string path, std::string bytes);
    // The same over bytes others keep too (nothing is copied).
    IniFile(std::string path, std::shared_ptr<const std::string> bytes);
    // A store over bytes that lives in memory only: writes change it, no
    // file is ever looked at or written (a single value composed alone).
    struct InMemory {};
    IniFile(InMemory, std::string bytes);
    ~IniFile();                            // flushes; swallows errors: call flush() to see them
                                            // (after a failed flush() it does not try again)
    IniFile(const IniFile &) = delete;
    IniFile &operator=(const IniFile &) = delete;

    const std::string &fileName() const;

    std::string readString(const std::string &section, const std::string &key, const std::string &def);
    int32_t readInteger(const std::string &section, const std::string &key, int32_t def);
    bool readBool(const std::string &section, const std::string &key, bool def);
    bool valueExists(const std::string &section, const std::string &key);
    // The entry's value as readString gives it, or none when the section
    // holds no such entry (an empty value is a value).
    std::optional<std::string> readEntry(const std::string &section, const std::string &key);

    void writeString(const std::string &section, const std::string &key, const std::string &value);
    void writeInteger(const std::string &section, const std::string &key, int32_t value);
    void writeBool(const std::string &section, const std::string &key, bool value);
    void deleteKey(const std::string &section, const std::string &key);

    // Reads the file now if it has not been read yet. Raises AppError("Unable
    // to read <full path>: <reason>") when something is there that could not
    // be read (an input/output error, no regular file), which every other
    // read would take for an empty file.
    void checkReadable();

    // Writes the buffered changes to disk, if any. Raises AppError on failure.
    void flush();

    // Instead of flush(): the file's bytes as read and as they would be
    // written, with nothing written (`after` shares `before` when nothing
    // changed). The store is of no further use.
    void takeContent(std::shared_ptr<const std::string> &before, std::shared_ptr<const std::string> &after);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
