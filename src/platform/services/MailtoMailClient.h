#pragma once

#include "platform/services/MailClient.h"
#include "platform/services/Settings.h"
#include "platform/services/UrlOpener.h"

#include <string>

namespace kivrana {

// Mail without a server or a password: the player's own mail app opens with the message through a
// mailto: address, and the player sends it from there. Send succeeds once the address is handed to
// the URL opener; it fails at once, opening nothing, when there is no valid recipient (the
// message's, else the configured one). The sender address plays no part: the mail app has its own.
class MailtoMailClient : public IMailClient {
public:
    MailtoMailClient(IUrlOpener& opener, MailSettings settings);
    bool Send(const MailMessage& message, std::string* error) override;
    bool Waits() const override { return false; }

private:
    IUrlOpener& opener_;
    MailSettings settings_;
};

// "mailto:<to>?subject=...&body=..." with every character outside the unreserved set
// percent-encoded as UTF-8 and the body's line ends as CRLF (RFC 6068).
std::string MailtoUrl(const std::string& to, const std::string& subject, const std::string& body);

} // namespace kivrana
