#pragma once
#include <stdexcept>
#include <string>

// An error raised inside the load or the save pass. The passes stop where it
// is raised and the window shows its message in an error box. The message is
// UTF-8 text (file bytes that went into it were decoded from Windows-1251).
class AppError : public std::runtime_error {
public:
    explicit AppError(const std::string &message) : std::runtime_error(visible(message)) {}

private:
    // A NUL byte from a file would end the message where it stands (the
    // message is read as a C string): it is shown as \0.
    static std::string visible(const std::string &message)
    {
        std::string out;
        out.reserve(message.size());
        for (char c : message) {
            if (c == '\0')
                out += "\\0";
            else
                out += c;
        }
        return out;
    }
};
