#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/services/MailClient.h"
#include "platform/services/MailOutbox.h"

namespace kivrana::test {

// Sets (or, with nullopt, removes) an environment variable and restores it afterwards.
class ScopedEnv {
public:
    ScopedEnv(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
        if (const char* old = std::getenv(name_.c_str())) {
            saved_ = old;
        }
        Apply(value);
    }
    ~ScopedEnv() { Apply(saved_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Apply(const std::optional<std::string>& value) {
        if (value) {
            setenv(name_.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }

    std::string name_;
    std::optional<std::string> saved_;
};

// Every log line written while it lives.
class LogCapture {
public:
    LogCapture()
        : token_(Log::AddSink([this](std::string_view line) {
              std::lock_guard lock(mutex_);
              lines_.emplace_back(line);
          })) {}
    ~LogCapture() { Log::RemoveSink(token_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    bool Contains(const std::string& text) const {
        for (const std::string& line : Lines()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    int token_;
};

// Waits (at most ten seconds) for the outbox's worker to finish a delivery.
inline bool AwaitDone(const MailDelivery& delivery) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!delivery.Done() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return delivery.Done();
}

// Holds every Send until the test lets mail through, as a slow server would; Abort lets the held
// ones fail. A send held ten seconds fails, so a caller that waits for it fails instead of hanging.
class GatedMailClient : public IMailClient {
public:
    bool Send(const MailMessage& message, std::string* error) override {
        std::unique_lock lock(mutex_);
        calls_.push_back({message, std::this_thread::get_id()});
        changed_.notify_all();
        if (!changed_.wait_for(lock, std::chrono::seconds(10),
                               [this] { return gate_ != Gate::Closed || aborted_; })) {
            *error = "held for ten seconds";
            return false;
        }
        if (aborted_ || gate_ == Gate::Fail) {
            *error = aborted_ ? "aborted" : failure_;
            return false;
        }
        sent_.push_back(message);
        return true;
    }
    void Abort() override {
        std::lock_guard lock(mutex_);
        aborted_ = true;
        changed_.notify_all();
    }

    // What the held and later sends do.
    void Hold() { SetGate(Gate::Closed, ""); }
    void Succeed() { SetGate(Gate::Succeed, ""); }
    void Fail(std::string error) { SetGate(Gate::Fail, std::move(error)); }

    // Waits (at most ten seconds) until Send has been called n times in all.
    bool AwaitCalls(size_t n) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return calls_.size() >= n; });
    }
    size_t Calls() const {
        std::lock_guard lock(mutex_);
        return calls_.size();
    }
    std::thread::id CallerOf(size_t call) const {
        std::lock_guard lock(mutex_);
        return calls_.at(call).second;
    }
    std::vector<MailMessage> Sent() const {
        std::lock_guard lock(mutex_);
        return sent_;
    }

private:
    enum class Gate { Closed, Succeed, Fail };
    void SetGate(Gate gate, std::string failure) {
        std::lock_guard lock(mutex_);
        gate_ = gate;
        failure_ = std::move(failure);
        changed_.notify_all();
    }

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    Gate gate_ = Gate::Closed;
    std::string failure_;
    bool aborted_ = false;
    std::vector<std::pair<MailMessage, std::thread::id>> calls_;
    std::vector<MailMessage> sent_;
};

} // namespace kivrana::test
