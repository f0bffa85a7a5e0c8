// A save killed before its rename leaves its temporary file beside conf.ini;
// the next save removes it, and only files that are surely such leftovers.
#include "settings/AtomicFile.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The number of a process that has ended.
pid_t endedProcess()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

} // namespace

TEST(StaleTemporaries, ReplaceRemovesOnlyLeftoversOfEndedProcesses)
{
    TempFolder folder;
    const std::string ended = std::to_string(endedProcess());
    const std::string running = std::to_string(getppid());
    const struct {
        std::string name;
        bool removed;
    } cases[] = {
        {"conf.ini.tmp-" + ended + "-3", true},
        {"conf.ini.tmp-" + running + "-1", false},   // another copy in the middle of its save
        {"settings.ini.tmp-" + ended + "-1", false}, // another file's
        {"conf.ini.tmp-notes", false},
        {"conf.ini.tmp--1-1", false},
        {"conf.ini.bak", false},
    };
    for (const auto &c : cases)
        folder.write(c.name, "left\r\n");
    const std::string conf = folder.write("conf.ini", "[il2]\r\n");

    ASSERT_TRUE(AtomicFile::replace(conf, "[il2]\r\nnew=1\r\n"));

    EXPECT_EQ(folder.read("conf.ini"), "[il2]\r\nnew=1\r\n");
    for (const auto &c : cases)
        EXPECT_EQ(!std::filesystem::exists(folder.file(c.name)), c.removed) << c.name;
}
