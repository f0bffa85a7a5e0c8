// The save pass's cost on the INI store: load, ~160 reads, ~160 writes, free.
// Compared with reading and writing the file's bytes once, and with the same
// work done through SimpleIni.
#include "platform/AtomicFile.h"
#include "core/IniFile.h"

#define SI_NO_CONVERSION  // the files are Windows-1251 bytes, kept as they are
#define SI_IMPLEMENTATION // Debian ships the header with its implementation switched off
#include <SimpleIni.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const char *const kSections[] = {"window", "Net", "Game", "rts", "Sound", "DGen", "rts_joystick", "Render_OpenGL"};
constexpr int kKeysPerSection = 20;  // 8 x 20 = the ~160 keys of a save pass

std::string keyName(int section, int key) { return "Key" + std::to_string(section) + "_" + std::to_string(key); }

// A conf.ini in the game's form: CRLF, comments, blank lines between
// sections, some blanks around "=", and filler sections up to `lines` lines.
std::string makeConf(int lines)
{
    std::ostringstream out;
    int written = 0;
    auto line = [&](const std::string &text) { out << text << "\r\n"; ++written; };
    line("[il2]");
    line("title=Il2-Sturmovik 1946");
    line("");
    for (int s = 0; s < 8; ++s) {
        line(std::string("[") + kSections[s] + "]");
        line("; settings of " + std::string(kSections[s]));
        for (int k = 0; k < kKeysPerSection; ++k)
            line(keyName(s, k) + (k % 4 == 0 ? " = " : "=") + std::to_string(k * 7));
        line("");
    }
    for (int block = 0; written < lines; ++block) {
        line("[HotKey block" + std::to_string(block) + "]");
        for (int k = 0; k < 30 && written < lines; ++k)
            line("Shift Key" + std::to_string(k) + "=action_" + std::to_string(block) + "_" + std::to_string(k));
    }
    return out.str();
}

std::string readBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Lines of `before` (with their endings) that `after` does not hold byte for byte.
size_t linesNotKept(const std::string &before, const std::string &after)
{
    auto split = [](const std::string &text) {
        std::multiset<std::string> lines;
        for (size_t pos = 0; pos < text.size();) {
            const size_t end = std::min(text.find('\n', pos), text.size() - 1) + 1;
            lines.insert(text.substr(pos, end - pos));
            pos = end;
        }
        return lines;
    };
    std::multiset<std::string> kept = split(after);
    size_t lost = 0;
    for (const std::string &line : split(before)) {
        const auto found = kept.find(line);
        if (found == kept.end())
            ++lost;
        else
            kept.erase(found);
    }
    return lost;
}

class ConfFile {
public:
    explicit ConfFile(int lines)
    {
        char pattern[] = "/tmp/halvane-bench-XXXXXX";
        dir_ = mkdtemp(pattern);
        path_ = dir_ + "/conf.ini";
        std::ofstream(path_, std::ios::binary) << makeConf(lines);
    }
    ~ConfFile()
    {
        std::remove(path_.c_str());
        rmdir(dir_.c_str());
    }
    const std::string &path() const { return path_; }

private:
    std::string dir_, path_;
};

// Each round writes other values than the round before, so every save really writes.
void BM_HalvaneSave(benchmark::State &state)
{
    ConfFile conf(int(state.range(0)));
    int round = 0;
    for (auto _ : state) {
        IniFile ini(conf.path());
        int64_t sum = 0;
        for (int s = 0; s < 8; ++s)
            for (int k = 0; k < kKeysPerSection; ++k)
                sum += ini.readInteger(kSections[s], keyName(s, k), 0);
        for (int s = 0; s < 8; ++s)
            for (int k = 0; k < kKeysPerSection; ++k)
                ini.writeInteger(kSections[s], keyName(s, k), k + round);
        ini.flush();
        benchmark::DoNotOptimize(sum);
        ++round;
    }
}

void BM_SimpleIniSave(benchmark::State &state)
{
    ConfFile conf(int(state.range(0)));
    int round = 0;
    for (auto _ : state) {
        CSimpleIniA ini;
        ini.LoadFile(conf.path().c_str());
        int64_t sum = 0;
        for (int s = 0; s < 8; ++s)
            for (int k = 0; k < kKeysPerSection; ++k)
                sum += ini.GetLongValue(kSections[s], keyName(s, k).c_str(), 0);
        for (int s = 0; s < 8; ++s)
            for (int k = 0; k < kKeysPerSection; ++k)
                ini.SetLongValue(kSections[s], keyName(s, k).c_str(), k + round);
        std::string bytes;
        ini.Save(bytes);
        AtomicFile::replace(conf.path(), bytes);  // written as safely as ours
        benchmark::DoNotOptimize(sum);
        ++round;
    }
    // How many lines SimpleIni rewrites in a file it was asked to change nothing in.
    const std::string original = makeConf(int(state.range(0)));
    CSimpleIniA untouched;
    untouched.LoadData(original);
    std::string resaved;
    untouched.Save(resaved);
    state.counters["lines_rewritten_unasked"] = double(linesNotKept(original, resaved));
}

// The floor: read the file's bytes and put them back the same safe way.
void BM_ReadWriteBytes(benchmark::State &state)
{
    ConfFile conf(int(state.range(0)));
    for (auto _ : state) {
        const std::string bytes = readBytes(conf.path());
        AtomicFile::replace(conf.path(), bytes);
    }
}

// Reading and writing without the flush to disk, for scale.
void BM_ReadWriteBytesUnflushed(benchmark::State &state)
{
    ConfFile conf(int(state.range(0)));
    for (auto _ : state) {
        const std::string bytes = readBytes(conf.path());
        std::ofstream(conf.path(), std::ios::binary | std::ios::trunc) << bytes;
    }
}

} // namespace

BENCHMARK(BM_HalvaneSave)->Arg(400)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimpleIniSave)->Arg(400)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWriteBytes)->Arg(400)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWriteBytesUnflushed)->Arg(400)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
