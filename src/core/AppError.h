#pragma once
#include <stdexcept>
#include <string>

// An error raised inside the load or the save pass. The passes stop where it
// is raised and the window shows its message in an error box. The message is
// UTF-8 text (file bytes that went into it were decoded from Windows-1251).
class AppError : public std::runtime_error {
public:
    explicit AppError(const std::string &message) : std::runtime_error(message) {}
};
