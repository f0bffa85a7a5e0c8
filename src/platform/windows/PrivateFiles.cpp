#include "platform/PrivateFiles.h"

#include "WideText.h"

#include <algorithm>
#include <windows.h>
#include <shlobj.h>

namespace PrivateFiles {

// %LOCALAPPDATA%: the user's own folder, which Windows keeps from other
// users; the history goes under it.
std::string userStateFolder()
{
    PWSTR folder = nullptr;
    std::string path;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_DEFAULT, nullptr, &folder)) && folder)
        path = WideText::portablePath(folder);
    CoTaskMemFree(folder);
    return path;
}

bool makeFolder(const std::string &folder, Owner &owner)
{
    owner = Owner();
    // C:/a/b: the drive is there; every folder below is made when missing.
    const size_t start = folder.size() > 2 && folder[1] == ':' ? 3 : 0;
    if (start == 0)
        return false;
    for (size_t slash = folder.find('/', start);; slash = folder.find('/', slash + 1)) {
        const std::wstring part = WideText::path(folder.substr(0, slash));
        if (!CreateDirectoryW(part.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
            return false;
        if (slash == std::string::npos)
            break;
    }
    // Real folders: no junction or link another program planted.
    const DWORD a = GetFileAttributesW(WideText::path(folder).c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) && !(a & FILE_ATTRIBUTE_REPARSE_POINT);
}

bool writeFile(const std::string &path, const std::string &bytes, const Owner &, bool exclusive, bool flush)
{
    const std::wstring name = WideText::path(path);
    const HANDLE h = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, exclusive ? CREATE_NEW : CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    size_t done = 0;
    bool written = true;
    while (written && done < bytes.size()) {
        DWORD n = 0;
        const DWORD chunk = DWORD(std::min<size_t>(bytes.size() - done, 1u << 30));
        written = WriteFile(h, bytes.data() + done, chunk, &n, nullptr) && n > 0;
        done += n;
    }
    written = written && (!flush || FlushFileBuffers(h));
    if (!CloseHandle(h) || !written) {
        DeleteFileW(name.c_str());
        return false;
    }
    return true;
}

bool flushFile(const std::string &path)
{
    // FlushFileBuffers needs a handle that may write.
    const HANDLE h = path.empty() ? INVALID_HANDLE_VALUE
                                  : CreateFileW(WideText::path(path).c_str(), GENERIC_WRITE,
                                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    const bool flushed = FlushFileBuffers(h);
    CloseHandle(h);
    return flushed;
}

bool flushFolder(const std::string &folder)
{
    // A folder cannot be flushed on its own on Windows; the renames that
    // matter are made with MOVEFILE_WRITE_THROUGH, which returns once the
    // new name is on disk.
    const DWORD a = GetFileAttributesW(WideText::path(folder).c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool rename(const std::string &from, const std::string &to)
{
    return MoveFileExW(WideText::path(from).c_str(), WideText::path(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

bool remove(const std::string &path)
{
    return DeleteFileW(WideText::path(path).c_str());
}

long processId()
{
    return long(GetCurrentProcessId());
}

} // namespace PrivateFiles
