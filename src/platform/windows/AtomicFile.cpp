#include "platform/AtomicFile.h"

#include "WideText.h"

#include <windows.h>
#include <aclapi.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <io.h>

namespace AtomicFile {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::string folderOf(const std::string &path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

std::string nameOf(const std::string &path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int64_t nanoseconds(const LARGE_INTEGER &fileTime)
{
    return fileTime.QuadPart * 100;  // 100 ns steps; the epoch does not matter for comparisons
}

FileStamp stampOfHandle(HANDLE h)
{
    FileStamp s;
    BY_HANDLE_FILE_INFORMATION info;
    FILE_BASIC_INFO basic;
    if (!GetFileInformationByHandle(h, &info)
        || !GetFileInformationByHandleEx(h, FileBasicInfo, &basic, sizeof basic))
        return s;
    s.exists = true;
    s.device = info.dwVolumeSerialNumber;
    s.inode = (uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    s.size = (uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    s.modifiedNs = nanoseconds(basic.LastWriteTime);
    s.changedNs = nanoseconds(basic.ChangeTime);
    return s;
}

// The file opened for reading while nobody writes it: other readers are let
// in, writers are refused until it is closed. Another program that has it
// open for writing now (the game halfway through its save) makes this fail
// with a sharing violation.
HANDLE openAgainstWriters(const std::wstring &path, DWORD access)
{
    return CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool isDiskFile(HANDLE h)
{
    BY_HANDLE_FILE_INFORMATION info;
    return GetFileType(h) == FILE_TYPE_DISK && GetFileInformationByHandle(h, &info)
        && !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool writeAll(HANDLE h, const std::string &bytes)
{
    LARGE_INTEGER start{};
    if (!SetFilePointerEx(h, start, nullptr, FILE_BEGIN))
        return false;
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD n = 0;
        const DWORD chunk = DWORD(std::min<size_t>(bytes.size() - done, 1u << 30));
        if (!WriteFile(h, bytes.data() + done, chunk, &n, nullptr) || n == 0)
            return false;
        done += n;
    }
    return SetEndOfFile(h) != 0;
}

// False when the file cannot be read to its end, or (tooLarge) holds more
// than maxSize bytes by then.
bool readAllFrom(HANDLE h, std::string &bytes, uint64_t maxSize, bool *tooLarge = nullptr)
{
    LARGE_INTEGER size{}, start{};
    if (!GetFileSizeEx(h, &size) || !SetFilePointerEx(h, start, nullptr, FILE_BEGIN))
        return false;
    bytes.assign(size_t(size.QuadPart) + 1, '\0');
    size_t done = 0;
    for (;;) {
        if (done == bytes.size())
            bytes.resize(done + 65536);  // a file that grows while it is read
        DWORD n = 0;
        const DWORD chunk = DWORD(std::min<size_t>(bytes.size() - done, 1u << 30));
        if (!ReadFile(h, &bytes[done], chunk, &n, nullptr))
            return false;
        if (n == 0)
            break;
        done += n;
        if (uint64_t(done) > maxSize) {
            if (tooLarge)
                *tooLarge = true;
            return false;
        }
    }
    bytes.resize(done);
    return true;
}

// The new file's security: the access list and owner it got from the folder
// are usually the old file's too. copy=false only tells whether they are;
// copy=true gives it the old file's. The hidden, system and archive
// attributes are copied in either case.
bool sameSecurity(const std::wstring &from, HANDLE to, bool copy)
{
    PACL dacl = nullptr;
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(from.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION | OWNER_SECURITY_INFORMATION,
                              &owner, nullptr, &dacl, nullptr, &descriptor) != ERROR_SUCCESS)
        return false;
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    GetSecurityDescriptorControl(descriptor, &control, &revision);
    PACL newDacl = nullptr;
    PSID newOwner = nullptr;
    PSECURITY_DESCRIPTOR newDescriptor = nullptr;
    bool same = !(control & SE_DACL_PROTECTED) && dacl && owner
        && GetSecurityInfo(to, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION | OWNER_SECURITY_INFORMATION, &newOwner,
                           nullptr, &newDacl, nullptr, &newDescriptor) == ERROR_SUCCESS
        && newDacl && newOwner && EqualSid(newOwner, owner) && newDacl->AclSize == dacl->AclSize
        && std::memcmp(newDacl, dacl, dacl->AclSize) == 0;
    LocalFree(newDescriptor);
    if (!same && copy) {
        const SECURITY_INFORMATION which = DACL_SECURITY_INFORMATION | OWNER_SECURITY_INFORMATION
            | ((control & SE_DACL_PROTECTED) ? PROTECTED_DACL_SECURITY_INFORMATION
                                             : UNPROTECTED_DACL_SECURITY_INFORMATION);
        same = SetSecurityInfo(to, SE_FILE_OBJECT, which, owner, nullptr, dacl, nullptr) == ERROR_SUCCESS;
    }
    LocalFree(descriptor);
    const DWORD attributes = GetFileAttributesW(from.c_str());
    if (same && attributes != INVALID_FILE_ATTRIBUTES) {
        FILE_BASIC_INFO basic{};
        basic.FileAttributes = (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE
                                              | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED))
            | FILE_ATTRIBUTE_NORMAL;
        SetFileInformationByHandle(to, FileBasicInfo, &basic, sizeof basic);
    }
    return same;
}

std::wstring temporaryPrefix(const std::string &targetName)
{
    return WideText::fromUtf8(targetName.substr(0, 200) + ".tmp-");
}

// A save holds its temporary file open without sharing it until the
// replacement: a temporary that can be deleted belongs to no running save
// (a killed save's handles are closed by the system).
void removeStaleTemporaries(const std::string &folder, const std::string &targetName)
{
    const std::wstring prefix = temporaryPrefix(targetName);
    WIN32_FIND_DATAW found;
    const HANDLE h = FindFirstFileExW((WideText::path(folder) + L"\\" + prefix + L"*").c_str(), FindExInfoBasic,
                                      &found, FindExSearchNameMatch, nullptr, 0);
    if (h == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::wstring name = found.cFileName;
        // Only names of the form we make: <prefix><process id>-<count>.
        const std::wstring rest = name.substr(std::min(prefix.size(), name.size()));
        const size_t dash = rest.find(L'-');
        if (name.compare(0, prefix.size(), prefix) != 0 || dash == 0 || dash == std::wstring::npos
            || rest.find_first_not_of(L"0123456789-") != std::wstring::npos
            || (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            continue;
        DeleteFileW((WideText::path(folder) + L"\\" + name).c_str());
    } while (FindNextFileW(h, &found));
    FindClose(h);
}

// Writes bytes over the file itself: it keeps its identity (security,
// links, everything). The caller keeps the old bytes, which are put back
// when the write fails midway. Opened without sharing the right to write,
// so no other program writes it meanwhile.
ReplaceResult rewriteInPlace(const std::wstring &target, const std::string &bytes, const ReplaceOptions &options)
{
    const std::string &old = *options.keptOldBytes;
    const HANDLE h = openAgainstWriters(target, GENERIC_READ | GENERIC_WRITE);
    if (h == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_SHARING_VIOLATION ? ReplaceResult::InUse : ReplaceResult::Failed;
    const auto stopped = [&](ReplaceResult result) {
        if (options.inPlaceOver)
            options.inPlaceOver();
        CloseHandle(h);
        return result;
    };
    if (options.unchanged && !options.unchanged()) {
        CloseHandle(h);
        return ReplaceResult::Changed;
    }
    if (options.flushKeptCopy && !options.flushKeptCopy()) {
        CloseHandle(h);
        return ReplaceResult::Failed;
    }
    if (options.unchanged && !options.unchanged())
        return stopped(ReplaceResult::Changed);
    if (writeAll(h, bytes) && FlushFileBuffers(h)) {
        std::string back;
        const bool asWritten = readAllFrom(h, back, UINT64_MAX) && back == bytes;
        CloseHandle(h);
        if (!asWritten)
            return ReplaceResult::NotAsWritten;
        if (options.inPlaceOver)
            options.inPlaceOver();
        return ReplaceResult::Replaced;
    }
    if (writeAll(h, old) && FlushFileBuffers(h))
        return stopped(ReplaceResult::Failed);
    CloseHandle(h);
    return ReplaceResult::Failed;
}

} // namespace

void ignoreFileSizeSignal()
{
    // Windows has no file-size signal: a write over a limit just fails.
}

bool FileStamp::operator==(const FileStamp &o) const
{
    return exists == o.exists && device == o.device && inode == o.inode && size == o.size
        && modifiedNs == o.modifiedNs && changedNs == o.changedNs;
}

FileStamp stampOf(const std::string &path)
{
    const HANDLE h = CreateFileW(WideText::path(path).c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return {};
    const FileStamp s = stampOfHandle(h);
    CloseHandle(h);
    return s;
}

int64_t modifiedAgoMs(const FileStamp &stamp)
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    LARGE_INTEGER ticks;
    ticks.LowPart = now.dwLowDateTime;
    ticks.HighPart = LONG(now.dwHighDateTime);
    return (nanoseconds(ticks) - stamp.modifiedNs) / 1000000;
}

void waitUntilQuiet(const std::string &path, int quietMs, int maxMs)
{
    for (int waited = 0; waited < maxMs; waited += 20) {
        WIN32_FILE_ATTRIBUTE_DATA data;
        if (!GetFileAttributesExW(WideText::path(path).c_str(), GetFileExInfoStandard, &data))
            return;
        FILETIME now;
        GetSystemTimeAsFileTime(&now);
        const auto ticks = [](const FILETIME &t) { return (int64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
        const int64_t ageNs = (ticks(now) - ticks(data.ftLastWriteTime)) * 100;
        if (ageNs >= int64_t(quietMs) * 1000000 || ageNs < -1000000000)  // a clock set back: nothing to wait for
            return;
        Sleep(20);
    }
}

ReadResult readAll(const std::string &path, std::string &bytes, FileStamp *stamp, uint64_t maxSize)
{
    bytes.clear();
    if (stamp)
        *stamp = {};
    const std::wstring name = WideText::path(path);
    // Not while another program writes it (the game saves section by
    // section): up to five seconds' wait, then read as it is.
    HANDLE h = INVALID_HANDLE_VALUE;
    DWORD error = 0;
    for (int waited = 0; waited < 5000; waited += 50) {
        h = openAgainstWriters(name, GENERIC_READ);
        error = h == INVALID_HANDLE_VALUE ? GetLastError() : 0;
        if (error != ERROR_SHARING_VIOLATION)
            break;
        Sleep(50);
    }
    if (error == ERROR_SHARING_VIOLATION) {
        h = CreateFileW(name.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        error = h == INVALID_HANDLE_VALUE ? GetLastError() : 0;
    }
    if (h == INVALID_HANDLE_VALUE) {
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? ReadResult::Missing
                                                                              : ReadResult::Unreadable;
    }
    if (!isDiskFile(h)) {
        CloseHandle(h);
        return ReadResult::Unreadable;
    }
    const FileStamp s = stampOfHandle(h);
    if (s.size > maxSize) {
        CloseHandle(h);
        return ReadResult::TooLarge;
    }
    if (stamp)
        *stamp = s;
    bool tooLarge = false;
    const bool read = readAllFrom(h, bytes, maxSize, &tooLarge);
    CloseHandle(h);
    if (!read) {
        bytes.clear();
        return tooLarge ? ReadResult::TooLarge : ReadResult::Failed;
    }
    return ReadResult::Read;
}

bool canReplace(const std::string &path, bool inPlace)
{
    const std::wstring name = WideText::path(path);
    const DWORD a = GetFileAttributesW(name.c_str());
    if (a != INVALID_FILE_ATTRIBUTES) {
        // The read-only attribute is the player's "do not change".
        if (a & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_READONLY))
            return false;
        const HANDLE h = CreateFileW(name.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
        // Another program holding it now says nothing of the right to
        // write it: replace() looks at that when the time comes.
        if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_SHARING_VIOLATION)
            return false;
        if (h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
        if (inPlace)
            return true;
    } else if (GetLastError() != ERROR_FILE_NOT_FOUND) {
        return false;
    }
    // The folder takes new files: one is made and removed again.
    const std::string probe = folderOf(path) + "/.halvane-probe-" + std::to_string(GetCurrentProcessId());
    const HANDLE h = CreateFileW(WideText::path(probe).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(h);
    return true;
}

ReplaceResult replace(const std::string &path, const std::string &bytes, const ReplaceOptions &options)
{
    const std::wstring target = WideText::path(path);
    const DWORD attributes = GetFileAttributesW(target.c_str());
    const bool existed = attributes != INVALID_FILE_ATTRIBUTES;
    if (existed && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return ReplaceResult::Failed;
    const bool mayRewrite = existed && options.keptOldBytes;
    // Where only a write in place would do: without the old bytes kept, nothing.
    const ReplaceResult notInPlace = existed ? ReplaceResult::NeedsKeptCopy : ReplaceResult::Failed;
    const std::string folder = folderOf(path);
    removeStaleTemporaries(folder, nameOf(path));

    static std::atomic<unsigned> counter{0};
    const std::wstring temporary = WideText::path(folder) + L"\\" + temporaryPrefix(nameOf(path))
        + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter);
    // Not shared: no other save's clean-up can delete it while it is written.
    // WRITE_DAC and WRITE_OWNER: the old file's security is copied onto it.
    HANDLE h = CreateFileW(temporary.c_str(), GENERIC_WRITE | WRITE_DAC | WRITE_OWNER, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return mayRewrite ? rewriteInPlace(target, bytes, options) : notInPlace;
    const auto discard = [&](ReplaceResult result) {
        DeleteFileW(temporary.c_str());
        return result;
    };
    // A file with an access list or owner of its own is written in place,
    // where its old bytes are kept, so it keeps them exactly (under Wine an
    // access list set anew would also change the file's mode); otherwise the
    // new file is given them, or nothing is written.
    if (existed && !sameSecurity(target, h, !mayRewrite)) {
        CloseHandle(h);
        discard(ReplaceResult::Failed);
        return mayRewrite ? rewriteInPlace(target, bytes, options) : notInPlace;
    }
    const bool written = writeAll(h, bytes) && FlushFileBuffers(h);
    CloseHandle(h);
    if (!written)
        return discard(ReplaceResult::Failed);
    if (options.unchanged && !options.unchanged())
        return discard(ReplaceResult::Changed);
    if (existed) {
        // Another program writing the file right now: its save would be lost.
        const HANDLE probe = openAgainstWriters(target, GENERIC_READ);
        if (probe == INVALID_HANDLE_VALUE && GetLastError() == ERROR_SHARING_VIOLATION)
            return discard(ReplaceResult::InUse);
        if (probe != INVALID_HANDLE_VALUE)
            CloseHandle(probe);
    }
    // One step, returning once the new name is on disk. (ReplaceFileW would
    // copy the security itself, but where the old file cannot be removed it
    // may leave a backup of it beside conf.ini under a name of its own.)
    if (MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return ReplaceResult::Replaced;
    // Held open by a program that does not let it be replaced (most programs
    // open files that way on Windows): written in place, its old bytes kept
    // by the caller.
    const DWORD error = GetLastError();
    discard(ReplaceResult::Failed);
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED)
        return mayRewrite ? rewriteInPlace(target, bytes, options) : notInPlace;
    return ReplaceResult::Failed;
}

bool replace(const std::string &path, const std::string &bytes)
{
    return replace(path, bytes, ReplaceOptions()) == ReplaceResult::Replaced;
}

void removeLeftovers(const std::string &path)
{
    removeStaleTemporaries(folderOf(path), nameOf(path));
}

bool writeAllAt(int fd, const std::string &bytes, long long offset)
{
    if (_lseeki64(fd, offset, SEEK_SET) != offset)
        return false;
    size_t done = 0;
    while (done < bytes.size()) {
        const int n = _write(fd, bytes.data() + done, unsigned(std::min<size_t>(bytes.size() - done, 1u << 30)));
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

} // namespace AtomicFile
