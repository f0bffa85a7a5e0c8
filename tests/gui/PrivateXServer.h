#pragma once
// An X server of the test's own (Xvfb on a free display number) for tests
// of system-wide X11 behaviour: they grab keys and send key presses, which
// must never reach a developer's desktop. Start it before the application
// object; it points DISPLAY at itself and selects Qt's xcb platform.
#include <QByteArray>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

class PrivateXServer {
public:
    PrivateXServer()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            // -noreset: a server that resets when its last client leaves
            // turns away whoever connects during the reset.
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-noreset", "-screen", "0", "800x600x24", "-nolisten",
                   "tcp", static_cast<char *>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // Xvfb writes its display number to the pipe once it accepts clients.
        std::string number;
        pollfd ready{fds[0], POLLIN, 0};
        char c;
        while (m_pid > 0 && poll(&ready, 1, 15000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty()) {
            stop();
            return;
        }
        m_display = ":" + QByteArray::fromStdString(number);
        qputenv("DISPLAY", m_display);
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    ~PrivateXServer() { stop(); }
    PrivateXServer(const PrivateXServer &) = delete;
    PrivateXServer &operator=(const PrivateXServer &) = delete;

    bool running() const { return !m_display.isEmpty(); }

private:
    void stop()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
        m_pid = -1;
    }

    pid_t m_pid = -1;
    QByteArray m_display;
};
