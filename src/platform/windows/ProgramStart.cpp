/*
 * Starts another program detached from this one: a bare program name is first looked up along
 * PATH, the command line is built by quoting each argument the way the C runtime splits it back,
 * and a merged environment block is built only when the command sets names of its own. The child's
 * handles are closed at once, so nothing here waits on it; on failure the system's own message
 * text is left in error.
 */
#include "platform/ProgramStart.h"

#include "WideText.h"

#include <windows.h>

#include <cwchar>
#include <iterator>
#include <map>

namespace ProgramStart {

namespace {

// One argument as the C runtime's parser reads it back: quoted when it
// holds a space, a tab or a quote (or is empty); backslashes doubled only
// where a quote follows them.
void appendQuoted(std::wstring &line, const std::wstring &argument)
{
    // An argument with no blank and no quote goes in as it is; an empty one must be quoted, or it
    // would vanish from the line.
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        line += argument;
        return;
    }
    line += L'"';
    // Each pass takes a run of backslashes and the character after it; for a\"b the one backslash
    // before the quote becomes three, giving "a\\\"b".
    for (std::size_t i = 0;; ++i) {
        std::size_t backslashes = 0;
        while (i < argument.size() && argument[i] == L'\\') {
            ++i;
            ++backslashes;
        }
        if (i == argument.size()) {
            line.append(backslashes * 2, L'\\');
            break;
        }
        if (argument[i] == L'"') {
            line.append(backslashes * 2 + 1, L'\\');
            line += L'"';
        } else {
            // Backslashes not followed by a quote are taken literally by the parser, so they stay
            // single.
            line.append(backslashes, L'\\');
            line += argument[i];
        }
    }
    line += L'"';
}

// The system allocates the text, which is freed with LocalFree; a code with no text gives "error
// <code>".
std::string systemMessage(DWORD code)
{
    wchar_t *text = nullptr;
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                       | FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, code, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    std::wstring message = n && text ? std::wstring(text, n) : L"error " + std::to_wstring(code);
    if (text)
        LocalFree(text);
    // System messages end in a period and a line break; both are trimmed so the text can be
    // followed by other words.
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L'.'))
        message.pop_back();
    return WideText::toUtf8(message);
}

// This program's environment with the command's names set, as the block
// CreateProcessW takes (sorted by name, case ignored, as Windows keeps it).
std::wstring environmentBlock(const Command &command)
{
    // Ordered with _wcsicmp, names that differ only in case are one entry: an inherited Path and a
    // command's PATH end as one entry keyed Path, holding the command's value.
    std::map<std::wstring, std::wstring, bool (*)(const std::wstring &, const std::wstring &)> entries(
        [](const std::wstring &a, const std::wstring &b) { return _wcsicmp(a.c_str(), b.c_str()) < 0; });
    if (wchar_t *block = GetEnvironmentStringsW()) {
        for (const wchar_t *e = block; *e; e += std::wcslen(e) + 1) {
            const std::wstring entry = e;
            // The search starts at 1 so a leading '=' stays part of the name, making "=C:" the
            // name of such an entry.
            const std::size_t eq = entry.find(L'=', 1);  // "=C:=C:\..." entries start with '='
            if (eq != std::wstring::npos)
                entries[entry.substr(0, eq)] = entry.substr(eq + 1);
        }
        FreeEnvironmentStringsW(block);
    }
    for (const auto &extra : command.environment)
        entries[WideText::fromUtf8(extra.first)] = WideText::fromUtf8(extra.second);
    std::wstring result;
    for (const auto &entry : entries) {
        // Each entry ends in a null and the block in one more, the double null that ends the
        // block.
        result += entry.first + L'=' + entry.second;
        result += L'\0';
    }
    result += L'\0';
    return result;
}

} // namespace

// SearchPathW adds .exe when the name has none; an empty name returns an empty path.
std::string findOnPath(const std::string &name)
{
    if (name.empty())
        return std::string();
    wchar_t found[MAX_PATH * 4];
    const DWORD n = SearchPathW(nullptr, WideText::path(name).c_str(), L".exe", DWORD(std::size(found)), found,
                                nullptr);
    // 0 means not found; a result at or above the buffer's size is the size needed, so a longer
    // path also counts as not found.
    if (n == 0 || n >= std::size(found))
        return std::string();
    return WideText::portablePath(found);
}

bool startDetached(const Command &command, std::string &error)
{
    // The program by its full path: CreateProcessW would otherwise look in
    // the current folder and the system's folders before PATH.
    const bool named = command.program.find_first_of("/\\:") == std::string::npos;
    const std::string program = named ? findOnPath(command.program) : command.program;
    if (program.empty()) {
        error = "not found";
        return false;
    }
    const std::wstring application = WideText::path(program);
    std::wstring line;
    // The full path is both the program to start and the first word of its command line.
    appendQuoted(line, application);
    for (const std::string &argument : command.arguments) {
        line += L' ';
        appendQuoted(line, WideText::fromUtf8(argument));
    }
    const std::wstring folder = WideText::path(command.workingFolder);
    std::wstring environment;
    // With no names to set, the block stays empty and nullptr is passed, so the child inherits
    // this environment as it is.
    if (!command.environment.empty())
        environment = environmentBlock(command);

    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    // The command line is passed through line.data() because CreateProcessW may write into that
    // buffer; CREATE_UNICODE_ENVIRONMENT matches the UTF-16 block, and CREATE_NEW_PROCESS_GROUP
    // keeps a Ctrl+C sent to this program's group from reaching the child.
    if (!CreateProcessW(application.c_str(), line.data(), nullptr, nullptr, FALSE,
                        CREATE_NEW_PROCESS_GROUP | CREATE_UNICODE_ENVIRONMENT,
                        environment.empty() ? nullptr : environment.data(),
                        folder.empty() ? nullptr : folder.c_str(), &startup, &process)) {
        error = systemMessage(GetLastError());
        return false;
    }
    // Closing both handles only drops this program's hold on the child, which keeps running; its
    // exit code is never read.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

} // namespace ProgramStart
