// Earlier versions of conf.ini: kept newest first, only the last ones, one
// folder for each game folder.
#include "core/HistoryStore.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

// With a limit of 3, five keeps leave versions 5, 4 and 3, newest first. size counts bytes:
// "[il2]" is 5, "version=5" is 9, plus two CRLFs gives 18.
TEST(HistoryStore, KeepsTheNewestVersionsUpToTheLimit)
{
    TempFolder folder;
    HistoryStore store(folder.file("history/game-1"), 3);
    EXPECT_TRUE(store.versions().empty());
    for (int i = 1; i <= 5; ++i)
        ASSERT_TRUE(store.keep("[il2]\r\nversion=" + std::to_string(i) + "\r\n"));
    const std::vector<HistoryStore::Version> versions = store.versions();
    ASSERT_EQ(versions.size(), 3u);
    std::string bytes;
    ASSERT_TRUE(HistoryStore::read(versions[0], bytes));
    EXPECT_EQ(bytes, "[il2]\r\nversion=5\r\n");
    ASSERT_TRUE(HistoryStore::read(versions[2], bytes));
    EXPECT_EQ(bytes, "[il2]\r\nversion=3\r\n");
    EXPECT_GE(versions[0].keptAtNs, versions[1].keptAtNs);
    EXPECT_EQ(versions[0].size, 18u);
}

TEST(HistoryStore, OneFolderForEachGameFolderUnderTheStateFolder)
{
    // The last argument 1 overwrites any existing value, so the test does not depend on the
    // caller's environment.
    setenv("XDG_STATE_HOME", "/state", 1);
    const std::string a = HistoryStore::folderFor("/games/il2/");
    EXPECT_EQ(a.rfind("/state/halvane/history/il2-", 0), 0u) << a;
    // A trailing slash does not change the folder, while another path ending in the same name
    // does.
    EXPECT_EQ(HistoryStore::folderFor("/games/il2"), a);
    EXPECT_NE(HistoryStore::folderFor("/other/il2/"), a);
    unsetenv("XDG_STATE_HOME");
    // With XDG_STATE_HOME unset, the folder falls back to HOME/.local/state.
    setenv("HOME", "/home/pilot", 1);
    EXPECT_EQ(HistoryStore::folderFor("/games/il2/").rfind("/home/pilot/.local/state/halvane/history/il2-", 0), 0u);
}

TEST(HistoryStore, AGameFolderOfTheLongestNameGetsAFolderNameTheSystemTakes)
{
    setenv("XDG_STATE_HOME", "/state", 1);
    // 255 bytes, two-byte letters: the name is cut between letters, the hash tells folders apart.
    std::string longName = "x";
    // One byte plus 127 two-byte letters makes 255 bytes.
    for (int i = 0; i < 127; ++i)
        longName += "\xD0\xB4";
    const std::string a = HistoryStore::folderFor("/games/" + longName + "/");
    const std::string name = a.substr(a.rfind('/') + 1);
    EXPECT_LE(name.size(), 255u);
    EXPECT_EQ(name.rfind("x\xD0\xB4", 0), 0u) << name;
    // The byte just before the last 17 must end a letter, so the kept part of the name stops on a
    // letter's boundary.
    EXPECT_EQ(name[name.size() - 18], '\xB4') << "cut inside a letter: " << name;
    EXPECT_NE(HistoryStore::folderFor("/games/" + longName + "a/"), a);
    unsetenv("XDG_STATE_HOME");
}

TEST(HistoryStore, AVersionKeptUnflushedIsFlushedOnRequest)
{
    TempFolder folder;
    HistoryStore store(folder.file("history"));
    EXPECT_FALSE(store.flush());  // nothing kept yet
    // Passing false keeps the version without writing it yet; flush then reports true because
    // something was pending.
    ASSERT_TRUE(store.keep("[il2]\r\n", false));
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.versions().size(), 1u);
}

TEST(HistoryStore, AFolderThatCannotBeMadeKeepsNothing)
{
    TempFolder folder;
    const std::string file = folder.write("plain-file", "x");
    // The path runs through a plain file, so no folder can be made and keep returns false.
    EXPECT_FALSE(HistoryStore(file + "/history").keep("[il2]\r\n"));
}
