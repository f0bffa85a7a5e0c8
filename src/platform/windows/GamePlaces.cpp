/*
 * Lists places to search for installed games on Windows: one client's install folder, read from
 * the current user's registry, and the fixed drive letters.
 */
#include "platform/GamePlaces.h"

#include "WideText.h"

#include <windows.h>

namespace GamePlaces {

std::vector<std::string> steamRoots()
{
    wchar_t path[MAX_PATH * 2] = {};
    DWORD size = sizeof path;
    // A missing or empty value gives an empty list.
    if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Valve\\Steam", L"SteamPath", RRF_RT_REG_SZ, nullptr, path,
                     &size) != ERROR_SUCCESS || !path[0])
        return {};
    return {WideText::portablePath(path)};
}

std::vector<std::string> installDrives()
{
    std::vector<std::string> drives;
    const DWORD mask = GetLogicalDrives();
    for (int i = 0; i < 26; ++i) {
        if (!(mask & (1u << i)))
            continue;
        // Bit i of the mask is drive letter A+i; for example, bit 2 gives C:.
        const wchar_t root[] = {wchar_t(L'A' + i), L':', L'\\', 0};
        // Fixed disks only: a network drive or a disc could keep the search waiting.
        if (GetDriveTypeW(root) == DRIVE_FIXED)
            drives.push_back(std::string(1, char('A' + i)) + ":");
    }
    return drives;
}

} // namespace GamePlaces
