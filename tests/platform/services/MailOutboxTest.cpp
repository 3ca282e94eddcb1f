#include "platform/services/MailOutbox.h"

#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "platform/services/ServicesTestSupport.h"

namespace kivrana {
namespace {

using test::AwaitDone;
using test::GatedMailClient;

MailMessage Mail(const std::string& subject) {
    return {"game@example.org", "team@example.org", subject, "body\n"};
}

TEST(MailOutboxTest, SendsOnAWorkerOneAtATimeInTheOrderGiven) {
    GatedMailClient client;
    MailOutbox outbox(client);
    auto first = outbox.Send(Mail("first"));
    auto second = outbox.Send(Mail("second"));
    // The worker may not have started yet, and CallerOf(0) would throw on an empty call list.
    ASSERT_TRUE(client.AwaitCalls(1));
    EXPECT_NE(client.CallerOf(0), std::this_thread::get_id());
    EXPECT_FALSE(first->Done()) << "Send returned while the server is still answering";
    EXPECT_FALSE(second->Done());
    EXPECT_EQ(client.Calls(), 1u) << "the second mail waits for the first";

    // The gate stays open after this, so one call lets the held first mail through and the second
    // one behind it.
    client.Succeed();
    ASSERT_TRUE(AwaitDone(*first));
    ASSERT_TRUE(AwaitDone(*second));
    EXPECT_TRUE(first->Sent());
    EXPECT_TRUE(second->Sent());
    ASSERT_EQ(client.Sent().size(), 2u);
    EXPECT_EQ(client.Sent()[0].subject, "first");
    EXPECT_EQ(client.Sent()[1].subject, "second");

    // Set before the send, because the gate is still open from above and the third mail would
    // otherwise succeed.
    client.Fail("server said no");
    auto refused = outbox.Send(Mail("third"));
    ASSERT_TRUE(AwaitDone(*refused));
    EXPECT_FALSE(refused->Sent());
    EXPECT_EQ(refused->Error(), "server said no");
}

// Quitting with a mail held by the server: the outbox gives it up instead of waiting for it.
TEST(MailOutboxTest, GoingAwayAbortsTheSendInFlightAndFailsTheMailWaiting) {
    GatedMailClient client;
    auto outbox = std::make_unique<MailOutbox>(client);
    auto held = outbox->Send(Mail("held"));
    auto waiting = outbox->Send(Mail("waiting"));
    ASSERT_TRUE(client.AwaitCalls(1));

    // Destroyed on another thread so that this one can put a time limit on it. The future's own
    // destructor also waits for that thread, which is why the branch below opens the gate before
    // it fails.
    auto gone = std::async(std::launch::async, [&] { outbox.reset(); });
    if (gone.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        client.Succeed(); // let the worker end so the test can report instead of hanging
        gone.wait();
        FAIL() << "the outbox waited for the held mail";
    }
    // The deliveries are still readable although the outbox that made them is gone.
    ASSERT_TRUE(held->Done());
    ASSERT_TRUE(waiting->Done());
    EXPECT_FALSE(held->Sent());
    EXPECT_FALSE(waiting->Sent());
    EXPECT_TRUE(client.Sent().empty());
}

// The browser's mail client only hands the message to the page, which only its own thread may do.
class HandingOnMailClient : public RecordingMailClient {
public:
    bool Send(const MailMessage& message, std::string* error) override {
        caller_ = std::this_thread::get_id();
        return RecordingMailClient::Send(message, error);
    }
    bool Waits() const override { return false; }
    std::thread::id Caller() const { return caller_; }

private:
    std::thread::id caller_;
};

TEST(MailOutboxTest, AClientThatNeverWaitsIsCalledAtOnceOnTheCallersThread) {
    HandingOnMailClient client;
    MailOutbox outbox(client);
    auto handed = outbox.Send(Mail("now"));
    // No AwaitDone here: the result has to be there when Send returns.
    EXPECT_TRUE(handed->Done());
    EXPECT_TRUE(handed->Sent());
    EXPECT_EQ(client.Caller(), std::this_thread::get_id());
    ASSERT_EQ(client.Sent().size(), 1u);
    EXPECT_EQ(client.Sent()[0].subject, "now");

    client.FailWith("mail: no recipient address");
    auto refused = outbox.Send(Mail("later"));
    EXPECT_TRUE(refused->Done());
    EXPECT_FALSE(refused->Sent());
    EXPECT_EQ(refused->Error(), "mail: no recipient address");
}

} // namespace
} // namespace kivrana
