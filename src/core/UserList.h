#pragma once
#include <string>

// Finds the game's active user in the text of Users/all.ini: the lines after
// "[list]" up to and including "[current]" are the user slots (slot 0 first),
// the first non-empty line after "[current]" is the active slot's number, and
// the first word of that slot is the user's name.
struct UserListResult {
    enum Outcome { Found, Damaged };
    Outcome outcome = Damaged;
    std::string user;     // Found: the name (Windows-1251 bytes)
    std::string problem;  // Damaged: what the warning box says (UTF-8, Russian: translate it in context "UserList")
};

// Raises AppError("Users/all.ini, [current], line N: '<text>' is not a valid
// integer value") when the number line is no integer. A list that is cut short, overfull or points at no name
// ends as Damaged instead of searching past the end of the file.
UserListResult readActiveUser(const std::string &allIniContent);

// A user name that would lead out of the Users folder ("..", "a/b").
bool isUnsafeUserName(const std::string &name);
