// Named setups: the file read back as written, every hostile file refused
// with its reason, and the store's names kept inside their folder.
#include "core/SetupFile.h"
#include "core/SetupStore.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The owned keys are written in lower case, while the entries and parsed files use other cases, so
// matching is expected to ignore case.
const SetupFile::OwnedKeys kOwned{{"window", "fullscreen"}, {"window", "width"}, {"sound", "soundflags.reverse"}};

// The sections are interleaved on purpose: window, Sound, then window again.
const std::vector<SetupEntry> kEntries{{"window", "FullScreen", "1"}, {"Sound", "SoundFlags.reverse", "0"},
                                       {"window", "width", "1920"}};

} // namespace

TEST(SetupFile, ReadsBackWhatItWrites)
{
    // The name is given as raw single-byte text and must come back byte for byte.
    const std::string bytes = SetupFile::format("\xce\xed\xeb\xe0\xe9\xed", kEntries);  // "Онлайн"
    // format writes a marker comment and the name line, then each section once in the order it was
    // first seen, with CRLF line ends. That is why width joins FullScreen under [window] ahead of
    // [Sound].
    EXPECT_EQ(bytes, "; Halvane\r\nname=\xce\xed\xeb\xe0\xe9\xed\r\n[window]\r\nFullScreen=1\r\nwidth=1920\r\n"
                     "[Sound]\r\nSoundFlags.reverse=0\r\n");
    const SetupFile::Result read = SetupFile::parse(bytes, kOwned);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.name, "\xce\xed\xeb\xe0\xe9\xed");
    ASSERT_EQ(read.entries.size(), 3u);
    // After grouping, width has moved from third place to second.
    EXPECT_EQ(read.entries[1].key, "width");
    EXPECT_EQ(read.entries[2].section, "Sound");
    EXPECT_EQ(read.entries[2].value, "0");
}

TEST(SetupFile, TakesLineFeedsCommentsAndNoNameLine)
{
    // Bare LF ends, blank lines, comments, an upper-case section and blanks around the key and the
    // value are all accepted. Without a name line the name is empty.
    const SetupFile::Result read = SetupFile::parse("; shared\n\n[WINDOW]\n fullscreen = 0 \n", kOwned);
    ASSERT_TRUE(read.ok());
    EXPECT_TRUE(read.name.empty());
    ASSERT_EQ(read.entries.size(), 1u);
    EXPECT_EQ(read.entries[0].value, "0");
}

struct HostileCase {
    const char *what;
    std::string bytes;
    SetupFile::Problem problem;
    // This is the 1-based line of the first problem, or 0 for problems that belong to the whole
    // file.
    int line;
};

class SetupFileRefuses : public testing::TestWithParam<HostileCase> {};

TEST_P(SetupFileRefuses, WithItsReason)
{
    const SetupFile::Result read = SetupFile::parse(GetParam().bytes, kOwned);
    EXPECT_EQ(read.problem, GetParam().problem) << GetParam().what;
    EXPECT_EQ(read.line, GetParam().line) << GetParam().what;
    // A refused file yields no entries at all, not even those read before the bad line.
    EXPECT_TRUE(read.entries.empty()) << GetParam().what;
}

// The NUL row is built with an explicit length of 24, so the bytes after the NUL stay in the
// string. A lone CR inside a line is refused, not taken as a line end. The 'a key twice' row
// repeats the key under a section spelled in another case. The huge row goes past kMaxBytes by the
// length of its section line.
INSTANTIATE_TEST_SUITE_P(
    Hostile, SetupFileRefuses,
    testing::Values(
        HostileCase{"a key no page owns", "[window]\r\nFullScreen=1\r\nHotKey=1\r\n", SetupFile::Problem::UnownedKey, 3},
        HostileCase{"another section", "[window]\r\nFullScreen=1\r\n[Users]\r\nname=x\r\n",
                    SetupFile::Problem::OtherSection, 3},
        HostileCase{"a carriage return inside a value", "[window]\r\nFullScreen=1\rwidth=2\r\n",
                    SetupFile::Problem::LineBreak, 2},
        HostileCase{"a NUL byte", std::string("[window]\nFullScreen=1\0x\n", 24), SetupFile::Problem::Control, 2},
        HostileCase{"an escape character", "[window]\nFullScreen=\x1b[2J\n", SetupFile::Problem::Control, 2},
        HostileCase{"a key twice", "[window]\nFullScreen=1\n[WINDOW]\nfullscreen=0\n", SetupFile::Problem::Twice, 4},
        HostileCase{"a line that is no key", "[window]\nFullScreen\n", SetupFile::Problem::Malformed, 2},
        HostileCase{"a key before any section", "FullScreen=1\n[window]\nwidth=1\n", SetupFile::Problem::Malformed, 1},
        HostileCase{"an unclosed section", "[window\nFullScreen=1\n", SetupFile::Problem::Malformed, 1},
        HostileCase{"an empty name", "name=  \n[window]\nwidth=1\n", SetupFile::Problem::BadName, 1},
        HostileCase{"a name too long", "name=" + std::string(65, 'a') + "\n[window]\nwidth=1\n",
                    SetupFile::Problem::BadName, 1},
        HostileCase{"no key at all", "; nothing\r\nname=x\r\n", SetupFile::Problem::Empty, 0},
        HostileCase{"a huge file", "[window]\r\n" + std::string(SetupFile::kMaxBytes, ';'),
                    SetupFile::Problem::TooLarge, 0}));

// fileNameFor percent-escapes slashes, backslashes and other characters that are not allowed in
// file names, as well as '%' itself, a trailing blank and the first character of a dot name or a
// reserved device name. It then appends .ini.
TEST(SetupStore, NamesStayInsideTheFolder)
{
    struct Case {
        std::string name, file;
    } cases[] = {
        {"VR", "VR.ini"},
        {"../../etc/passwd", "%2E.%2F..%2Fetc%2Fpasswd.ini"},
        {"a\\b:c*?\"<>|%", "a%5Cb%3Ac%2A%3F%22%3C%3E%7C%25.ini"},
        {"..", "%2E%2E.ini"},
        {"con", "%63on.ini"},
        {"lpt1.txt", "%6Cpt1.txt.ini"},
        {"\xd1\xeb\xe0\xe1\xfb\xe9 PC ", "\xd0\xa1\xd0\xbb\xd0\xb0\xd0\xb1\xd1\x8b\xd0\xb9 PC%20.ini"},
    };
    for (const Case &c : cases) {
        // Besides the exact expected name, no result may contain a slash or a backslash.
        const std::string file = SetupStore::fileNameFor(c.name);
        EXPECT_EQ(file, c.file) << c.name;
        EXPECT_EQ(file.find('/'), std::string::npos);
        EXPECT_EQ(file.find('\\'), std::string::npos);
    }
}

TEST(SetupStore, FolderStandsBesideTheHistory)
{
    setenv("XDG_STATE_HOME", "/state", 1);
    // rfind with a start position of 0 checks for a prefix. The folder must sit under
    // XDG_STATE_HOME and be named after the game folder's last part followed by a dash.
    EXPECT_EQ(SetupStore::folderFor("/games/il2/").rfind("/state/halvane/setups/il2-", 0), 0u);
    unsetenv("XDG_STATE_HOME");
}

TEST(SetupStore, SavesListsRenamesAndRemoves)
{
    TempFolder folder;
    SetupStore store(folder.file("setups/game"), kOwned);
    EXPECT_TRUE(store.list().empty());
    // With false as the third argument, saving under an existing name is refused with Exists, as
    // the second save of VR shows.
    ASSERT_EQ(store.save("VR", kEntries, false), SetupStore::Outcome::Done);
    ASSERT_EQ(store.save("../online", {kEntries[0]}, false), SetupStore::Outcome::Done);
    EXPECT_EQ(store.save("VR", {kEntries[0]}, false), SetupStore::Outcome::Exists);
    EXPECT_EQ(store.save("a\nb", kEntries, false), SetupStore::Outcome::BadName);
    // '../online' is stored inside the setup folder under its escaped name, never one level up.
    EXPECT_FALSE(std::filesystem::exists(folder.file("setups/online.ini")));

    std::vector<SetupStore::Setup> all = store.list();
    ASSERT_EQ(all.size(), 2u);
    // list() returns the two setups with '../online' before 'VR'.
    EXPECT_EQ(all[0].name, "../online");
    EXPECT_EQ(all[1].name, "VR");
    EXPECT_EQ(all[1].entries.size(), 3u);

    EXPECT_EQ(store.rename("VR", "../online"), SetupStore::Outcome::Exists);
    // A rename that changes only the case must succeed, and afterwards the store must find neither
    // old spelling.
    ASSERT_EQ(store.rename("VR", "vr"), SetupStore::Outcome::Done);
    ASSERT_EQ(store.rename("vr", "Flight"), SetupStore::Outcome::Done);
    EXPECT_FALSE(store.find("VR"));
    EXPECT_FALSE(store.find("vr"));
    ASSERT_TRUE(store.find("Flight"));
    EXPECT_EQ(store.find("Flight")->entries.size(), 3u);
    // Renaming or removing a name that is not there gives Missing.
    EXPECT_EQ(store.rename("nothing", "x"), SetupStore::Outcome::Missing);

    ASSERT_EQ(store.remove("Flight"), SetupStore::Outcome::Done);
    EXPECT_EQ(store.remove("Flight"), SetupStore::Outcome::Missing);
    EXPECT_EQ(store.list().size(), 1u);
    // Nothing left behind but the one setup.
    int files = 0;
    // Only one file may remain, the one for the setup left, with no temporary or other leftovers.
    for (const auto &entry : std::filesystem::directory_iterator(folder.file("setups/game"))) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1);
}

TEST(SetupStore, WithoutAStateFolderNothingIsSaved)
{
    // An empty folder path makes saving report NoFolder and makes listing return nothing.
    SetupStore store(std::string(), kOwned);
    EXPECT_EQ(store.save("VR", kEntries, false), SetupStore::Outcome::NoFolder);
    EXPECT_TRUE(store.list().empty());
}
