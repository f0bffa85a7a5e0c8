// Replacing a file that others share: the new file keeps the old one's mode
// and attributes, a check just before the replacement can stop it, a write
// in place is used where no new file can be made, a file-size limit is a
// reported failure, and saves running at once never fail each other.
#include "platform/AtomicFile.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>

namespace {
// Keeps only the permission bits and masks off the file type. The result of stat is not checked.
mode_t modeOf(const std::string &path)
{
    struct stat st;
    stat(path.c_str(), &st);
    return st.st_mode & 07777;
}
} // namespace

TEST(SharedFileReplace, ModeAndAttributesStay)
{
    TempFolder folder;
    const std::string conf = folder.write("conf.ini", "[il2]\r\nold=1\r\n");
    chmod(conf.c_str(), 0640);
    // The file system may not support extended attributes, so the attribute check below runs only
    // if setting one worked.
    const bool attributes = setxattr(conf.c_str(), "user.halvane", "kept", 4, 0) == 0;
    ASSERT_TRUE(AtomicFile::replace(conf, "[il2]\r\nnew=1\r\n"));
    EXPECT_EQ(folder.read("conf.ini"), "[il2]\r\nnew=1\r\n");
    EXPECT_EQ(modeOf(conf), 0640u);
    if (attributes) {
        char value[16] = {};
        EXPECT_EQ(getxattr(conf.c_str(), "user.halvane", value, sizeof value), 4);
        EXPECT_STREQ(value, "kept");
    }
}

TEST(SharedFileReplace, AChangeJustBeforeTheReplacementStopsIt)
{
    TempFolder folder;
    const std::string conf = folder.write("conf.ini", "[il2]\r\nold=1\r\n");
    AtomicFile::ReplaceOptions options;
    options.unchanged = [&] {
        // unchanged is the last check before the commit. Returning false must leave the game's
        // bytes in place and leave no temporary file, so the folder holds a single entry.
        folder.write("conf.ini", "[il2]\r\ngame=1\r\n");  // the game saved meanwhile
        return false;
    };
    EXPECT_EQ(AtomicFile::replace(conf, "[il2]\r\nnew=1\r\n", options), AtomicFile::ReplaceResult::Changed);
    EXPECT_EQ(folder.read("conf.ini"), "[il2]\r\ngame=1\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.file("")), {}), 1);
}

TEST(SharedFileReplace, StampTellsAnyRewrite)
{
    TempFolder folder;
    const std::string conf = folder.write("conf.ini", "[il2]\r\n");
    std::string bytes;
    AtomicFile::FileStamp read;
    // readAll fills in a stamp of the file as it was read. A stamp taken later with no write in
    // between must compare equal.
    ASSERT_EQ(AtomicFile::readAll(conf, bytes, &read), AtomicFile::ReadResult::Read);
    EXPECT_EQ(AtomicFile::stampOf(conf), read);
    folder.write("conf.ini", "[il2]\r\n");  // same bytes, written again
    // Writing the same bytes again still changes the stamp, so the stamp tracks writes, not
    // content.
    EXPECT_NE(AtomicFile::stampOf(conf), read);
    EXPECT_FALSE(AtomicFile::stampOf(folder.file("none")).exists);
    // A 3-byte limit makes readAll refuse the 7-byte file and leave bytes empty.
    EXPECT_EQ(AtomicFile::readAll(conf, bytes, nullptr, 3), AtomicFile::ReadResult::TooLarge);
    EXPECT_TRUE(bytes.empty());
}

TEST(SharedFileReplace, InPlaceWhereTheFolderCannotBeWritten)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes any folder (the end-to-end test covers it as another user)";
    TempFolder folder;
    const std::string conf = folder.write("conf.ini", "[il2]\r\nold=1\r\n");
    const std::string old = folder.read("conf.ini");
    struct stat before;
    stat(conf.c_str(), &before);
    // With the folder read-only, no temporary file can be made beside conf.ini. canReplace still
    // reports the file as replaceable, since a write in place remains possible.
    chmod(folder.file("").c_str(), 0555);
    EXPECT_TRUE(AtomicFile::canReplace(conf));
    EXPECT_FALSE(AtomicFile::replace(conf, "[il2]\r\nnew=1\r\n"));  // nothing kept: no rewrite in place
    AtomicFile::ReplaceOptions options;
    options.keptOldBytes = &old;
    EXPECT_EQ(AtomicFile::replace(conf, "[il2]\r\nnew=22\r\n", options), AtomicFile::ReplaceResult::Replaced);
    // Write permission is restored so that the folder can be cleaned up.
    chmod(folder.file("").c_str(), 0755);
    struct stat after;
    stat(conf.c_str(), &after);
    EXPECT_EQ(folder.read("conf.ini"), "[il2]\r\nnew=22\r\n");
    // The inode is the same, so the file was rewritten in place rather than swapped by a rename.
    EXPECT_EQ(after.st_ino, before.st_ino);
}

TEST(SharedFileReplace, AFileSizeLimitIsAReportedFailure)
{
    TempFolder folder;
    const std::string conf = folder.write("conf.ini", "[il2]\r\n");
    const std::string old = folder.read("conf.ini");
    // The limit is set in a child process so that the test process keeps its own limit. By default
    // a write past RLIMIT_FSIZE raises SIGXFSZ, which would end the child; the WIFEXITED check
    // below catches that.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rlimit limit{64, 64};
        setrlimit(RLIMIT_FSIZE, &limit);
        AtomicFile::ReplaceOptions inPlace;
        inPlace.keptOldBytes = &old;
        // Both paths must report failure: the rename path, and the in-place path with kept bytes.
        const bool failed = !AtomicFile::replace(conf, std::string(1000, 'x'))
            && AtomicFile::replace(conf, std::string(1000, 'x'), inPlace) == AtomicFile::ReplaceResult::Failed;
        _exit(failed ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // After both failures, the original bytes and that one file must be all that remains.
    EXPECT_EQ(folder.read("conf.ini"), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.file("")), {}), 1);
}

TEST(SharedFileReplace, SavesAtOnceNeverFailEachOther)
{
    TempFolder folder;
    const std::string conf = folder.write("conf.ini", "[il2]\r\n");
    std::atomic<int> failures{0};
    // Two threads each replace the same file 100 times. No call may fail, and the final content
    // must be one whole version.
    std::thread other([&] {
        for (int i = 0; i < 100; ++i)
            failures += !AtomicFile::replace(conf, "[il2]\r\nother=1\r\n");
    });
    for (int i = 0; i < 100; ++i)
        failures += !AtomicFile::replace(conf, "[il2]\r\nthis=1\r\n");
    other.join();
    EXPECT_EQ(failures.load(), 0);
    const std::string now = folder.read("conf.ini");
    EXPECT_TRUE(now == "[il2]\r\nother=1\r\n" || now == "[il2]\r\nthis=1\r\n") << now;
}
