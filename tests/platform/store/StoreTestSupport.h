/*
 * Helpers shared by the store tests, which record log lines for the length of a scope and open,
 * read or alter a store's file. The byte and SQL helpers bypass PrefsStore, so a test can inspect
 * or disturb the file independently of it. A failed check inside a helper marks the test as failed
 * but does not stop the caller.
 */
#pragma once

#include "platform/core/Log.h"
#include "platform/store/PrefsStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace kivrana::storetest {

namespace fs = std::filesystem;

using TempDir = test::TempDir;

class LogCapture {
public:
    LogCapture() : token_(Log::AddSink([this](std::string_view line) { lines_.emplace_back(line); })) {}
    ~LogCapture() { Log::RemoveSink(token_); }
    // A copy would hold the same token and remove the sink twice.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }

private:
    // Must stay declared before token_, whose initialiser registers the sink: the vector has to
    // exist before a line can arrive.
    std::vector<std::string> lines_;
    int token_;
};

// Names parameterised cases after their "name" member.
struct CaseName {
    template <class Param> std::string operator()(const ::testing::TestParamInfo<Param>& param) const {
        return param.param.name;
    }
};

// Returns null after recording the error, so callers need their own ASSERT_TRUE before using the
// store.
inline std::unique_ptr<PrefsStore> OpenStore(const fs::path& file) {
    std::string error;
    auto store = PrefsStore::Open(file, &error);
    EXPECT_NE(store, nullptr) << error;
    return store;
}

inline std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Runs SQL on the file with a connection of its own, bypassing PrefsStore.
inline void ExecSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    EXPECT_EQ(rc, SQLITE_OK) << (message ? message : "") << " in: " << sql;
    sqlite3_free(message);
    sqlite3_close(db);
}

} // namespace kivrana::storetest
