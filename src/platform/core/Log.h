#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace kivrana {

// One line per call to standard error (and the log file once one is opened).
// Game lines (Info) are written exactly as given. Warnings and errors name outside input, so they
// are kept to one short line: control characters are written as escapes ("\n", "\x00") and a
// line longer than kMaxLineBytes keeps its start and its end around a note of what was left out.
class Log {
public:
    static constexpr size_t kMaxLineBytes = 2000;

    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);

    // Also append every line to this file (the data directory's log); empty closes it.
    static void OpenFile(const std::string& path);

    // Tests observe lines through a sink; returns a token for RemoveSink.
    using Sink = std::function<void(std::string_view line)>;
    static int AddSink(Sink sink);
    static void RemoveSink(int token);

    // Silences standard error (tests that expect noisy input).
    static void SetQuiet(bool quiet);
};

} // namespace kivrana
