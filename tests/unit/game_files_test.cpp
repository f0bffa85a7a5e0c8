/*
 * Checks three GameFiles helpers through table-driven suites: hasGameHeader on conf.ini text, find
 * on files made in a temporary folder, and findUserFolder on subfolders made under a temporary
 * Users folder. Each suite pairs a case struct with a TestWithParam class whose single test runs
 * one row. The lambda after each table makes a row's name field its test suffix, so those names
 * must stay unique and valid identifiers. The name tests build real entries on disk, so rows such
 * as exactBeforeOthers need a file system that keeps names differing only in case apart.
 */
#include "TempFolder.h"
#include "core/GameFiles.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace {

// --- conf.ini's header -------------------------------------------------------

struct HeaderCase {
    const char *name;
    std::string content;
    // True when hasGameHeader must take content as the game's conf.ini.
    bool accepted;
};

class GameHeader : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(GameHeader, AcceptsWhatTheGameAccepts)
{
    EXPECT_EQ(GameFiles::hasGameHeader(GetParam().content), GetParam().accepted);
}

// Accepted rows let the header follow blank lines, ';' comment lines, even ones holding invalid
// UTF-8, and a leading byte order mark, with spaces or tabs around it, and let a lone CR end a
// line. Refused rows have it in capitals, after another section or a key, after a '#' line, cut
// short, or absent.
INSTANTIATE_TEST_SUITE_P(
    ConfIni, GameHeader,
    ::testing::Values(HeaderCase{"first", "[il2]\r\ntitle=x\r\n", true},
                      HeaderCase{"blanksAround", " \t[il2] \r\n", true},
                      HeaderCase{"afterComments", "; read me\r\n;\r\n\r\n  ; indented\r\n[il2]\r\n", true},
                      HeaderCase{"afterByteOrderMark", "\xEF\xBB\xBF[il2]\n", true},
                      HeaderCase{"markThenComments", "\xEF\xBB\xBF; note\n[il2]\n", true},
                      HeaderCase{"commentWithBadUtf8", "; a \xE2\x80\x3F b\r\n[il2]\r\n", true},
                      HeaderCase{"capitals", "; note\r\n[IL2]\r\n", false},
                      HeaderCase{"otherSectionFirst", "; note\r\n[window]\r\n[il2]\r\n", false},
                      HeaderCase{"hashIsNoComment", "# note\n[il2]\n", false},
                      HeaderCase{"keyBeforeIt", "title=x\n[il2]\n", false},
                      HeaderCase{"commentsOnly", "; a\r\n; b\r\n", false},
                      HeaderCase{"loneCrEndsLines", "; note\r[il2]\r[window]\r", true},
                      HeaderCase{"truncatedBeforeHeader", "; note\r\n[i", false},
                      HeaderCase{"markOnly", "\xEF\xBB\xBF", false},
                      HeaderCase{"empty", "", false}),
    [](const auto &info) { return std::string(info.param.name); });

// --- names in another letter case --------------------------------------------

struct NameCase {
    const char *name;
    std::vector<std::string> entries;  // made in the folder (files)
    std::string wanted;
    std::string found;                 // the entry the path names
};

class FindName : public ::testing::TestWithParam<NameCase> {};

TEST_P(FindName, FindsTheEntryAsWindowsWould)
{
    const NameCase &c = GetParam();
    TempFolder folder;
    // Each entry is written as a file holding "x"; only its name matters to find.
    for (const std::string &entry : c.entries)
        folder.write(entry, "x");
    // The expected path is built by appending the bare entry name to this, so the test relies on
    // it ending in a separator.
    const std::string root = folder.file("");
    // Rows expect the exact name first, else the first case-blind match in byte order, else the
    // wanted name unchanged. For example, CONF.ini wins over Conf.Ini and conf.INI because 'O'
    // (0x4F) sorts before 'o' (0x6F) and 'C' (0x43) before 'c' (0x63).
    EXPECT_EQ(GameFiles::find(root, c.wanted), root + c.found);
}

INSTANTIATE_TEST_SUITE_P(
    Files, FindName,
    ::testing::Values(NameCase{"exact", {"conf.ini"}, "conf.ini", "conf.ini"},
                      NameCase{"exactBeforeOthers", {"CONF.INI", "conf.ini"}, "conf.ini", "conf.ini"},
                      NameCase{"capitalised", {"Conf.ini"}, "conf.ini", "Conf.ini"},
                      NameCase{"firstInByteOrder", {"conf.INI", "CONF.ini", "Conf.Ini"}, "conf.ini", "CONF.ini"},
                      NameCase{"lowerUsers", {"users"}, "Users", "users"},
                      NameCase{"noneKeepsTheName", {"conf.ini.bak", "config.ini"}, "conf.ini", "conf.ini"}),
    [](const auto &info) { return std::string(info.param.name); });

// --- the user's folder ---------------------------------------------------------

const std::string kPilotCp1251 = "\xCF\xE8\xEB\xEE\xF2";  // "Пилот"
// Differs from kPilotCp1251 only in its first byte, 0xEF against 0xCF.
const std::string kPilotLowerCp1251 = "\xEF\xE8\xEB\xEE\xF2";  // "пилот"

struct UserCase {
    const char *name;
    std::vector<std::string> folders;  // made in Users
    std::string user;                  // as all.ini holds it (Windows-1251)
    std::string found;                 // the folder, empty for none
};

class FindUserFolder : public ::testing::TestWithParam<UserCase> {};

TEST_P(FindUserFolder, FindsTheFolderOfTheName)
{
    const UserCase &c = GetParam();
    TempFolder users;
    // create_directories makes every row's folder; the slash row's "a/b" becomes a folder a
    // holding b, so that path exists on disk.
    for (const std::string &f : c.folders)
        std::filesystem::create_directories(users.file(f));
    const std::string root = users.file("");
    // An empty found means findUserFolder must return an empty string, not root; the dot, dot-dot
    // and slash rows expect this even though the path their name would form exists.
    EXPECT_EQ(GameFiles::findUserFolder(root, c.user), c.found.empty() ? "" : root + c.found);
}

// Rows expect case to be ignored for ASCII and for the Windows-1251 letters, a UTF-8 folder to be
// matched from the Windows-1251 name and preferred over one named with the raw bytes, and no
// folder for a name that is dot, dot-dot or holds either kind of slash.
INSTANTIATE_TEST_SUITE_P(
    Users, FindUserFolder,
    ::testing::Values(UserCase{"ascii", {"raven"}, "raven", "raven"},
                      UserCase{"asciiOtherCase", {"Raven"}, "raven", "Raven"},
                      UserCase{"utf8AsWineWrites", {"Пилот"}, kPilotCp1251, "Пилот"},
                      UserCase{"rawBytes", {kPilotCp1251}, kPilotCp1251, kPilotCp1251},
                      UserCase{"utf8BeforeRaw", {kPilotCp1251, "Пилот"}, kPilotCp1251, "Пилот"},
                      UserCase{"utf8OtherCase", {"пилот"}, kPilotCp1251, "пилот"},
                      UserCase{"rawOtherCase", {kPilotLowerCp1251}, kPilotCp1251, kPilotLowerCp1251},
                      UserCase{"none", {"other"}, "raven", ""},
                      UserCase{"dotDot", {"x"}, "..", ""},
                      UserCase{"dot", {"x"}, ".", ""},
                      UserCase{"slash", {"a/b"}, "a/b", ""},
                      UserCase{"backslash", {"a"}, "a\\b", ""}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
