/*
 * Checks which Problem GameFolderCheck::check reports for a folder, building conf.ini,
 * Users/all.ini and a user folder in a temporary folder according to each row. The table covers a
 * sound folder and one break in each part, and a separate test covers a conf.ini that is a
 * directory.
 */
#include "core/GameFolderCheck.h"

#include "TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using GameFolderCheck::Problem;

struct FolderCase {
    const char *name;
    const char *conf;     // nullptr: no conf.ini
    const char *allIni;   // nullptr: no Users/all.ini
    const char *userDir;  // nullptr: no user folder
    Problem expected;
};

class ChosenFolder : public ::testing::TestWithParam<FolderCase> {};

TEST_P(ChosenFolder, NamesWhatKeepsItFromBeingTheGames)
{
    const FolderCase &c = GetParam();
    TempFolder folder;
    // Users is always made, so rows without all.ini test a missing file, not a missing folder.
    std::filesystem::create_directory(folder.file("Users"));
    if (c.conf)
        folder.write("conf.ini", c.conf);
    if (c.allIni)
        folder.write("Users/all.ini", c.allIni);
    // The folder is named after the user that kAll lists.
    if (c.userDir)
        std::filesystem::create_directory(folder.file(std::string("Users/") + c.userDir));
    // Only the problem field of the result is compared.
    EXPECT_EQ(GameFolderCheck::check(folder.file("")).problem, c.expected);
}

// Lists one user under [list] and gives index 0 under [current]; the failing rows drop the
// [current] section, put a non-number there, or leave out the user folder.
const char kAll[] = "[list]\r\npilot pilot\r\n[current]\r\n0\r\n";

// A conf.ini that exists but lacks the header, or is empty, is DamagedConfIni, while an absent one
// is NoConfIni.
INSTANTIATE_TEST_SUITE_P(
    Folders, ChosenFolder,
    ::testing::Values(FolderCase{"game", "[il2]\r\n", kAll, "pilot", Problem::None},
                      FolderCase{"commentsBeforeHeader", "; copied\r\n[il2]\r\n", kAll, "pilot", Problem::None},
                      FolderCase{"noConf", nullptr, kAll, "pilot", Problem::NoConfIni},
                      FolderCase{"foreignConf", "[window]\r\n", kAll, "pilot", Problem::DamagedConfIni},
                      FolderCase{"emptyConf", "", kAll, "pilot", Problem::DamagedConfIni},
                      FolderCase{"noAllIni", "[il2]\r\n", nullptr, "pilot", Problem::NoAllIni},
                      FolderCase{"noCurrent", "[il2]\r\n", "[list]\r\npilot\r\n", "pilot", Problem::DamagedAllIni},
                      FolderCase{"indexNoNumber", "[il2]\r\n", "[list]\r\npilot\r\n[current]\r\nx\r\n", "pilot",
                                 Problem::DamagedAllIni},
                      FolderCase{"noUserFolder", "[il2]\r\n", kAll, nullptr, Problem::NoUserFolder}),
    [](const ::testing::TestParamInfo<FolderCase> &info) { return std::string(info.param.name); });

TEST(ChosenFolder, ConfIniThatIsAFolderIsNone)
{
    TempFolder folder;
    // A directory named conf.ini counts as no conf.ini, not as a damaged one.
    std::filesystem::create_directory(folder.file("conf.ini"));
    EXPECT_EQ(GameFolderCheck::check(folder.file("")).problem, Problem::NoConfIni);
}

} // namespace
