#pragma once

#include "platform/services/MailClient.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kivrana {

// What became of one mail handed to the outbox. Done turns true once; Sent and Error are read
// only after it has.
class MailDelivery {
public:
    bool Done() const { return done_.load(std::memory_order_acquire); }
    bool Sent() const { return sent_; }
    const std::string& Error() const { return error_; }

private:
    friend class MailOutbox;
    std::atomic<bool> done_{false};
    bool sent_ = false;
    std::string error_;
};

// Sends mail on a worker thread, one at a time in the order given, so the frames run on while a
// server answers. It calls nothing back: the game thread polls the delivery. A client that never
// waits (IMailClient::Waits) is called at once on the caller's thread: the browser has no thread
// to spare, and only its page may open the mail app.
class MailOutbox {
public:
    explicit MailOutbox(IMailClient& client) : client_(client) {}
    // Aborts the send in flight, fails the mail still waiting, waits for the worker and logs what
    // was given up.
    ~MailOutbox();
    MailOutbox(const MailOutbox&) = delete;
    MailOutbox& operator=(const MailOutbox&) = delete;

    std::shared_ptr<const MailDelivery> Send(MailMessage message);

private:
    struct Job {
        MailMessage message;
        std::shared_ptr<MailDelivery> delivery;
    };

    void Work();

    IMailClient& client_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::vector<std::string> givenUp_; // errors of the mail that failed once stopping
    std::thread worker_;
};

} // namespace kivrana
