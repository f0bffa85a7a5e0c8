/*
 * Checks that ProgramStart::startDetached runs a program with its arguments, environment and
 * working folder unchanged, that the program does not run as a child of the test, and that each
 * failure comes back as text. The started shell script writes everything to args.tmp and only then
 * renames it to args, so awaitFile sees the record only once it is complete.
 */
#include "platform/ProgramStart.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

// Waits for a file the started program writes last.
std::string awaitFile(const TempFolder &temp, const std::string &name)
{
    // Polls every 10 ms, at most 500 times (about five seconds), then reads the file whether or
    // not it has appeared.
    for (int i = 0; i < 500 && !std::filesystem::exists(temp.file(name)); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return temp.read(name);
}

TEST(ProgramStart, argumentsEnvironmentAndFolderReachTheProgramAsGiven)
{
    TempFolder temp;
    const std::string folder = std::filesystem::canonical(temp.file("")).string();
    // Words a shell would split or expand arrive whole and as written.
    const std::string script = "printf '%s|' \"$@\" > args.tmp; printf '%s|%s|' \"$PWD\" \"$HALVANE_GAME_PREFIX\" "
                               ">> args.tmp; ppid=$(ps -o ppid= -p $$); printf '%s' $ppid >> args.tmp; "
                               "mv args.tmp args";
    std::string error;
    ASSERT_TRUE(ProgramStart::startDetached(
        {"sh", {"-c", script, "sh", "a b", "$HOME", "'; rm -rf x", ""}, {{"HALVANE_GAME_PREFIX", "/p q"}}, folder},
        error))
        << error;
    const std::string recorded = awaitFile(temp, "args");
    // The program is no child of ours: its parent is the system's (or a
    // session's) reaper.
    const std::string parent = recorded.substr(recorded.rfind('|') + 1);
    EXPECT_EQ(recorded.substr(0, recorded.rfind('|') + 1), "a b|$HOME|'; rm -rf x||" + folder + "|/p q|");
    EXPECT_NE(parent, std::to_string(getpid()));
}

TEST(ProgramStart, aFailureSaysWhy)
{
    TempFolder temp;
    std::string error;
    EXPECT_FALSE(ProgramStart::startDetached({"halvane-no-such-program", {}, {}, temp.file("")}, error));
    EXPECT_EQ(error, "not found");
    error.clear();
    // A working folder that does not exist must show up by its path in the error text.
    EXPECT_FALSE(ProgramStart::startDetached({"sh", {"-c", "true"}, {}, temp.file("gone")}, error));
    EXPECT_NE(error.find(temp.file("gone")), std::string::npos) << error;
    temp.write("not-runnable", "#!/bin/sh\n");
    error.clear();
    // A script that has no execute permission must fail, and the test asks only for some reason to
    // be given.
    EXPECT_FALSE(ProgramStart::startDetached({temp.file("not-runnable"), {}, {}, ""}, error));
    EXPECT_FALSE(error.empty());
}

} // namespace
