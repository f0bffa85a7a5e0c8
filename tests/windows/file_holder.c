/* Holds a file open the way another Windows program would, for the Wine
   tests of a save: file_holder.exe read|write PATH opens PATH for reading
   (sharing reading and writing, not deletion: a rename over the file fails)
   or for writing (sharing only reading: the game halfway through its save),
   prints "held" and keeps it open until its standard input ends. */
#include <stdio.h>
#include <string.h>
#include <wchar.h>
#include <windows.h>

int wmain(int argc, wchar_t **argv)
{
    if (argc != 3 || (wcscmp(argv[1], L"read") != 0 && wcscmp(argv[1], L"write") != 0)) {
        fputs("usage: file_holder read|write PATH\n", stderr);
        return 64;
    }
    const int writing = wcscmp(argv[1], L"write") == 0;
    HANDLE h = CreateFileW(argv[2], writing ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ,
                           writing ? FILE_SHARE_READ : FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, NULL);
    if (h == INVALID_HANDLE_VALUE) {
        fprintf(stderr, "file_holder: cannot open the file (error %lu)\n", GetLastError());
        return 1;
    }
    puts("held");
    fflush(stdout);
    char buffer[64];
    while (fgets(buffer, sizeof buffer, stdin))
        ;
    CloseHandle(h);
    return 0;
}
