#pragma once

// The built game in a real window on a private X server, driven by real X pointer and key events
// through xdotool, as a player's mouse would drive it. Where to point comes from the game itself:
// a headless run of the same screen prints every element's window rectangle (--dump-ui).

#include "support/RunGame.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kivrana::test {

inline constexpr const char* kXdotool = "/usr/bin/xdotool";

struct UiBox {
    int x = 0, y = 0, w = 0, h = 0;
    int CentreX() const { return x + w / 2; }
    int CentreY() const { return y + h / 2; }
};

// NAME x=.. y=.. w=.. h=.. lines of --dump-ui; the first element of a name wins.
inline std::map<std::string, UiBox> ParseUiDump(const std::string& out) {
    std::map<std::string, UiBox> boxes;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        size_t at = line.rfind(" x=");
        UiBox b;
        if (at == std::string::npos ||
            std::sscanf(line.c_str() + at, " x=%d y=%d w=%d h=%d", &b.x, &b.y, &b.w, &b.h) != 4) {
            continue;
        }
        boxes.try_emplace(line.substr(0, at), b);
    }
    return boxes;
}

inline std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs a program without a shell and waits for it; its exit status, or -1.
inline int Spawn(const std::vector<std::string>& args, const std::string& outFile = "/dev/null") {
    std::vector<char*> argv;
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (rc != 0 || waitpid(pid, &status, 0) != pid) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// One run of the game in a window on the display named by DISPLAY.
class GameWindow {
public:
    using Clock = std::chrono::steady_clock;

    GameWindow(const std::string& dir, const std::vector<std::string>& args) : dir_(dir) {
        std::vector<std::string> all{KIVRANA_BINARY};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (const std::string& a : all) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, (dir + "/out.txt").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, (dir + "/err.txt").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        setenv("ALSOFT_DRIVERS", "null", 1);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
    }
    ~GameWindow() { Stop(); }
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    std::string Err() const { return ReadWhole(dir_ + "/err.txt"); }
    std::string Out() const { return ReadWhole(dir_ + "/out.txt"); }

    // Waits until the log holds `text` at least `count` times; false after `seconds`.
    bool WaitForLog(const std::string& text, int count = 1, double seconds = 90) const {
        auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < end) {
            std::string err = Err();
            int n = 0;
            for (size_t at = err.find(text); at != std::string::npos; at = err.find(text, at + 1)) {
                ++n;
            }
            if (n >= count) {
                return true;
            }
            if (Exited()) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // The window's X id, once it is mapped.
    bool FindWindow() {
        std::string out = dir_ + "/window.txt";
        if (Spawn({kXdotool, "search", "--sync", "--onlyvisible", "--name", "^Kivrana$"}, out) != 0) {
            return false;
        }
        std::istringstream ids(ReadWhole(out));
        return bool(ids >> window_);
    }

    bool MoveTo(const UiBox& b) {
        return Spawn({kXdotool, "mousemove", "--window", window_, std::to_string(b.CentreX()),
                      std::to_string(b.CentreY())}) == 0;
    }
    bool Click(const UiBox& b) { return MoveTo(b) && Xdo({"click", "1"}); }
    bool Xdo(const std::vector<std::string>& args) {
        std::vector<std::string> all{kXdotool};
        all.insert(all.end(), args.begin(), args.end());
        return Spawn(all) == 0;
    }

    // Asks the game to quit as the window manager would (SIGTERM becomes a quit event), then waits.
    std::optional<int> Stop(double seconds = 30) {
        if (pid_ <= 0) {
            return status_;
        }
        kill(pid_, SIGTERM);
        auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < end && !Exited()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!Exited()) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
        return status_;
    }

private:
    bool Exited() const {
        if (status_) {
            return true;
        }
        int raw = 0;
        if (pid_ > 0 && waitpid(pid_, &raw, WNOHANG) == pid_) {
            status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
            pid_ = -1;
            return true;
        }
        return false;
    }

    std::string dir_;
    mutable pid_t pid_ = -1;
    mutable std::optional<int> status_;
    std::string window_;
};

} // namespace kivrana::test
