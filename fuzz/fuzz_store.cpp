// Any file bytes, then a script of reads, writes and deletions. After the
// flush, every line no edit was aimed at is where it was, byte for byte, and
// every written key reads back its value through a fresh store.
//
// Input: the file's bytes, then optionally "\n--ops--\n" and the script (one
// op per group of bytes: kind, section, key, value length, value). Without
// the marker a fixed script runs, so a plain conf.ini is a seed too.
#include "core/AppError.h"
#include "core/IniFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const char *const kSections[] = {"il2", "window", "Window", "rts_joystick", "Sound", "sound", " game ", "HotKey move", "new"};
const char *const kKeys[] = {"width", "Width", "FullScreen", "fullscreen", "Shift MouseLeft", "NumPad-",
                             "JoystickDevice0 AXE_U", "k", "K", " spaced ", "title", "SoundUse"};
constexpr size_t kSectionCount = sizeof kSections / sizeof *kSections;
constexpr size_t kKeyCount = sizeof kKeys / sizeof *kKeys;
const std::string kMarker = "\n--ops--\n";
const unsigned char kDefaultScript[] = {1, 1, 0, 3, '6', '4', '0', 1, 2, 2, 1, '0', 2, 1, 5, 1, 7, 9, 2, 'v', 'v',
                                        0, 8, 9, 1, 4, 1, 4, 1, 'x', 1, 3, 6, 4, '-', 'p', 'o', 'w'};

std::string lower(std::string text)
{
    for (char &c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

std::string trimmed(const std::string &text)
{
    size_t begin = 0, end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= 32)
        ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 32)
        --end;
    return text.substr(begin, end - begin);
}

// Lines with their endings, as the game reads them: an LF ends a line, and so
// does a CR that no LF follows.
std::vector<std::string> linesOf(const std::string &bytes)
{
    std::vector<std::string> lines;
    for (size_t pos = 0; pos < bytes.size();) {
        size_t end = bytes.find_first_of("\r\n", pos);
        while (end != std::string::npos && bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n')
            end = end + 1;
        end = end == std::string::npos ? bytes.size() : end + 1;
        lines.push_back(bytes.substr(pos, end - pos));
        pos = end;
    }
    return lines;
}

// Whether a line could be the entry of one of the keys the script touched.
bool aimedAt(const std::string &line, const std::map<std::string, int> &keys)
{
    const std::string text = trimmed(line);
    const size_t equals = text.find('=');
    if (text.empty() || text[0] == ';' || text[0] == '[' || equals == std::string::npos)
        return false;
    return keys.count(lower(trimmed(text.substr(0, equals)))) != 0;
}

std::string readFile(const std::string &path)
{
    std::string bytes;
    if (FILE *f = std::fopen(path.c_str(), "rb")) {
        char chunk[65536];
        size_t n;
        while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
            bytes.append(chunk, n);
        std::fclose(f);
    }
    return bytes;
}

void writeFile(const std::string &path, const std::string &bytes)
{
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0)
        std::abort();
}

const std::string &workFile()
{
    // tmpfs where there is one: the store flushes every save to disk.
    static const std::string path = [] {
        struct stat st;
        const std::string base = stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) ? "/dev/shm" : "/tmp";
        const std::string dir = base + "/halvane-fuzz-store-" + std::to_string(getpid());
        mkdir(dir.c_str(), 0700);
        return dir + "/conf.ini";
    }();
    return path;
}

struct Op {
    int kind;  // 0 read, 1 write, 2 delete
    std::string section, key, value;
};

std::vector<Op> parseScript(const unsigned char *p, const unsigned char *end)
{
    std::vector<Op> ops;
    while (end - p >= 4 && ops.size() < 64) {
        Op op;
        op.kind = p[0] % 3;
        op.section = kSections[p[1] % kSectionCount];
        op.key = kKeys[p[2] % kKeyCount];
        const size_t length = std::min<size_t>(p[3] % 24, size_t(end - p - 4));
        op.value.assign(reinterpret_cast<const char *>(p + 4), length);
        p += 4 + length;
        ops.push_back(op);
    }
    return ops;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string input(reinterpret_cast<const char *>(data), size);
    const size_t marker = input.find(kMarker);
    const std::string original = input.substr(0, marker);
    const std::vector<Op> ops = marker == std::string::npos
        ? parseScript(kDefaultScript, kDefaultScript + sizeof kDefaultScript)
        : parseScript(data + marker + kMarker.size(), data + size);

    const std::string &path = workFile();
    writeFile(path, original);

    std::map<std::pair<std::string, std::string>, std::string> expected;  // last write per entry
    std::map<std::string, int> touchedKeys;
    std::vector<std::string> sectionLines;
    {
        IniFile ini(path);
        for (const Op &op : ops) {
            const auto entry = std::make_pair(lower(trimmed(op.section)), lower(trimmed(op.key)));
            if (op.kind == 0) {
                ini.readString(op.section, op.key, "");
                ini.readInteger(op.section, op.key, 0);
                ini.valueExists(op.section, op.key);
                continue;
            }
            touchedKeys[entry.second] = 1;
            if (op.kind == 1) {
                ini.writeString(op.section, op.key, op.value);
                const std::string stored = trimmed(op.value.substr(0, op.value.find_first_of("\r\n")));
                if (ini.readString(op.section, op.key, "<none>") != stored)
                    std::abort();
                expected[entry] = stored;
                sectionLines.push_back("[" + op.section + "]");
            } else {
                ini.deleteKey(op.section, op.key);
                expected.erase(entry);
            }
        }
        ini.flush();
    }

    IniFile reread(path);
    for (const auto &e : expected)
        if (reread.readString(e.first.first, e.first.second, "<none>") != e.second)
            std::abort();

    // Lines no edit was aimed at: the same, in the same order; after them only
    // the headers of added sections (their entries are aimed-at lines).
    const std::string saved = readFile(path);
    std::vector<std::string> before, after;
    for (const std::string &line : linesOf(original))
        if (!aimedAt(line, touchedKeys))
            before.push_back(line);
    for (const std::string &line : linesOf(saved))
        if (!aimedAt(line, touchedKeys))
            after.push_back(line);
    if (after.size() < before.size())
        std::abort();
    const bool lastLineOpen = !original.empty() && original.back() != '\n' && original.back() != '\r';
    for (size_t i = 0; i < before.size(); ++i) {
        const bool mayGainEnding = lastLineOpen && i + 1 == before.size() && before[i] == linesOf(original).back();
        if (after[i] != before[i]
            && !(mayGainEnding
                 && (after[i] == before[i] + "\n" || after[i] == before[i] + "\r\n" || after[i] == before[i] + "\r"))
            // a lone CR becomes CRLF where an edit put an empty LF line right after it
            && !(!before[i].empty() && before[i].back() == '\r' && after[i] == before[i] + "\n"))
            std::abort();
    }
    for (size_t i = before.size(); i < after.size(); ++i) {
        std::string header = after[i];
        while (!header.empty() && (header.back() == '\n' || header.back() == '\r'))
            header.pop_back();
        bool known = false;
        for (const std::string &s : sectionLines)
            known = known || s == header;
        if (!known)
            std::abort();
    }
    return 0;
}
