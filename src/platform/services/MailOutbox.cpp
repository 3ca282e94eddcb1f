/*
 * Sends mail without holding up the caller, who gets a shared record that later tells the outcome.
 * A client that waits is run on one worker thread, started by the first message and fed in order
 * from a queue guarded by a mutex. On destruction the client is aborted, the worker empties the
 * queue, and failures from that phase are logged.
 */
#include "platform/services/MailOutbox.h"

#include "platform/core/Log.h"

namespace kivrana {

MailOutbox::~MailOutbox() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Must follow stopping_, so that a send failing through this abort is recorded as given up.
    client_.Abort();
    wake_.notify_all();
    if (worker_.joinable()) {
        worker_.join();
    }
    for (const std::string& error : givenUp_) {
        Log::Warning("unsent mail given up at quit: " + error);
    }
}

std::shared_ptr<const MailDelivery> MailOutbox::Send(MailMessage message) {
    auto delivery = std::make_shared<MailDelivery>();
    if (!client_.Waits()) {
        delivery->sent_ = client_.Send(message, &delivery->error_);
        delivery->done_.store(true, std::memory_order_release);
        return delivery;
    }
    std::lock_guard lock(mutex_);
    jobs_.push_back({std::move(message), delivery});
    if (!worker_.joinable()) {
        worker_ = std::thread([this] { Work(); });
    }
    wake_.notify_one();
    return delivery;
}

void MailOutbox::Work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Once stopping, the aborted client fails what is left at once.
            if (jobs_.empty()) {
                return;
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        std::string error;
        bool sent = client_.Send(job.message, &error);
        if (!sent) {
            std::lock_guard lock(mutex_);
            if (stopping_) {
                givenUp_.push_back(error);
            }
        }
        job.delivery->sent_ = sent;
        job.delivery->error_ = std::move(error);
        // Stored last with release order: a reader that loads done_ with acquire and sees true
        // also sees the result.
        job.delivery->done_.store(true, std::memory_order_release);
    }
}

} // namespace kivrana
