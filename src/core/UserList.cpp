/*
 * Reads Users/all.ini through TextLines in one pass. It finds [list], collects the slots up to
 * [current], reads the active number and takes the first word of that slot. Each damaged case
 * returns a Russian text marked for translation; only a number line that is no integer throws.
 */
#include "core/UserList.h"

#include "core/AppError.h"

#include "core/TextLines.h"
#include "core/IntegerText.h"

#include <vector>

// Marks a problem's text for the translation file (lupdate reads the name);
// the window translates it when it shows the box. The core stays free of Qt.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace {
// The limit is checked before each slot is added, so at most 101 lines after [list], [current]
// included, are read.
constexpr size_t kMaxSlots = 101;  // 100 users and the "[current]" line

UserListResult damaged(const char *problem)
{
    UserListResult r;
    r.outcome = UserListResult::Damaged;
    r.problem = problem;
    return r;
}
} // namespace

UserListResult readActiveUser(const std::string &allIniContent)
{
    TextLines lines(allIniContent);

    bool listFound = false;
    while (!lines.atEnd()) {
        // Lines are compared whole, after TextLines drops carriage returns, so " [list]" does not
        // match.
        if (lines.next() == "[list]") {
            listFound = true;
            break;
        }
    }
    if (!listFound)
        return damaged(QT_TRANSLATE_NOOP("UserList", "\"all.ini\" поврежден: не найдена строка [list]."));

    std::vector<std::string> slots;
    for (;;) {
        if (lines.atEnd())
            return damaged(QT_TRANSLATE_NOOP("UserList", "\"all.ini\" поврежден: не найдена строка [current]."));
        if (slots.size() == kMaxSlots)
            return damaged(QT_TRANSLATE_NOOP("UserList", "\"all.ini\" поврежден: в списке больше 100 пользователей."));
        slots.push_back(lines.next());
        if (slots.back() == "[current]")
            break;
    }

    std::string numberLine;
    // Empty lines after [current] are passed over until a line with text appears.
    while (numberLine.empty()) {
        if (lines.atEnd())
            return damaged(
                QT_TRANSLATE_NOOP("UserList", "\"all.ini\" поврежден: не указан номер активного пользователя."));
        numberLine = lines.next();
    }

    int32_t n = 0;
    try {
        n = strToInt(trimText(numberLine));
    } catch (const AppError &e) {
        // Where the value stands, so the player can find it.
        throw AppError("Users/all.ini, [current], line " + std::to_string(lines.lineNumber()) + ": " + e.what());
    }
    // slots counts the [current] line too: with two users followed by [current], the number 3 is
    // Damaged.
    if (n < 0 || size_t(n) >= slots.size())
        return damaged(QT_TRANSLATE_NOOP("UserList", "\"all.ini\" поврежден: нет пользователя с указанным номером."));

    std::string name = trimText(slots[size_t(n)]);
    const size_t space = name.find(' ');
    // Only a space ends the name: the slot " Ann 12" gives "Ann".
    if (space != std::string::npos)
        name = trimText(name.substr(0, space));
    if (name.empty())
        return damaged(QT_TRANSLATE_NOOP("UserList", "\"all.ini\" поврежден: у активного пользователя нет имени."));

    UserListResult r;
    r.outcome = UserListResult::Found;
    r.user = name;
    return r;
}

bool isUnsafeUserName(const std::string &name)
{
    // Only ".", ".." and names holding a slash or backslash count as unsafe; "..a" is not.
    return name == "." || name == ".." || name.find('/') != std::string::npos
        || name.find('\\') != std::string::npos;
}
