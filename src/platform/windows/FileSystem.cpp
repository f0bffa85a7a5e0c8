/*
 * Thin Windows wrappers for file queries. Paths come in as UTF-8 and are turned into wide paths
 * through WideText, and names go back to UTF-8 or the portable form. Attribute lookups answer the
 * type questions. Handles opened for attributes only, with every sharing mode allowed, give
 * canonical paths and folder identities without keeping other programs waiting. Reads and sizes
 * skip anything that is not a plain disk file.
 */
#include "platform/FileSystem.h"

#include "WideText.h"

#include <windows.h>

namespace FileSystem {
namespace {

DWORD attributesOf(const std::string &path)
{
    // An empty path counts as missing without asking the system.
    return path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(WideText::path(path).c_str());
}

// Opened for its attributes only: no other program's open or delete is kept
// waiting by it.
HANDLE openForInfo(const std::string &path)
{
    // FILE_FLAG_BACKUP_SEMANTICS lets this open folders as well as files.
    return CreateFileW(WideText::path(path).c_str(), FILE_READ_ATTRIBUTES,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

} // namespace

bool exists(const std::string &path)
{
    return attributesOf(path) != INVALID_FILE_ATTRIBUTES;
}

bool isFolder(const std::string &path)
{
    const DWORD a = attributesOf(path);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool isRegularFile(const std::string &path)
{
    const DWORD a = attributesOf(path);
    // Anything neither folder nor device counts as a regular file here, reparse points included.
    return a != INVALID_FILE_ATTRIBUTES && !(a & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
}

std::string canonical(const std::string &path)
{
    const HANDLE h = openForInfo(path);
    if (h == INVALID_HANDLE_VALUE)
        return std::string();
    std::wstring name(MAX_PATH, L'\0');
    DWORD n = GetFinalPathNameByHandleW(h, name.data(), DWORD(name.size()), FILE_NAME_NORMALIZED);
    // When the name does not fit, the call returns the size it needs, terminator included, so the
    // buffer is grown to that and asked again.
    if (n >= name.size()) {
        name.resize(n + 1);
        n = GetFinalPathNameByHandleW(h, name.data(), DWORD(name.size()), FILE_NAME_NORMALIZED);
    }
    CloseHandle(h);
    // Zero is failure. A second result that still does not fit, because the name grew between the
    // calls, gives an empty string.
    if (n == 0 || n >= name.size())
        return std::string();
    name.resize(n);
    return WideText::portablePath(name);
}

bool listFolder(const std::string &folder, const std::function<bool(const std::string &, bool)> &entry)
{
    WIN32_FIND_DATAW found;
    const HANDLE h = FindFirstFileExW(WideText::path(folder + "/*").c_str(), FindExInfoBasic, &found,
                                      FindExSearchNameMatch, nullptr, 0);
    if (h == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_NOT_FOUND;  // an empty drive's root
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..")
            continue;
        // A junction or a symbolic link to a folder is no real folder.
        const bool realFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            && !(found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
        // The callback returns false to stop early, and the listing still counts as done.
        if (!entry(WideText::toUtf8(name), realFolder))
            break;
    } while (FindNextFileW(h, &found));
    FindClose(h);
    return true;
}

bool folderIdentity(const std::string &path, uint64_t &device, uint64_t &node)
{
    // Checked first, so a file's identity is never given out as a folder's.
    if (!isFolder(path))
        return false;
    const HANDLE h = openForInfo(path);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION info;
    const bool ok = GetFileInformationByHandle(h, &info);
    CloseHandle(h);
    if (!ok)
        return false;
    // Volume serial and 64-bit file index together; for example index high 1 and low 2 give node
    // 0x100000002.
    device = info.dwVolumeSerialNumber;
    node = (uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    return true;
}

std::string readStart(const std::string &path, std::size_t maxSize)
{
    std::string text;
    const HANDLE h = CreateFileW(WideText::path(path).c_str(), GENERIC_READ,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return text;
    // A named pipe or a device in the file's place is never read: it could wait.
    if (GetFileType(h) == FILE_TYPE_DISK && isRegularFile(path)) {
        char buffer[4096];
        DWORD n = 0;
        // The size is checked only before each 4 KiB read, so the text can pass maxSize by up to
        // 4095 bytes. For example, maxSize 5000 ends at 8192 bytes. A read error or the file's end
        // stops it with what was read.
        while (text.size() < maxSize && ReadFile(h, buffer, sizeof buffer, &n, nullptr) && n > 0)
            text.append(buffer, n);
    }
    CloseHandle(h);
    return text;
}

std::string executablePath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (n == 0)
            return std::string();
        // Only a result shorter than the buffer is known to be whole; one that fills it was cut.
        if (n < path.size()) {
            path.resize(n);
            return WideText::portablePath(path);
        }
        path.resize(path.size() * 2);  // cut short: a longer path than MAX_PATH
    }
}

bool regularFileSize(const std::string &path, uint64_t &size)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    // Folders, devices and reparse points give false and leave size untouched.
    if (path.empty() || !GetFileAttributesExW(WideText::path(path).c_str(), GetFileExInfoStandard, &data)
        || (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_REPARSE_POINT)))
        return false;
    size = (uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return true;
}

} // namespace FileSystem
