// A save killed before its rename leaves its temporary file beside conf.ini;
// the next save removes it, and only files that are surely such leftovers.
#include "platform/AtomicFile.h"
#include "core/IniFile.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

TEST(StaleTemporaries, ReplaceRemovesOnlyLeftoversOfEndedSaves)
{
    TempFolder folder;
    const std::string pid = std::to_string(getpid());
    const struct {
        std::string name;
        bool removed;
    } cases[] = {
        {"conf.ini.tmp-" + pid + "-3", true},        // left by a killed save (even with a reused id)
        {"conf.ini.tmp-" + pid + "-1", false},       // another copy in the middle of its save: locked
        {"settings.ini.tmp-" + pid + "-1", false},   // another file's
        {"conf.ini.tmp-notes", false},
        {"conf.ini.tmp--1-1", false},
        {"conf.ini.bak", false},
    };
    for (const auto &c : cases)
        folder.write(c.name, "left\r\n");
    const std::string conf = folder.write("conf.ini", "[il2]\r\n");
    // A save in progress holds a lock on its temporary file.
    const int inUse = open(folder.file(cases[1].name).c_str(), O_RDONLY);
    ASSERT_GE(inUse, 0);
    ASSERT_EQ(flock(inUse, LOCK_EX), 0);

    ASSERT_TRUE(AtomicFile::replace(conf, "[il2]\r\nnew=1\r\n"));
    close(inUse);

    EXPECT_EQ(folder.read("conf.ini"), "[il2]\r\nnew=1\r\n");
    for (const auto &c : cases)
        EXPECT_EQ(!std::filesystem::exists(folder.file(c.name)), c.removed) << c.name;
}

TEST(StaleTemporaries, ASaveThatChangesNothingStillRemovesThem)
{
    TempFolder folder;
    const std::string leftover = "conf.ini.tmp-" + std::to_string(getpid()) + "-7";
    folder.write(leftover, "left\r\n");
    const std::string conf = folder.write("conf.ini", "[il2]\r\n[window]\r\nFullScreen=0\r\n");
    {
        IniFile ini(conf);
        ini.writeBool("window", "FullScreen", false);  // the value it already has
        ini.flush();
    }
    EXPECT_EQ(folder.read("conf.ini"), "[il2]\r\n[window]\r\nFullScreen=0\r\n");
    EXPECT_FALSE(std::filesystem::exists(folder.file(leftover)));
}
