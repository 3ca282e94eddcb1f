/*
 * Turns a mail message into a mailto: address and hands it to the URL opener. Send settles the
 * recipient and MailtoUrl joins the parts; the body has its line ends normalised before it is
 * percent-encoded, so each one travels as %0D%0A.
 */
#include "platform/services/MailtoMailClient.h"

#include <cstdio>

namespace kivrana {
namespace {

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// Works on bytes, so a UTF-8 character gives one escape per byte: C3 A9 becomes %C3%A9. keepAt
// leaves the @ of a recipient as it is.
std::string PercentEncoded(const std::string& text, bool keepAt = false) {
    std::string out;
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (Unreserved(c) || (keepAt && c == '@')) {
            out += ch;
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

// Mail apps expect CRLF in a mailto: body, whatever the text had.
std::string WithCrlf(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            out += "\r\n";
            // A CR LF pair is one line end; without the skip it would come out as two.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

std::string MailtoUrl(const std::string& to, const std::string& subject, const std::string& body) {
    return "mailto:" + PercentEncoded(to, true) + "?subject=" + PercentEncoded(subject) +
           "&body=" + PercentEncoded(WithCrlf(body));
}

MailtoMailClient::MailtoMailClient(IUrlOpener& opener, MailSettings settings)
    : opener_(opener), settings_(std::move(settings)) {}

bool MailtoMailClient::Send(const MailMessage& message, std::string* error) {
    const std::string& to = IsValidMailAddress(message.to) ? message.to : settings_.to;
    if (!IsValidMailAddress(to)) {
        if (error) {
            *error = "mail: no recipient address (mail.to in settings.json)";
        }
        return false;
    }
    opener_.Open(MailtoUrl(to, message.subject, message.body));
    return true;
}

} // namespace kivrana
