#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// Files the unit tests read: the players' sample files, which live outside the
// repository (HALVANE_SAMPLES_DIR, absent in a lone clone), and our own small
// fixtures under tests/fixtures/quirks/ that show the same quirks.
namespace TestFiles {

// The players' sample folder, or empty when it is not there: tests then skip with
//   GTEST_SKIP() << TestFiles::kNoSamples;
inline std::string samplesFolder()
{
    const char *dir = std::getenv("HALVANE_SAMPLES_DIR");
    return dir && std::filesystem::is_directory(dir) ? std::string(dir) : std::string();
}
inline constexpr const char *kNoSamples = "players' sample files not found (HALVANE_SAMPLES_DIR)";

// The path of tests/fixtures/quirks/NAME (the source folder comes from HALVANE_SOURCE_DIR).
inline std::string quirk(const std::string &name)
{
    const char *source = std::getenv("HALVANE_SOURCE_DIR");
    return std::string(source ? source : ".") + "/tests/fixtures/quirks/" + name;
}

inline std::string read(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace TestFiles
