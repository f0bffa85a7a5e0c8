/*
 * Tests IniFile, which reads and edits the game's conf.ini while keeping every byte it does not
 * change. Each test works in a fresh folder from mkdtemp and checks the raw bytes on disk with
 * readBytes. Reads see the file as it was first parsed, and writes reach the disk only at flush or
 * when the object ends. The first write to a target that cannot be written raises AppError with
 * "Unable to write to" and the path. Lookups ignore letter case and blanks around names, and only
 * the first of duplicate sections and keys counts.
 */
#include "core/AppError.h"
#include "core/IniFile.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string readBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeBytes(const std::string &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A file replaced by renaming a new one over it gets another inode number, so an unchanged number
// shows the file was not rewritten. If stat fails, the zeroed st_ino is returned.
ino_t inodeOf(const std::string &path)
{
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_ino;
}

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name into the array in place, so the pattern has to be a
        // writable array rather than a literal.
        char pattern[] = "/tmp/halvane-ini-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        path = dir + "/conf.ini";
    }
    void TearDown() override
    {
        // Write bits that a case removed are restored first; without them remove_all could not
        // delete the folder's entries.
        chmod(dir.c_str(), 0755);
        fs::remove_all(dir);
    }
    // Names in the folder other than conf.ini: a temporary file left behind shows here.
    std::vector<std::string> strayFiles() const
    {
        std::vector<std::string> names;
        for (const auto &entry : fs::directory_iterator(dir))
            if (entry.path().filename() != "conf.ini")
                names.push_back(entry.path().filename());
        return names;
    }
    // The test passes only when action throws AppError with exactly this text. ADD_FAILURE runs
    // only if nothing was thrown, and an exception of any other type escapes and fails the test.
    void expectWriteError(const std::function<void()> &action, const std::string &shownPath)
    {
        try {
            action();
            ADD_FAILURE() << "no error";
        } catch (const AppError &e) {
            EXPECT_EQ(std::string(e.what()), "Unable to write to " + shownPath);
        }
    }
    std::string dir;
    std::string path;
};

// Mixes CRLF and LF lines, blanks around names and values, a second [WINDOW] section, a key
// written in two letter cases and a line without "=".
const char kUntidyFile[] =
    "; a comment before any section\r\n"
    "[il2]\r\n"
    "title=Il2\r\n"
    "[window]\r\n"
    "Width=1024\r\n"
    "  height =  768  \r\n"
    "empty=\r\n"
    "flag=true\r\n"
    "two=2\r\n"
    "zero=0\r\n"
    "minus=-1\r\n"
    "hex=0x0BB8\r\n"
    "junk=3000abc\r\n"
    "eq=a=b\r\n"
    ";commented=1\r\n"
    "Shift MouseLeft=x\n"
    "NumPad- = y\r\n"
    "no equals sign\r\n"
    "[ sound ]\r\n"
    "SoundUse=1\r\n"
    "[WINDOW]\r\n"
    "width=640\r\n"
    "later=1\r\n"
    "[dup]\r\n"
    "k=first\r\n"
    "K=second\r\n";

TEST_F(IniFileTest, ReadsUntidyFilesAsTheGameDoes)
{
    writeBytes(path, kUntidyFile);
    IniFile ini(path);
    const struct {
        const char *section, *key;
        bool exists;
        const char *text;   // readString with the default "<none>"
        // The default -7 comes back for any value that is not a whole number, such as empty,
        // "true", "3000abc" or "a=b". Hex is accepted: 0x0BB8 is 11·256 + 11·16 + 8 = 3000.
        int32_t integer;    // readInteger with the default -7
    } cases[] = {
        {"window", "width", true, "1024", 1024},
        {"Window", "HEIGHT", true, "768", 768},
        {"window", "empty", true, "", -7},
        {"window", "flag", true, "true", -7},
        {"window", "hex", true, "0x0BB8", 3000},
        {"window", "junk", true, "3000abc", -7},
        {"window", "minus", true, "-1", -1},
        {"window", "eq", true, "a=b", -7},
        {"window", "commented", false, "<none>", -7},
        {"window", "no equals sign", false, "<none>", -7},
        {"window", "shift mouseleft", true, "x", -7},
        {"window", "NumPad-", true, "y", -7},
        {"window", "later", false, "<none>", -7},     // only the first [window] counts
        {"sound", "SoundUse", true, "1", 1},
        {"dup", "k", true, "first", -7},
        {"il2", "nothing", false, "<none>", -7},
        {"nowhere", "title", false, "<none>", -7},
        {" window ", " width ", true, "1024", 1024},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(ini.valueExists(c.section, c.key), c.exists);
        EXPECT_EQ(ini.readString(c.section, c.key, "<none>"), c.text);
        EXPECT_EQ(ini.readInteger(c.section, c.key, -7), c.integer);
    }
    // A missing, empty or non-numeric value gives the default; any nonzero number gives true, so
    // "two" and "-1" both read as true, while "0" always reads as false.
    const struct {
        const char *key;
        bool whenDefaultFalse, whenDefaultTrue;
    } bools[] = {
        {"flag", false, true}, {"empty", false, true}, {"two", true, true},
        {"minus", true, true}, {"zero", false, false}, {"missing", false, true},
    };
    for (const auto &b : bools) {
        EXPECT_EQ(ini.readBool("window", b.key, false), b.whenDefaultFalse) << b.key;
        EXPECT_EQ(ini.readBool("window", b.key, true), b.whenDefaultTrue) << b.key;
    }
}

TEST_F(IniFileTest, MissingFileReadsAsEmptyAndIsNotCreated)
{
    {
        IniFile ini(path);
        EXPECT_EQ(ini.readString("il2", "title", "def"), "def");
        EXPECT_EQ(ini.readInteger("il2", "title", 5), 5);
        EXPECT_FALSE(ini.valueExists("il2", "title"));
        // Deleting from a file that does not exist changes nothing, so leaving the block creates
        // no file.
        ini.deleteKey("il2", "title");
    }
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(IniFileTest, ReadValuesAreCutAt2047Bytes)
{
    const std::string longValue(100000, 'a');
    writeBytes(path, "[s]\nlong=" + longValue + "\nnumber=" + std::string(3000, ' ') + "12\n");
    IniFile ini(path);
    EXPECT_EQ(ini.readString("s", "long", ""), std::string(2047, 'a'));
    // The number still reads as 12 after 3000 blanks, so leading blanks are dropped before the
    // 2047-byte cut.
    EXPECT_EQ(ini.readInteger("s", "number", -1), 12);
    ini.writeString("s", "other", "1");
    ini.flush();
    // Only reads are cut: the long line goes back to disk whole.
    EXPECT_EQ(readBytes(path), "[s]\nlong=" + longValue + "\nnumber=" + std::string(3000, ' ') + "12\nother=1\n");
}

struct Edit {
    // Any op other than 'w' is treated as a delete by the loop below.
    char op;  // 'w' writeString, 'd' deleteKey
    const char *section, *key, *value;
};

struct EditCase {
    const char *name;
    std::string before;
    std::vector<Edit> edits;
    std::string after;
};

TEST_F(IniFileTest, EditsChangeOnlyTheirOwnLines)
{
    // New lines copy the file's first line ending: "[a]\nx=1\r\ny=2\n" starts with LF, so z=3 ends
    // in LF. A lone CR also ends a line. A written value stops at its first line break, and a file
    // that does not exist starts with CRLF.
    const EditCase cases[] = {
        {"value replaced in place, key spelling, blanks and ending kept",
         "[a]\r\n  height =  768  \r\nx=1\n", {{'w', "A", "Height", "800"}},
         "[a]\r\n  height =  800  \r\nx=1\n"},
        {"key matched whatever its case",
         "[window]\r\nfullscreen=1\r\n", {{'w', "window", "FullScreen", "0"}},
         "[window]\r\nfullscreen=0\r\n"},
        {"empty value filled", "[a]\nk =\nj=1\n", {{'w', "a", "k", "5"}}, "[a]\nk =5\nj=1\n"},
        {"new key after the last entry, before blank and comment lines",
         "[a]\r\nx=1\r\n\r\n; next\r\n[b]\r\ny=2\r\n", {{'w', "a", "New", "2"}, {'w', "a", "more", "3"}},
         "[a]\r\nx=1\r\nNew=2\r\nmore=3\r\n\r\n; next\r\n[b]\r\ny=2\r\n"},
        {"new key in a section without entries", "[a]\n[b]\n", {{'w', "a", "k", "v"}}, "[a]\nk=v\n[b]\n"},
        {"new key after a last line without ending", "[a]\r\nx=1", {{'w', "a", "y", "2"}}, "[a]\r\nx=1\r\ny=2\r\n"},
        {"new section at the end, after a line end is added", "[a]\nx=1", {{'w', "b", "k", "v"}},
         "[a]\nx=1\n[b]\nk=v\n"},
        {"new section then more of its keys", "[a]\r\n", {{'w', "b", "k", "1"}, {'w', "B", "j", "2"}, {'w', "b", "K", "3"}},
         "[a]\r\n[b]\r\nk=3\r\nj=2\r\n"},
        {"added lines take the first ending of the file", "[a]\nx=1\r\ny=2\n", {{'w', "a", "x", "5"}, {'w', "a", "z", "3"}},
         "[a]\nx=5\r\ny=2\nz=3\n"},
        {"first of duplicate sections and keys written", "[a]\nk=1\nk=2\n[A]\nk=3\n", {{'w', "a", "k", "9"}},
         "[a]\nk=9\nk=2\n[A]\nk=3\n"},
        {"delete removes the entry line", "[a]\r\nk=1\r\nj=2\r\n", {{'d', "a", "K", ""}}, "[a]\r\nj=2\r\n"},
        {"delete then write adds the key again", "[a]\nk=1\nj=2\n", {{'d', "a", "k", ""}, {'w', "a", "k", "4"}},
         "[a]\nj=2\nk=4\n"},
        {"deleting a duplicate uncovers the next one", "[a]\nk=1\nk=2\n[b]\nk=3\n",
         {{'d', "a", "k", ""}, {'w', "a", "k", "7"}}, "[a]\nk=7\n[b]\nk=3\n"},
        {"deleting the last line of the file", "[a]\nj=1\nk=1", {{'d', "a", "k", ""}}, "[a]\nj=1\n"},
        {"a lone CR ends a line and is kept", "[a]\nk=1\rx=2\n", {{'w', "a", "x", "3"}, {'w', "a", "k", "4"}},
         "[a]\nk=4\rx=3\n"},
        {"CR-only file: keys found, new lines end in CR, no second section",
         "[il2]\r[window]\rFullScreen=1\r", {{'w', "window", "FullScreen", "0"}, {'w', "window", "Width", "800"}},
         "[il2]\r[window]\rFullScreen=0\rWidth=800\r"},
        {"a new CR line before an empty LF line does not swallow it", "[il2]\r[w]\n\n[x]\r\n",
         {{'w', "w", "k", "1"}}, "[il2]\r[w]\nk=1\r\n\n[x]\r\n"},
        {"a value ends at its first line break", "[a]\r\n", {{'w', "a", "k", "1\r\n[evil]\r\nx=2"}},
         "[a]\r\nk=1\r\n"},
        {"byte-order mark before the first section", "\xEF\xBB\xBF[il2]\r\nk=1\r\n", {{'w', "il2", "k", "2"}},
         "\xEF\xBB\xBF[il2]\r\nk=2\r\n"},
        {"NUL and other bytes kept", std::string("[a]\nbin=\0\x01\xFF\n[b]\n", 16), {{'w', "a", "k", "\xC0"}},
         std::string("[a]\nbin=\0\x01\xFF\nk=\xC0\n[b]\n", 20)},
        {"new file gets CRLF", "", {{'w', "s", "k", "v"}}, "[s]\r\nk=v\r\n"},
        {"a section first looked into after a new one was added keeps the added line end",
         "[a]\nx=1\n[b]\ny=2", {{'w', "n", "k", "1"}, {'w', "b", "y", "3"}, {'w', "a", "x", "4"}},
         "[a]\nx=4\n[b]\ny=3\n[n]\nk=1\n"},
        {"sections looked into from the last to the first", "[a]\r\nk=1\r\n[b]\r\nk=2\r\n[c]\r\nk=3\r\n",
         {{'w', "c", "k", "7"}, {'w', "a", "k", "5"}, {'w', "b", "k", "6"}, {'w', "b", "j", "0"}},
         "[a]\r\nk=5\r\n[b]\r\nk=6\r\nj=0\r\n[c]\r\nk=7\r\n"},
    };
    for (const EditCase &c : cases) {
        SCOPED_TRACE(c.name);
        // An empty before stands for a file that does not exist, so the file is removed instead of
        // written.
        if (!c.before.empty())
            writeBytes(path, c.before);
        else
            fs::remove(path);
        {
            // The block ends ini before readBytes, so what is checked is the write-back when the
            // object ends, with no explicit flush.
            IniFile ini(path);
            for (const Edit &e : c.edits) {
                if (e.op == 'w')
                    ini.writeString(e.section, e.key, e.value);
                else
                    ini.deleteKey(e.section, e.key);
            }
        }
        EXPECT_EQ(readBytes(path), c.after);
    }
}

// Whatever the file holds, a new section is added after it and every byte before stays.
TEST_F(IniFileTest, HostileContentKeepsEveryByte)
{
    std::string garbage(65536, '\0');
    // The fixed seed gives the same garbage on every run.
    std::mt19937 random(7);
    for (char &c : garbage)
        c = char(random());
    std::string huge;
    // Sections of 100 keys are added until the text reaches 50 MiB.
    for (int section = 0; huge.size() < 50u * 1024 * 1024; ++section) {
        huge += "[s" + std::to_string(section) + "]\r\n";
        for (int key = 0; key < 100; ++key)
            huge += "key" + std::to_string(key) + " = value of key " + std::to_string(key) + "\r\n";
    }
    const struct {
        const char *name;
        std::string content, ending;
    } cases[] = {
        {"binary garbage", garbage, "\n"},
        {"NUL bytes", std::string("[il2]\0\0\n\0=\0\n", 12), "\n"},
        {"CR-only line ends", "[il2]\rk=1\r[b]\r", "\r"},
        {"byte-order mark", "\xEF\xBB\xBF[il2]\r\n", "\r\n"},
        {"no line end at all", "[il2]", "\r\n"},
        {"100,000-character line", "[il2]\n" + std::string(100000, 'x') + "=" + std::string(10, 'y'), "\n"},
        {"50 MB file", huge, "\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(path, c.content);
        const auto started = std::chrono::steady_clock::now();
        {
            IniFile ini(path);
            EXPECT_EQ(ini.readString("zz", "k", "none"), "none");
            ini.writeString("zz", "k", "v");
            EXPECT_EQ(ini.readString("zz", "k", ""), "v");
            ini.flush();
        }
        // The whole open, write and flush has to finish within 10 seconds, even for the 50 MB
        // case.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
        // When the content lacks a final line break, one is added before the new section, using
        // the ending the case expects.
        const std::string lineEnd = c.content.back() == '\n' || c.content.back() == '\r' ? "" : c.ending;
        // EXPECT_TRUE on == keeps gtest from printing both strings, up to 50 MB each, when they
        // differ.
        EXPECT_TRUE(readBytes(path) == c.content + lineEnd + "[zz]" + c.ending + "k=v" + c.ending);
        IniFile reread(path);
        EXPECT_EQ(reread.readString("zz", "k", ""), "v");
    }
}

TEST_F(IniFileTest, WritesThatChangeNothingLeaveTheFileUntouched)
{
    writeBytes(path, "[a]\r\n  k = 1 \r\n");
    const ino_t before = inodeOf(path);
    {
        IniFile ini(path);
        // Each of these matches the file already, since "K" finds "k" and " 1 " trims to 1, so
        // none of them marks the file changed.
        ini.writeString("a", "K", "1");
        ini.writeInteger("a", "k", 1);
        ini.deleteKey("a", "missing");
        ini.deleteKey("missing", "k");
        ini.flush();
    }
    EXPECT_EQ(readBytes(path), "[a]\r\n  k = 1 \r\n");
    EXPECT_EQ(inodeOf(path), before);  // not even rewritten
}

TEST_F(IniFileTest, NumbersAndBooleansAreStoredAsDecimalText)
{
    {
        IniFile ini(path);
        ini.writeInteger("s", "neg", -1);
        ini.writeInteger("s", "min", INT32_MIN);
        ini.writeBool("s", "on", true);
        ini.writeBool("s", "off", false);
    }
    // A new file starts with CRLF; INT32_MIN is written as full decimal text and booleans as 1 and
    // 0.
    EXPECT_EQ(readBytes(path), "[s]\r\nneg=-1\r\nmin=-2147483648\r\non=1\r\noff=0\r\n");
}

TEST_F(IniFileTest, ParsesOnceAndWritesOnce)
{
    writeBytes(path, "[a]\nk=1\n");
    IniFile ini(path);
    EXPECT_EQ(ini.readString("a", "k", ""), "1");
    // The file changes after the first read; later reads still return the parsed value.
    writeBytes(path, "[a]\nk=changed behind our back\n");
    EXPECT_EQ(ini.readString("a", "k", ""), "1");
    for (int i = 0; i < 160; ++i)
        ini.writeInteger("a", "key" + std::to_string(i), i);
    // 160 writes have reached the disk not at all before flush.
    EXPECT_EQ(readBytes(path), "[a]\nk=changed behind our back\n");  // nothing written yet
    ini.flush();
    const std::string saved = readBytes(path);
    // The old value 1 is written back, overwriting the outside change, and the new keys follow in
    // the order they were written.
    EXPECT_EQ(saved.rfind("[a]\nk=1\nkey0=0\nkey1=1\n", 0), 0u);
    EXPECT_NE(saved.find("\nkey159=159\n"), std::string::npos);
}

TEST_F(IniFileTest, ReadOnlyTargetsFailAtTheFirstWrite)
{
    const std::string original = "[a]\r\nk=1\r\n";
    const struct {
        const char *name;
        std::function<void()> prepare;
    } cases[] = {
        {"file without write bits", [&] { writeBytes(path, original); chmod(path.c_str(), 0444); }},
        {"folder without write bits", [&] { writeBytes(path, original); chmod(dir.c_str(), 0555); }},
        {"directory in the file's place", [&] { fs::create_directory(path); }},
        {"FIFO in the file's place: reading must not wait for a writer", [&] { mkfifo(path.c_str(), 0644); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        {
            IniFile ini(path);
            expectWriteError([&] { ini.writeString("a", "k", "2"); }, path);
            // Only a regular file is read: a directory or a FIFO reads as missing, which gives the
            // default.
            EXPECT_EQ(ini.readString("a", "k", "def"), fs::is_regular_file(path) ? "1" : "def");
            ini.deleteKey("a", "k");  // never raises
        }
        if (fs::is_regular_file(path)) {
            EXPECT_EQ(readBytes(path), original);
        }
        // Write bits come back before removal, and no temporary file may be left behind in any
        // case.
        chmod(dir.c_str(), 0755);
        fs::remove(path);
        EXPECT_TRUE(strayFiles().empty());
    }
}

TEST_F(IniFileTest, MissingFolderFailsAtTheFirstWrite)
{
    const std::string inMissingFolder = dir + "/gone/conf.ini";
    IniFile ini(inMissingFolder);
    expectWriteError([&] { ini.writeBool("a", "k", true); }, inMissingFolder);
}

TEST_F(IniFileTest, FailedFlushLeavesTheOldFileWhole)
{
    const std::string original = "[a]\r\nk=1\r\n" + std::string(8192, ';') + "\r\n";
    writeBytes(path, original);
    chmod(path.c_str(), 0640);
    {
        IniFile ini(path);
        ini.writeString("a", "k", "2");
        // Files may not grow beyond 4 KiB from here on: the temporary file's write fails midway.
        signal(SIGXFSZ, SIG_IGN);
        // The limit is saved so it can be restored after the flush.
        rlimit saved {};
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit small = saved;
        small.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &small);
        // The file is over 8 KiB, so writing the new copy passes the 4096-byte limit. With SIGXFSZ
        // ignored, the write fails with an error instead of killing the process.
        expectWriteError([&] { ini.flush(); }, path);
        setrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, SIG_DFL);
    }  // freeing the store does not try again
    EXPECT_EQ(readBytes(path), original);
    // The old file keeps both its bytes and its 0640 mode, and no temporary copy stays in the
    // folder.
    EXPECT_EQ(fs::status(path).permissions(), fs::perms(0640));
    EXPECT_TRUE(strayFiles().empty());
}

TEST_F(IniFileTest, SymbolicLinkIsWrittenThroughAndStaysALink)
{
    fs::create_directory(dir + "/real");
    const std::string target = dir + "/real/conf.ini";
    writeBytes(target, "[a]\nk=1\n");
    chmod(target.c_str(), 0604);
    // The link is relative, so it resolves against the folder holding path.
    fs::create_symlink("real/conf.ini", path);
    {
        IniFile ini(path);
        ini.writeString("a", "k", "2");
    }
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(readBytes(target), "[a]\nk=2\n");
    // The target keeps its 0604 mode after being rewritten.
    EXPECT_EQ(fs::status(target).permissions(), fs::perms(0604));
    // One entry in real means no temporary file was left beside the target.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir + "/real"), fs::directory_iterator()), 1);
}

// Players' own files: a couple of writes change exactly their lines, every other byte stays.
TEST_F(IniFileTest, RealGameFilesKeepEveryOtherByte)
{
    const std::string samples = TestFiles::samplesFolder();
    if (samples.empty())
        GTEST_SKIP() << TestFiles::kNoSamples;
    struct Change {
        const char *section, *key, *oldValue, *value;
        std::string header, oldLine, newLine;  // oldLine is searched after header
    };
    const struct {
        const char *file;
        std::vector<Change> changes;
    } cases[] = {
        {"raven-dotfiles-2024/conf.ini",
         {{"window", "width", "2560", "1920", "[window]\r\n", "width=2560\r\n", "width=1920\r\n"},
          {"Window", "FullScreen", "1", "0", "[window]\r\n", "FullScreen=1\r\n", "FullScreen=0\r\n"}}},
        {"open-sturmovik/conf.ini",
         {{"Render_OpenGL", "TexQual", "3", "1", "[Render_OpenGL]\n", "TexQual=3\n", "TexQual=1\n"},
          {"Sound", "SoundUse", "1", "0", "[sound]\n", "SoundUse=1\n", "SoundUse=0\n"}}},
        {"raven-dotfiles-2024/Users/default.ini",
         {{"HotKey move", "JoystickDevice0 AXE_U", "-power", "power", "[HotKey move]\r\n",
           "JoystickDevice0 AXE_U  = -power\r\n", "JoystickDevice0 AXE_U  = power\r\n"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const std::string original = readBytes(samples + "/" + c.file);
        ASSERT_FALSE(original.empty());
        writeBytes(path, original);
        std::string expected = original;
        {
            IniFile ini(path);
            for (const Change &change : c.changes) {
                EXPECT_EQ(ini.readString(change.section, change.key, "?"), change.oldValue);
                ini.writeString(change.section, change.key, change.value);
                // The search starts at the section header, so a line with the same text in an
                // earlier section is not the one replaced.
                const size_t at = expected.find(change.oldLine, expected.find(change.header));
                ASSERT_NE(at, std::string::npos);
                expected.replace(at, change.oldLine.size(), change.newLine);
            }
            ini.flush();
        }
        // EXPECT_TRUE on == avoids printing whole files when they differ.
        EXPECT_TRUE(readBytes(path) == expected);
    }
}

// Our own file of hand-edited entries: keys in other letter case, blanks and
// tabs around "=", values with an inline "; comment". The game knows no inline
// comments: the comment is part of the value, so such a number reads as not
// set. Writes change only their own lines.
TEST_F(IniFileTest, HandEditedEntriesFixture)
{
    // Unlike the samples, this fixture must exist; the test fails if it reads as empty.
    const std::string original = readBytes(TestFiles::quirk("untidy-entries.ini"));
    ASSERT_FALSE(original.empty());
    writeBytes(path, original);
    {
        IniFile ini(path);
        const struct {
            const char *section, *key, *text;  // readString with the default "<none>"
            int32_t integer;                   // readInteger with the default -7
        } cases[] = {
            {"window", "width", "1280", 1280},
            {"WINDOW", "Height", "1024", 1024},
            {"window", "ColourBits", "32", 32},
            {"Sound", "SoundUse", "1", 1},
            {"sound", "NumChannels", "32 ; 16 on slow machines", -7},
            {"sound", "MusicVolume", "7;loud", -7},
            {"il2", "title", "Il2", -7},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.section) + "/" + c.key);
            EXPECT_EQ(ini.readString(c.section, c.key, "<none>"), c.text);
            EXPECT_EQ(ini.readInteger(c.section, c.key, -7), c.integer);
        }
        ini.writeInteger("window", "width", 1024);
        ini.writeInteger("sound", "NumChannels", 16);
        ini.flush();
    }
    std::string expected = original;
    // The key's own spelling "Width" and its blanks stay; the inline comment is part of the value,
    // so writing NumChannels replaces it too.
    for (const auto &[from, to] : {std::pair<std::string, std::string>{"Width = 1280\r\n", "Width = 1024\r\n"},
                                   {"NumChannels=32 ; 16 on slow machines\r\n", "NumChannels=16\r\n"}}) {
        const size_t at = expected.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        expected.replace(at, from.size(), to);
    }
    EXPECT_EQ(readBytes(path), expected);
}

} // namespace
