#pragma once

#include <atomic>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/Settings.h"

namespace kivrana {

struct MailMessage {
    std::string from;
    std::string to;
    std::string subject; // free text; it can never add header lines
    std::string body;    // any line ends; sent with CRLF
};

class IMailClient {
public:
    virtual ~IMailClient() = default;
    // Blocks until the server answered or the time-out passed. Returns false with *error set
    // (one line; never containing the password) on any failure.
    virtual bool Send(const MailMessage& message, std::string* error) = 0;
    // From any thread, when the game quits: a Send in flight on another thread gives up soon and
    // every later Send fails at once. A client that never waits has nothing to give up.
    virtual void Abort() {}
    // False for a client that never waits, as it only hands the message on (to the player's mail
    // app): the outbox then sends on the game thread, at once.
    virtual bool Waits() const { return true; }
};

// SMTP submission through libcurl: STARTTLS required, certificate and host name validated, login
// with the configured sender address and the password. A message with an empty from or to uses
// the configured address; an empty server means mail is not configured and Send fails at once.
class SmtpMailClient : public IMailClient {
public:
    explicit SmtpMailClient(MailSettings settings);
    bool Send(const MailMessage& message, std::string* error) override;
    void Abort() override { aborted_ = true; }

private:
    MailSettings settings_;
    std::atomic<bool> aborted_{false};
};

// Test double: records what was sent; FailWith makes every later Send fail.
class RecordingMailClient : public IMailClient {
public:
    bool Send(const MailMessage& message, std::string* error) override;
    void FailWith(std::string error) { failure_ = std::move(error); } // empty: succeed again
    const std::vector<MailMessage>& Sent() const { return sent_; }
    int Attempts() const { return attempts_; }

private:
    std::vector<MailMessage> sent_;
    std::string failure_;
    int attempts_ = 0;
};

// A bare address such as "name@example.org": ASCII, no spaces, brackets or control characters.
bool IsValidMailAddress(std::string_view address);
// A host name, an IPv4 address or an IPv6 address (bare or in brackets).
bool IsValidMailHost(std::string_view host);

// The message as it goes on the wire (headers, blank line, body; CRLF throughout).
std::string ComposeMailText(const MailMessage& message, std::time_t date);

} // namespace kivrana
