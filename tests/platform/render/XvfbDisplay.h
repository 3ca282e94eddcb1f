#pragma once

// A private X server for window tests: started on a free display number, DISPLAY set for this
// process, stopped when the object goes.

#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace kivrana::test {

class XvfbDisplay {
public:
    static bool Available() { return access("/usr/bin/Xvfb", X_OK) == 0; }

    XvfbDisplay() {
        int fds[2];
        if (pipe(fds) != 0) {
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            std::string fd = std::to_string(fds[1]);
            execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24",
                  "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // Xvfb writes the display number once it accepts clients.
        char buffer[16] = {};
        ssize_t n = pid_ > 0 ? read(fds[0], buffer, sizeof(buffer) - 1) : -1;
        // Kept open while the server runs: it dies when a later write to it fails.
        pipe_ = fds[0];
        if (n > 0) {
            display_ = ":" + std::string(buffer, size_t(n) - (buffer[n - 1] == '\n' ? 1 : 0));
            setenv("DISPLAY", display_.c_str(), 1);
            unsetenv("SDL_VIDEODRIVER");
        }
    }
    ~XvfbDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (pipe_ >= 0) {
            close(pipe_);
        }
        unsetenv("DISPLAY");
    }
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    bool Ok() const { return !display_.empty(); }
    const std::string& Name() const { return display_; }

private:
    pid_t pid_ = -1;
    int pipe_ = -1;
    std::string display_;
};

} // namespace kivrana::test
