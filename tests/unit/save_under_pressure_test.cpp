// A save under pressure: the game writing conf.ini while it is written in
// place or replaced, a file with two names, a kill midway through a write in
// place, a history that cannot be kept, versions named later than the clock,
// a history over its size. One row a case; each row says what went wrong.
#include "platform/AtomicFile.h"
#include "core/HistoryStore.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <cstdio>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// These are three versions of conf.ini with CRLF line ends: the bytes as read, the bytes the save
// writes, and the game's save. kGame differs from both others, so a row can tell whose write
// survived.
const std::string kOld = "[il2]\r\n[window]\r\nFullScreen=1\r\n";
const std::string kNew = "[il2]\r\n[window]\r\nFullScreen=0\r\n";
const std::string kGame = "[il2]\r\n[window]\r\nFullScreen=1\r\n[DGen]\r\nSlowFire=1\r\n";

// Gives each result its enumerator name, so that a failing row says which outcome came back. '?'
// covers any value outside the listed ones.
std::string stateOf(AtomicFile::ReplaceResult r)
{
    switch (r) {
    case AtomicFile::ReplaceResult::Replaced: return "Replaced";
    case AtomicFile::ReplaceResult::Failed: return "Failed";
    case AtomicFile::ReplaceResult::Changed: return "Changed";
    case AtomicFile::ReplaceResult::WrittenMeanwhile: return "WrittenMeanwhile";
    case AtomicFile::ReplaceResult::NotAsWritten: return "NotAsWritten";
    case AtomicFile::ReplaceResult::InUse: return "InUse";
    case AtomicFile::ReplaceResult::NeedsKeptCopy: return "NeedsKeptCopy";
    }
    return "?";
}

// Writes bytes into the file as the game does: opened with O_TRUNC.
void gameSaves(const std::string &path, const std::string &bytes)
{
    // Without O_CREAT a missing file stays missing. O_TRUNC empties the file before the bytes go
    // in, and that empty moment is what the rows race against.
    const int fd = open(path.c_str(), O_WRONLY | O_TRUNC);
    if (fd >= 0) {
        AtomicFile::writeAllAt(fd, bytes);
        close(fd);
    }
}

// Each row returns what went wrong, or nothing.
struct Case {
    const char *id;  // the test's name
    const char *name;
    // Returns an empty string on success and a message otherwise. The fixture compares the result
    // with the empty string.
    std::function<std::string(TempFolder &)> run;
};

const Case kCases[] = {
    {"GameSavesWhileTheHistoryIsFlushed", "in place: the game saves while the history copy is flushed",
     [](TempFolder &folder) -> std::string {
         const std::string conf = folder.write("conf.ini", kOld);
         // A second hard link means a rename would split the two names apart, so replace has to
         // write in place, and that needs keptOldBytes.
         link(conf.c_str(), folder.file("other.ini").c_str());  // in place
         const AtomicFile::FileStamp read = AtomicFile::stampOf(conf);
         AtomicFile::ReplaceOptions options;
         options.keptOldBytes = &kOld;
         // replace calls this before it commits. It turns false once the game's save inside
         // flushKeptCopy has moved the stamp.
         options.unchanged = [&] { return AtomicFile::stampOf(conf) == read; };
         options.flushKeptCopy = [&] {
             usleep(2000);  // a stamp the game's write changes
             gameSaves(conf, kGame);
             return true;
         };
         const auto result = AtomicFile::replace(conf, kNew, options);
         if (result != AtomicFile::ReplaceResult::Changed)
             return "result " + stateOf(result);
         // Changed alone does not pass the row. The file must also hold the game's bytes, not kNew
         // written over them.
         return folder.read("conf.ini") == kGame ? "" : "the game's save is gone: " + folder.read("conf.ini");
     }},
    {"AWriteInPlaceIsRecordedUntilOver", "in place: a write cut short is recorded until it is over",
     [](TempFolder &folder) -> std::string {
         const std::string conf = folder.write("conf.ini", kOld);
         link(conf.c_str(), folder.file("other.ini").c_str());
         // The history lives inside the temporary folder, so the version kept here is the one that
         // before must later point to.
         HistoryStore history(folder.file("history"));
         if (!history.keep(kOld, false))
             return "no version kept";
         HistoryStore::Version before;
         bool recordedDuringWrite = false;
         AtomicFile::ReplaceOptions options;
         options.keptOldBytes = &kOld;
         options.flushKeptCopy = [&] {
             // markWriteInPlace is reached only if the flush succeeded, so a write marked as in
             // progress always has a stored copy behind it.
             const bool ok = history.flush() && history.markWriteInPlace(kNew);
             // Killed before the truncation: the new bytes, then the old file's tail.
             recordedDuringWrite = ok && history.interruptedWrite(kNew + "=1\r\n", before);
             return ok;
         };
         // Clearing the mark once the write in place is over is what the final check needs: the
         // same torn bytes must then no longer count as an interrupted write.
         options.inPlaceOver = [&] { history.clearWriteInPlace(); };
         const auto result = AtomicFile::replace(conf, kNew, options);
         if (result != AtomicFile::ReplaceResult::Replaced)
             return "result " + stateOf(result);
         std::string kept;
         // interruptedWrite must have filled before with the version kept at the start, and that
         // version must read back as kOld.
         if (!recordedDuringWrite || !HistoryStore::read(before, kept) || kept != kOld)
             return "a torn file during the write was not told apart";
         if (history.interruptedWrite(kNew + "=1\r\n", before))
             return "the record stayed after the write";
         return "";
     }},
    {"GameOpensWithTruncDuringTheRename", "by rename: the game opens the file with O_TRUNC while it is replaced",
     [](TempFolder &folder) -> std::string {
         const std::string conf = folder.write("conf.ini", kOld);
         const AtomicFile::FileStamp read = AtomicFile::stampOf(conf);
         pid_t game = -1;
         int looks = 0;
         AtomicFile::ReplaceOptions options;
         options.unchanged = [&] {
             if (++looks == 2) {  // the last look, with the lease held: the game's open waits on it
                 // The child process plays the game, so its O_TRUNC open runs outside this process
                 // while this one is inside replace. The 200 ms sleep gives the child time to
                 // start before the stamp is compared.
                 game = fork();
                 if (game == 0) {
                     gameSaves(conf, kGame);
                     // _exit ends the child without running the test runner's exit handlers.
                     _exit(0);
                 }
                 usleep(200000);
             }
             return AtomicFile::stampOf(conf) == read;
         };
         const auto result = AtomicFile::replace(conf, kNew, options);
         // The child is reaped before the file is read, so its write has finished.
         if (game > 0)
             waitpid(game, nullptr, 0);
         // Any result but Replaced is accepted here, as long as the game's bytes are what remain.
         if (result == AtomicFile::ReplaceResult::Replaced)
             return "reported Replaced";
         return folder.read("conf.ini") == kGame ? "" : "the game's save is lost: " + folder.read("conf.ini");
     }},
    // Another program renames its own file over conf.ini in
    // the instant between the save's last look and its rename (shown here by
    // doing it right then). Its file must not be lost: the save finds it and
    // treats it as a change by another program.
    {"AnotherProgramsRenameJustBeforeOurs", "by rename: another program's file renamed over ours an instant before",
     [](TempFolder &folder) -> std::string {
         const std::string conf = folder.write("conf.ini", kOld);
         const AtomicFile::FileStamp read = AtomicFile::stampOf(conf);
         AtomicFile::ReplaceOptions options;
         options.unchanged = [&] { return AtomicFile::stampOf(conf) == read; };
         options.rightBeforeRename = [&] {
             folder.write("game-save.tmp", kGame);
             std::rename(folder.file("game-save.tmp").c_str(), conf.c_str());
         };
         const auto result = AtomicFile::replace(conf, kNew, options);
         // As in the row above, any result but Replaced is accepted; the other program's bytes
         // must be the file's content.
         if (result == AtomicFile::ReplaceResult::Replaced)
             return "reported Replaced";
         if (folder.read("conf.ini") != kGame)
             return "the other program's file is lost: " + folder.read("conf.ini");
         return "";
     }},
    // A file only a write in place can save, and no kept
    // version: the result says why, not only that it failed.
    {"InPlaceOnlyWithoutAKeptVersionSaysWhy", "in place needed, no version kept: NeedsKeptCopy, nothing written",
     [](TempFolder &folder) -> std::string {
         const std::string conf = folder.write("conf.ini", kOld);
         link(conf.c_str(), folder.file("other-name.ini").c_str());  // only in place
         // Default options carry no kept bytes, so the write in place that the two names call for
         // cannot happen.
         const auto result = AtomicFile::replace(conf, kNew, AtomicFile::ReplaceOptions());
         if (result != AtomicFile::ReplaceResult::NeedsKeptCopy)
             return "result " + stateOf(result);
         return folder.read("conf.ini") == kOld ? "" : "written: " + folder.read("conf.ini");
     }},
    {"TwoNamesAreWrittenInPlace", "a file with two names is written in place, both names see it",
     [](TempFolder &folder) -> std::string {
         const std::string conf = folder.write("conf.ini", kOld);
         link(conf.c_str(), folder.file("backup-name.ini").c_str());
         // The two-argument form has no kept bytes, so it must refuse rather than rename and break
         // the link.
         if (AtomicFile::replace(conf, kNew))
             return "split without the old bytes kept";
         AtomicFile::ReplaceOptions options;
         options.keptOldBytes = &kOld;
         const auto result = AtomicFile::replace(conf, kNew, options);
         if (result != AtomicFile::ReplaceResult::Replaced)
             return "result " + stateOf(result);
         // Both names share one inode, so reading the new bytes through the other name proves they
         // went into the same file.
         return folder.read("backup-name.ini") == kNew ? "" : "the other name kept the old bytes";
     }},
    {"HistoryFolderThatIsAFile", "a history folder that is a file keeps nothing and says so",
     [](TempFolder &folder) -> std::string {
         folder.write("state", "a file");
         // A path below a regular file can never become a folder, so the store must report itself
         // unusable and keep must fail.
         HistoryStore history(folder.file("state/halvane/history/game-1"));
         return !history.usable() && !history.keep(kOld) ? "" : "kept into a file";
     }},
    {"HistoryFolderLinkedElsewhere", "a history folder another user linked elsewhere is not used",
     [](TempFolder &folder) -> std::string {
         // The target is made world-writable (chmod after mkdir, so the umask cannot narrow it)
         // and is reached through a symlink inside the history folder; keep must not store
         // anything through it.
         mkdir(folder.file("elsewhere").c_str(), 0777);
         chmod(folder.file("elsewhere").c_str(), 0777);
         mkdir(folder.file("history").c_str(), 0700);
         symlink(folder.file("elsewhere").c_str(), folder.file("history/game-1").c_str());
         HistoryStore history(folder.file("history/game-1"));
         return !history.keep(kOld) ? "" : "kept through a link into a folder others write";
     }},
    {"NoHomeNoHistory", "without HOME and XDG_STATE_HOME no history folder at all",
     [](TempFolder &) -> std::string {
         // Both values are saved so they can be restored afterwards. A variable that was unset and
         // one that was set but empty are both left unset.
         const std::string home = getenv("HOME") ? getenv("HOME") : "";
         const std::string state = getenv("XDG_STATE_HOME") ? getenv("XDG_STATE_HOME") : "";
         unsetenv("HOME");
         unsetenv("XDG_STATE_HOME");
         // With neither variable set, folderFor is expected to return an empty path, meaning there
         // is no history.
         const std::string folder = HistoryStore::folderFor("/games/il2/");
         if (!home.empty())
             setenv("HOME", home.c_str(), 1);
         if (!state.empty())
             setenv("XDG_STATE_HOME", state.c_str(), 1);
         return folder.empty() ? "" : "history in " + folder;
     }},
    {"VersionsNamedInTheFuture", "versions named later than the clock do not push out the new one",
     [](TempFolder &folder) -> std::string {
         // The limit of three lets the three planted files fill the history by themselves.
         HistoryStore history(folder.file("history"), 3);
         if (!history.usable())
             return "no folder";
         for (int i = 0; i < 3; ++i)
             folder.write("history/9" + std::string(19, '0' + char(i)) + "-1.ini", "[il2]\r\nplanted\r\n");
         if (!history.keep(kOld))
             return "not kept";
         const auto versions = history.versions();
         std::string newest;
         // versions() must list the version just kept first, ahead of the planted ones, while
         // still holding only three.
         if (versions.size() != 3 || !HistoryStore::read(versions[0], newest) || newest != kOld)
             return "the version just kept is gone or not first";
         return "";
     }},
    {"HistoryBoundedBySize", "the history is bounded by its total size, the newest kept whatever its size",
     [](TempFolder &folder) -> std::string {
         // The history holds at most 20 versions and 1000 bytes. Five 300-byte versions go over
         // the byte bound from the fourth on, so three remain, 900 bytes in total.
         HistoryStore history(folder.file("history"), 20, 1000);
         for (int i = 0; i < 5; ++i)
             if (!history.keep(std::string(300, char('a' + i))))
                 return "not kept";
         uint64_t total = 0;
         for (const auto &v : history.versions())
             total += v.size;
         if (history.versions().size() != 3 || total > 1000)
             return "kept " + std::to_string(history.versions().size()) + " versions, " + std::to_string(total) + " bytes";
         // A single 5000-byte version is over the bound by itself. It is kept anyway and every
         // older version is dropped.
         if (!history.keep(std::string(5000, 'z')) || history.versions().size() != 1)
             return "a version over the bound was not kept alone";
         return "";
     }},
};

// Each row of kCases runs in its own fresh TempFolder.
class SaveUnderPressure : public ::testing::TestWithParam<Case> {};

TEST_P(SaveUnderPressure, NothingIsLostAndNothingFalseIsReported)
{
    TempFolder folder;
    EXPECT_EQ(GetParam().run(folder), "") << GetParam().name;
}

// Each instance is named after its row's id, so a failure names its case.
INSTANTIATE_TEST_SUITE_P(Cases, SaveUnderPressure, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.id); });

} // namespace

// Run as root for a player's home (sudo keeps HOME): the history's folders
// and versions are the player's, so the player's own saves keep versions too.
TEST(SaveUnderPressureAsRoot, TheHistoryInAPlayersHomeIsThePlayers)
{
    // Giving a file to another owner with chown needs root.
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root (it makes files of another user)";
    TempFolder folder;
    const std::string home = folder.file("home");
    mkdir(home.c_str(), 0700);
    // The home is handed to user and group 65534, so that any file the root process makes with
    // root's own owner stands out.
    ASSERT_EQ(chown(home.c_str(), 65534, 65534), 0);
    HistoryStore history(home + "/.local/state/halvane/history/game-1");
    ASSERT_TRUE(history.keep(kOld));
    // The checks cover the first folder made under home, the history folder and the newest version
    // file. Each must belong to the home's owner.
    for (const std::string &path : {home + "/.local", home + "/.local/state/halvane/history/game-1",
                                    history.versions().at(0).path}) {
        struct stat st;
        ASSERT_EQ(stat(path.c_str(), &st), 0) << path;
        EXPECT_EQ(st.st_uid, 65534u) << path;
    }
}
