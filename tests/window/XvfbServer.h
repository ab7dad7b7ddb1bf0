// A private X server for the window tests: Xvfb on a display number it picks
// itself (-displayfd), so parallel tests never share a display and a machine
// without one (CI) runs them all the same. DISPLAY points at it while it lives.
#pragma once

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace windowtest {

class XvfbServer {
public:
    // Starts the server and waits (at most timeoutMs) until it takes connections.
    explicit XvfbServer(int timeoutMs = 10000) {
        int fds[2];
        if (::pipe(fds) != 0) {
            error_ = "cannot make a pipe";
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            const int devnull = ::open("/dev/null", O_WRONLY);
            if (devnull >= 0) {
                ::dup2(devnull, STDOUT_FILENO);
                ::dup2(devnull, STDERR_FILENO);
            }
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                     "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        if (pid_ < 0) {
            ::close(fds[0]);
            error_ = "cannot fork";
            return;
        }
        // Xvfb writes the display number once it is ready.
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        while (::poll(&p, 1, timeoutMs) > 0) {
            char c = 0;
            if (::read(fds[0], &c, 1) != 1 || c == '\n') {
                break;
            }
            number += c;
        }
        ::close(fds[0]);
        if (number.empty()) {
            error_ = "Xvfb did not start (is it installed? scripts/setup.sh installs it)";
            stop();
            return;
        }
        display_ = ":" + number;
        ::setenv("DISPLAY", display_.c_str(), 1);
        ::unsetenv("WAYLAND_DISPLAY");
    }
    ~XvfbServer() { stop(); }
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool ok() const { return !display_.empty(); }
    const std::string& display() const { return display_; }
    const std::string& error() const { return error_; }

private:
    void stop() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
            pid_ = -1;
        }
    }

    pid_t pid_ = -1;
    std::string display_;
    std::string error_;
};

} // namespace windowtest
