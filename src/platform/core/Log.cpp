/*
 * Writes log lines to standard error, to an optional file and to registered sinks. Info passes its
 * line on untouched, while Warning and Error first reduce theirs to one short line; all three meet
 * in Write. One mutex guards the shared state, and sinks are called only after it is released.
 */
#include "platform/core/Log.h"

#include "platform/core/RegularFile.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <string>

namespace kivrana {
namespace {

struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    std::map<int, Log::Sink> sinks;
    int nextToken = 1;
    bool quiet = false;
};

// Created on first use, so code running during static initialisation can already log.
LogState& State() {
    static LogState state;
    return state;
}

// Moves a cut off the middle of a UTF-8 sequence.
size_t CharStart(std::string_view text, size_t at) {
    // Continuation bytes have the form 10xxxxxx. A cut between the two bytes of "é" (C3 A9) moves
    // back to C3, so the character stays whole.
    while (at > 0 && at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) {
        --at;
    }
    return at;
}

std::string OneLine(std::string_view line) {
    // The end keeps at least 666 bytes and the start at most 1334. A 3000-byte ASCII line loses
    // its middle 1000, and the note gives that number. Escapes are added after the cut, so the
    // result can exceed kMaxLineBytes.
    constexpr size_t kKeepEnd = Log::kMaxLineBytes / 3;
    std::string_view head = line, tail;
    if (line.size() > Log::kMaxLineBytes) {
        head = line.substr(0, CharStart(line, Log::kMaxLineBytes - kKeepEnd));
        tail = line.substr(CharStart(line, line.size() - kKeepEnd));
    }
    std::string out;
    auto append = [&](std::string_view part) {
        for (char c : part) {
            auto byte = static_cast<unsigned char>(c);
            if (c == '\n') {
                out += "\\n";
            } else if (byte < 0x20 || byte == 0x7f) {
                // Four characters such as \x1b and the terminating zero.
                char hex[5];
                std::snprintf(hex, sizeof hex, "\\x%02x", byte);
                out += hex;
            } else {
                out += c;
            }
        }
    };
    append(head);
    if (!tail.empty()) {
        out += " [... " + std::to_string(line.size() - head.size() - tail.size()) + " bytes ...] ";
        append(tail);
    }
    return out;
}

void Put(std::FILE* to, std::string_view prefix, std::string_view line) {
    std::fwrite(prefix.data(), 1, prefix.size(), to);
    std::fwrite(line.data(), 1, line.size(), to);
    std::fputc('\n', to);
}

void Write(std::string_view prefix, std::string_view line) {
    LogState& s = State();
    // Sinks run from a copy, outside the lock, so one may itself log or add and remove sinks
    // without deadlocking. A sink removed in the meantime can still receive this line.
    std::map<int, Log::Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        if (!s.quiet) {
            Put(stderr, prefix, line);
        }
        if (s.file) {
            Put(s.file, prefix, line);
            std::fflush(s.file);
        }
        sinks = s.sinks;
    }
    // Sinks get the line without its prefix, and SetQuiet doesn't affect them.
    for (auto& [token, sink] : sinks) {
        sink(line);
    }
}

} // namespace

void Log::Info(std::string_view line) {
    Write("", line);
}
void Log::Warning(std::string_view line) {
    Write("warning: ", OneLine(line));
}
void Log::Error(std::string_view line) {
    Write("error: ", OneLine(line));
}

void Log::OpenFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    std::string error;
    // On failure the file stays null and logging goes on without it. The warning is printed
    // directly because Write would lock the mutex already held here.
    if (!path.empty() && !(s.file = OpenRegularFileToAppend(path, &error)) && !s.quiet) {
        std::fprintf(stderr, "warning: log file %s: %s; the log goes to standard error only\n", path.c_str(),
                     error.c_str());
    }
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Tokens count up and are not reused, so an old token can't remove a newer sink.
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
