#include "platform/core/Log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace kivrana {
namespace {

struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    std::map<int, Log::Sink> sinks;
    int nextToken = 1;
    bool quiet = false;
};

LogState& State() {
    static LogState state;
    return state;
}

void Write(std::string_view prefix, std::string_view line) {
    LogState& s = State();
    std::map<int, Log::Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        if (!s.quiet) {
            std::fprintf(stderr, "%.*s%.*s\n", int(prefix.size()), prefix.data(), int(line.size()),
                         line.data());
        }
        if (s.file) {
            std::fprintf(s.file, "%.*s%.*s\n", int(prefix.size()), prefix.data(), int(line.size()),
                         line.data());
            std::fflush(s.file);
        }
        sinks = s.sinks;
    }
    for (auto& [token, sink] : sinks) {
        sink(line);
    }
}

} // namespace

void Log::Info(std::string_view line) {
    Write("", line);
}
void Log::Warning(std::string_view line) {
    Write("warning: ", line);
}
void Log::Error(std::string_view line) {
    Write("error: ", line);
}

void Log::OpenFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    if (!path.empty()) {
        s.file = std::fopen(path.c_str(), "a");
    }
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int token = s.nextToken++;
    s.sinks.emplace(token, std::move(sink));
    return token;
}

void Log::RemoveSink(int token) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(token);
}

void Log::SetQuiet(bool quiet) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.quiet = quiet;
}

} // namespace kivrana
