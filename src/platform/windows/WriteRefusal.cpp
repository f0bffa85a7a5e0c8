#include "platform/WriteRefusal.h"

#include "WideText.h"

#include <windows.h>

WriteRefusal WriteRefusal::of(const std::string &path, int)
{
    // The writes go through the system's own calls: no C library error code
    // tells their reason; the file's read-only attribute does.
    WriteRefusal refusal;
    const DWORD attributes = GetFileAttributesW(WideText::path(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        refusal.reason = Reason::NoPermission;
    return refusal;
}
