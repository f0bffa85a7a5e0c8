// The user list of the folder check, on any all.ini: it ends with a name or a
// message (or the number line's conversion error), never hangs, and a name it
// gives is a trimmed, non-empty first word of a slot.
#include "core/UserList.h"
#include "core/AppError.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string content(reinterpret_cast<const char *>(data), size);
    try {
        const UserListResult r = readActiveUser(content);
        if (r.outcome == UserListResult::Found) {
            if (r.user.empty() || r.user.find(' ') != std::string::npos)
                std::abort();
            if (static_cast<unsigned char>(r.user.front()) <= ' ' || static_cast<unsigned char>(r.user.back()) <= ' ')
                std::abort();
            // Lines lose their carriage returns, so look in the text without them.
            std::string plain = content;
            plain.erase(std::remove(plain.begin(), plain.end(), '\r'), plain.end());
            if (plain.find(r.user) == std::string::npos)
                std::abort();
        } else if (r.problem.empty()) {
            std::abort();
        }
    } catch (const AppError &) {
        // The number line is no integer: the load pass shows this error.
    }
    return 0;
}
