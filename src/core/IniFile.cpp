#include "core/IniFile.h"

#include "core/AppError.h"
#include "platform/AtomicFile.h"
#include "core/IniDocument.h"
#include "core/IntegerText.h"

#include <cerrno>
#include <cstring>

namespace {
// The longest value a read gives; longer ones are cut, as the game's own reads do.
constexpr size_t kMaxValueLength = 2047;
}

struct IniFile::Impl {
    std::string path;
    std::unique_ptr<IniDocument> document;
    bool unreadable = false;    // something is there that could not be read: never overwrite it
    std::string readProblem;    // why, for checkReadable()
    bool writeChecked = false;
    bool dirty = false;
    bool inPlaceAllowed = false; // the caller writes the result, keeping the old bytes first
    bool flushFailed = false;   // reported once: freeing the store does not try again behind the caller's back
    bool memoryOnly = false;    // no file behind it

    IniDocument &doc()
    {
        if (!document) {
            std::string bytes;
            errno = 0;
            const AtomicFile::ReadResult read = AtomicFile::readAll(path, bytes);
            unreadable = read == AtomicFile::ReadResult::Unreadable || read == AtomicFile::ReadResult::Failed;
            if (unreadable)
                readProblem = errno != 0 ? std::strerror(errno) : "not a regular file";
            document = std::make_unique<IniDocument>(std::move(bytes));
        }
        return *document;
    }

    [[noreturn]] void failWrite() const { throw AppError("Unable to write to " + path); }

    // The first write finds out whether the file can be written at all, so a
    // read-only file stops a save before anything is changed.
    void checkWritable()
    {
        if (writeChecked)
            return;
        doc();
        if (unreadable || !AtomicFile::canReplace(path, inPlaceAllowed))
            failWrite();
        writeChecked = true;
    }
};

IniFile::IniFile(std::string path) : d(std::make_unique<Impl>())
{
    d->path = std::move(path);
}

IniFile::IniFile(std::string path, std::string bytes)
    : IniFile(std::move(path), std::make_shared<const std::string>(std::move(bytes)))
{
}

IniFile::IniFile(std::string path, std::shared_ptr<const std::string> bytes) : d(std::make_unique<Impl>())
{
    d->path = std::move(path);
    d->document = std::make_unique<IniDocument>(std::move(bytes));
    d->inPlaceAllowed = true;
}

IniFile::IniFile(InMemory, std::string bytes) : d(std::make_unique<Impl>())
{
    d->document = std::make_unique<IniDocument>(std::make_shared<const std::string>(std::move(bytes)));
    d->writeChecked = true;
    d->memoryOnly = true;
}

IniFile::~IniFile()
{
    try {
        if (!d->flushFailed)
            flush();
    } catch (...) {
        // A destructor cannot report; callers that need to know call flush().
    }
}

const std::string &IniFile::fileName() const
{
    return d->path;
}

std::string IniFile::readString(const std::string &section, const std::string &key, const std::string &def)
{
    return readEntry(section, key).value_or(def);
}

std::optional<std::string> IniFile::readEntry(const std::string &section, const std::string &key)
{
    std::string value;
    if (!d->doc().read(section, key, value))
        return std::nullopt;
    if (value.size() > kMaxValueLength)
        value.resize(kMaxValueLength);
    return value;
}

int32_t IniFile::readInteger(const std::string &section, const std::string &key, int32_t def)
{
    int32_t value = 0;
    return tryParseInteger(readString(section, key, ""), value) ? value : def;
}

bool IniFile::readBool(const std::string &section, const std::string &key, bool def)
{
    return readInteger(section, key, def ? 1 : 0) != 0;
}

bool IniFile::valueExists(const std::string &section, const std::string &key)
{
    std::string value;
    return d->doc().read(section, key, value);
}

void IniFile::writeString(const std::string &section, const std::string &key, const std::string &value)
{
    d->checkWritable();
    if (d->doc().write(section, key, value))
        d->dirty = true;
}

void IniFile::writeInteger(const std::string &section, const std::string &key, int32_t value)
{
    writeString(section, key, std::to_string(value));
}

void IniFile::writeBool(const std::string &section, const std::string &key, bool value)
{
    writeString(section, key, value ? "1" : "0");
}

void IniFile::deleteKey(const std::string &section, const std::string &key)
{
    if (d->doc().remove(section, key))
        d->dirty = true;
}

void IniFile::checkReadable()
{
    d->doc();
    if (d->unreadable)
        throw AppError("Unable to read " + d->path + ": " + d->readProblem);
}

void IniFile::flush()
{
    if (d->memoryOnly) {
        d->dirty = false;
        return;
    }
    if (!d->dirty) {
        // A save that changed nothing still clears what killed saves left.
        if (d->writeChecked)
            AtomicFile::removeLeftovers(d->path);
        return;
    }
    d->flushFailed = d->unreadable || !AtomicFile::canReplace(d->path)
        || !AtomicFile::replace(d->path, d->document->bytes());
    if (d->flushFailed)
        d->failWrite();
    d->dirty = false;
}

void IniFile::takeContent(std::shared_ptr<const std::string> &before, std::shared_ptr<const std::string> &after)
{
    IniDocument &document = d->doc();
    after = d->dirty ? std::make_shared<const std::string>(document.bytes()) : nullptr;
    before = document.takeOriginal();
    if (!d->dirty)
        after = before;
    d->document.reset();
    d->dirty = false;
    d->flushFailed = true;  // nothing left to write
}
