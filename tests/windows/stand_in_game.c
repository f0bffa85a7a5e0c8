/* Stands in for the game in the Wine test of "Записать и запустить игру":
   started by halvane.exe, it writes the folder it was started in (its
   current folder) to stand-in-game.txt there, in UTF-8, and ends. */
#include <stdio.h>
#include <windows.h>

int wmain(void)
{
    wchar_t folder[32768];
    const DWORD n = GetCurrentDirectoryW(32768, folder);
    if (n == 0 || n >= 32768)
        return 1;
    char text[4 * 32768];
    const int size = WideCharToMultiByte(CP_UTF8, 0, folder, (int)n, text, sizeof text, NULL, NULL);
    FILE *out = _wfopen(L"stand-in-game.txt", L"wb");
    if (!out || size <= 0)
        return 1;
    fwrite(text, 1, (size_t)size, out);
    return fclose(out) == 0 ? 0 : 1;
}
