/*
 * Decides whether a folder holds the game. check reads conf.ini, found in any letter case, and
 * tests its header, then hands over to users. users reads Users/all.ini, asks the user list for
 * the active user and locates that user's folder. Each step stops at its first problem and reports
 * it in Result. When users throws, check returns DamagedAllIni with the error's text.
 */
#include "core/GameFolderCheck.h"

#include "platform/AtomicFile.h"
#include "core/GameFiles.h"
#include "core/UserList.h"
#include "platform/FileSystem.h"

#include "core/AppError.h"

#include <cerrno>
#include <cstring>
#include <exception>

namespace GameFolderCheck {

namespace {
// A header is in the first lines; a larger file is the window's to judge.
constexpr uint64_t kMaxChecked = 64ull * 1024 * 1024;
} // namespace

Result check(const std::string &folder)
{
    // A trailing '/' is added once, so every path below is built as base + name.
    const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + '/';
    std::string bytes;
    switch (AtomicFile::readAll(GameFiles::find(base, "conf.ini"), bytes, nullptr, kMaxChecked)) {
    case AtomicFile::ReadResult::Read:
        if (!GameFiles::hasGameHeader(bytes))
            return {Problem::DamagedConfIni, {}};
        break;
    // A conf.ini over the size bound passes without a header check.
    case AtomicFile::ReadResult::TooLarge:
        break;
    // Any other outcome, such as a missing or unreadable file, counts as NoConfIni.
    default:
        return {Problem::NoConfIni, {}};
    }

    try {
        return users(base);
    } catch (const std::exception &e) {
        return {Problem::DamagedAllIni, e.what()};
    }
}

Result users(const std::string &folder)
{
    const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + '/';
    const std::string users = GameFiles::find(base, "Users") + "/";
    const std::string path = GameFiles::find(users, "all.ini");
    std::string allIni;
    // Cleared so the message does not report an errno left over from an earlier call.
    errno = 0;
    switch (AtomicFile::readAll(path, allIni, nullptr, kMaxChecked)) {
    case AtomicFile::ReadResult::Read:
        break;
    case AtomicFile::ReadResult::Failed:
        throw AppError("Unable to read " + path + ": " + std::strerror(errno));
    // A missing or oversized all.ini is reported, not thrown.
    default:
        return {Problem::NoAllIni, {}};
    }
    const UserListResult list = readActiveUser(allIni);
    if (list.outcome != UserListResult::Found)
        return {Problem::DamagedAllIni, list.problem};
    Result found;
    found.user = list.user;
    // A name that would lead out of Users counts as a folder that is not there.
    found.userFolder = GameFiles::findUserFolder(users, list.user);
    // This also catches a path that names a file rather than a folder.
    if (!FileSystem::isFolder(found.userFolder))
        found.problem = Problem::NoUserFolder;
    return found;
}

} // namespace GameFolderCheck
