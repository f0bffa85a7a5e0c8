#include "core/GameFolderCheck.h"

#include "platform/AtomicFile.h"
#include "core/GameFiles.h"
#include "core/UserList.h"
#include "platform/FileSystem.h"

#include <exception>

namespace GameFolderCheck {

namespace {
// A header is in the first lines; a larger file is the window's to judge.
constexpr uint64_t kMaxChecked = 64ull * 1024 * 1024;
} // namespace

Result check(const std::string &folder)
{
    const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + '/';
    std::string bytes;
    switch (AtomicFile::readAll(GameFiles::find(base, "conf.ini"), bytes, nullptr, kMaxChecked)) {
    case AtomicFile::ReadResult::Read:
        if (!GameFiles::hasGameHeader(bytes))
            return {Problem::DamagedConfIni, {}};
        break;
    case AtomicFile::ReadResult::TooLarge:
        break;
    default:
        return {Problem::NoConfIni, {}};
    }

    const std::string users = GameFiles::find(base, "Users") + "/";
    std::string allIni;
    if (AtomicFile::readAll(GameFiles::find(users, "all.ini"), allIni, nullptr, kMaxChecked)
        != AtomicFile::ReadResult::Read)
        return {Problem::NoAllIni, {}};
    UserListResult list;
    try {
        list = readActiveUser(allIni);
    } catch (const std::exception &e) {
        return {Problem::DamagedAllIni, e.what()};
    }
    if (list.outcome != UserListResult::Found)
        return {Problem::DamagedAllIni, list.problem};
    if (!FileSystem::isFolder(GameFiles::findUserFolder(users, list.user)))
        return {Problem::NoUserFolder, {}};
    return {};
}

} // namespace GameFolderCheck
