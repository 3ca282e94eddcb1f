/*
 * Checks, composes and sends plain-text UTF-8 mail over SMTP with libcurl. Send fills empty
 * addresses from the settings, validates what will reach the protocol, then lets Transfer compose
 * the text, which libcurl pulls through ReadPayload while it polls the abort flag through
 * StopWhenAborted. A failed transfer is turned into one line for the caller's error string.
 * Composing and address checks need no network and are built for the browser too; the transfer
 * part is not. A recording client keeps messages in memory instead of sending them.
 */
#include "platform/services/MailClient.h"

#include <array>
#include <cstdio>
#include <memory>
#include <mutex>
#include <random>

// The browser build has no SMTP (nor libcurl): its feedback goes through the player's mail app.
#ifndef __EMSCRIPTEN__
#include <curl/curl.h>
#endif

#include "platform/core/Log.h"

namespace kivrana {
namespace {

constexpr size_t kMaxLineOctets = 998; // SMTP's limit, without the CRLF
// The limit for one encoded line, counting the "=" of a soft line break but not the CRLF.
constexpr size_t kQpLineChars = 76;
// 39 bytes become 52 Base64 characters; with 9 for "Subject: " and 12 for the encoded-word marks,
// that makes 73.
constexpr size_t kSubjectChunkOctets = 39; // keeps "Subject: =?UTF-8?B?...?=" under 78 characters
constexpr int kDefaultTimeoutSeconds = 15;

bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7f;
}

// Header text can never contain a line break, so it can never start a header of its own.
std::string HeaderSafe(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (IsControl(static_cast<unsigned char>(c))) {
            c = ' ';
        }
    }
    return out;
}

// Packs three bytes into 24 bits and writes them as four 6-bit digits; a short tail is padded with
// "=". "Hi" becomes "SGk=".
std::string Base64(std::string_view bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    // Written as i + 2 < size because size() - 2 would wrap around for inputs shorter than two
    // bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        unsigned v = unsigned(static_cast<unsigned char>(bytes[i])) << 16 |
                     unsigned(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                     static_cast<unsigned char>(bytes[i + 2]);
        out += {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], kAlphabet[(v >> 6) & 63], kAlphabet[v & 63]};
    }
    // One or two bytes are left here. Their absent low bits stay zero, and the padding tells the
    // reader how many bytes to drop.
    if (size_t rest = bytes.size() - i; rest > 0) {
        unsigned v = unsigned(static_cast<unsigned char>(bytes[i])) << 16;
        if (rest == 2) {
            v |= unsigned(static_cast<unsigned char>(bytes[i + 1])) << 8;
        }
        out +=
            {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], rest == 2 ? kAlphabet[(v >> 6) & 63] : '=', '='};
    }
    return out;
}

// Length of the UTF-8 sequence a lead byte starts; stray bytes count as one.
size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xf0 && lead < 0xf8) {
        return 4;
    }
    if (lead >= 0xe0) {
        return lead < 0xf0 ? 3 : 1;
    }
    return lead >= 0xc0 ? 2 : 1;
}

// RFC 2047 encoded-words, folded, never splitting a character across two words.
std::string EncodedWords(std::string_view text) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        size_t end = i;
        while (end < text.size()) {
            // The clamp keeps a sequence cut off at the end of the text from reaching past it.
            size_t next = std::min(text.size(), end + SequenceLength(static_cast<unsigned char>(text[end])));
            // The word closes before the character that would overflow it: of 20 two-byte
            // characters, 19 (38 bytes) go into the first word and one into the second. The end >
            // i test lets at least one character in, so the outer loop advances.
            if (next - i > kSubjectChunkOctets && end > i) {
                break;
            }
            end = next;
        }
        out +=
            (out.empty() ? "" : "\r\n ") + std::string("=?UTF-8?B?") + Base64(text.substr(i, end - i)) + "?=";
        i = end;
    }
    return out;
}

// Sends short ASCII subjects as they are and encodes the rest. The 100 bytes held back leave room
// for the header name on the same line.
std::string SubjectValue(std::string_view subject) {
    std::string safe = HeaderSafe(subject);
    // A subject that itself contains "=?" is encoded too, or a mail reader could take it for an
    // encoded-word and change what is shown.
    bool plain = safe.size() <= kMaxLineOctets - 100 && safe.find("=?") == std::string::npos;
    for (char c : safe) {
        plain = plain && static_cast<unsigned char>(c) < 0x80;
    }
    return plain ? safe : EncodedWords(safe);
}

std::string DateValue(std::time_t when) {
    // Fixed English names: the date must not follow the process locale.
    static constexpr std::array<const char*, 7> kDays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm utc{};
    // UTC matches the fixed +0000 written below; local time here would give a wrong moment.
    gmtime_r(&when, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d +0000", kDays[utc.tm_wday], utc.tm_mday,
                  kMonths[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

// Joins two random numbers and the time, so that messages sent within the same second still
// differ. The sender's domain is used only if it passes the host check; otherwise a fixed name
// takes its place, which keeps the header well formed.
std::string MessageId(std::string_view from, std::time_t when) {
    std::random_device random;
    char text[48];
    std::snprintf(text, sizeof text, "<%08x%08x.%lld@", random(), random(), static_cast<long long>(when));
    size_t at = from.find('@');
    std::string domain = at == std::string_view::npos ? "" : HeaderSafe(from.substr(at + 1));
    return text + (IsValidMailHost(domain) ? domain : std::string("kivrana.invalid")) + ">";
}

// Treats CRLF, a lone CR and a lone LF as one line end each: "a\r\n\nb" gives "a", an empty line
// and "b". A final line end adds no extra empty line. The views point into body, which must
// outlive them.
std::vector<std::string_view> SplitLines(std::string_view body) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < body.size(); ++i) {
        if (body[i] == '\r' || body[i] == '\n') {
            lines.push_back(body.substr(start, i - start));
            if (body[i] == '\r' && i + 1 < body.size() && body[i + 1] == '\n') {
                ++i;
            }
            start = i + 1;
        }
    }
    if (start < body.size()) {
        lines.push_back(body.substr(start));
    }
    return lines;
}

std::string QuotedPrintableLine(std::string_view line) {
    std::string out;
    size_t width = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        auto c = static_cast<unsigned char>(line[i]);
        bool last = i + 1 == line.size();
        // A space or tab at the end of a line is encoded, as mail relays may strip trailing
        // blanks. "=" is encoded because it starts an escape.
        bool literal = (c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !last);
        char token[4];
        if (literal) {
            token[0] = char(c);
            token[1] = '\0';
        } else {
            std::snprintf(token, sizeof token, "=%02X", c);
        }
        size_t size = std::char_traits<char>::length(token);
        // One column is kept for the "=" of the soft break. The whole token is measured before it
        // is added, so an escape such as =C3 is not split between lines.
        if (width + size > kQpLineChars - 1) {
            out += "=\r\n";
            width = 0;
        }
        out += token;
        width += size;
    }
    return out;
}

struct Body {
    std::string encoding;
    std::string text;
};

// 8bit while every line fits SMTP's line limit; quoted-printable otherwise.
Body EncodeBody(std::string_view body) {
    std::vector<std::string_view> lines = SplitLines(body);
    bool eightBit = true;
    for (std::string_view line : lines) {
        // A NUL byte also rules out 8bit. One unsuitable line switches the whole body, since the
        // header names a single encoding for it.
        eightBit = eightBit && line.size() <= kMaxLineOctets && line.find('\0') == std::string_view::npos;
    }
    Body out{eightBit ? "8bit" : "quoted-printable", {}};
    for (std::string_view line : lines) {
        out.text += eightBit ? std::string(line) : QuotedPrintableLine(line);
        out.text += "\r\n";
    }
    return out;
}

#ifndef __EMSCRIPTEN__
// A one-line error that can never carry the password, whatever a library put in it.
std::string Scrubbed(std::string text, const std::string& password) {
    for (char& c : text) {
        if (IsControl(static_cast<unsigned char>(c))) {
            c = ' ';
        }
    }
    for (size_t at; !password.empty() && (at = text.find(password)) != std::string::npos;) {
        text.replace(at, password.size(), "***");
    }
    return text;
}
#endif

// Returns false so that callers can report and leave in one statement. A null error pointer just
// drops the text.
bool Fail(std::string* error, std::string text) {
    if (error) {
        *error = std::move(text);
    }
    return false;
}

#ifndef __EMSCRIPTEN__
// libcurl's global set-up must come before its first handle, and clients may send from different
// threads; call_once makes late callers wait until it has finished.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The part of the payload not yet handed to libcurl. It owns nothing, so the payload string must
// live until the transfer ends.
struct Upload {
    std::string_view rest;
};

// libcurl calls this repeatedly for the next piece. It hands over no more than the buffer holds;
// the 0 returned once rest is empty marks the end of the message.
size_t ReadPayload(char* buffer, size_t size, size_t count, void* user) {
    auto* upload = static_cast<Upload*>(user);
    size_t n = std::min(size * count, upload->rest.size());
    std::copy_n(upload->rest.data(), n, buffer);
    upload->rest.remove_prefix(n);
    return n;
}

// Polled by libcurl about once a second even while the server is silent; non-zero ends the transfer.
int StopWhenAborted(void* aborted, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(aborted)->load() ? 1 : 0;
}

// Lets unique_ptr release both the transfer handle and the recipient list, each with its own
// libcurl call.
struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

std::string ServerName(const MailSettings& s) {
    // A bare IPv6 address needs brackets, or its colons would run into the port: "a::b" with port
    // 25 becomes "[a::b]:25".
    bool ipv6 = s.server.find(':') != std::string::npos && s.server.front() != '[';
    return (ipv6 ? "[" + s.server + "]" : s.server) + ":" + std::to_string(s.port);
}

std::string DescribeFailure(CURLcode code, const char* detail, long response, const MailSettings& s,
                            const std::string& user) {
    std::string server = ServerName(s);
    // The error buffer holds the more specific text when libcurl filled it; otherwise the general
    // text for the code is used.
    std::string why = *detail ? detail : curl_easy_strerror(code);
    switch (code) {
    case CURLE_LOGIN_DENIED:
        return "mail: login as " + user + " refused by " + server;
    case CURLE_USE_SSL_FAILED:
        return "mail: " + server + " does not offer STARTTLS; nothing is sent without TLS";
    case CURLE_PEER_FAILED_VERIFICATION:
        return "mail: the certificate of " + server + " is not trusted: " + why;
    case CURLE_SSL_CACERT_BADFILE:
        return "mail: cannot use the certificate authority file \"" + s.caFile + "\": " + why;
    case CURLE_OPERATION_TIMEDOUT:
        return "mail: " + server + " timed out after " + std::to_string(s.timeoutSeconds) + " s: " + why;
    case CURLE_COULDNT_RESOLVE_HOST:
        return "mail: cannot resolve the mail server " + s.server;
    case CURLE_COULDNT_CONNECT:
        return "mail: cannot connect to " + server + ": " + why;
    case CURLE_ABORTED_BY_CALLBACK:
        return "mail: sending through " + server + " stopped: the game is quitting";
    default:
        return "mail: sending through " + server + " failed: " + why +
               (response > 0 ? " (server answered " + std::to_string(response) + ")" : "");
    }
}
#endif

} // namespace

// Requires exactly one "@" with something on both sides. The refused characters include the angle
// brackets, since Transfer wraps the address in them for the SMTP commands.
bool IsValidMailAddress(std::string_view address) {
    size_t at = address.find('@');
    if (at == 0 || at == std::string_view::npos || at + 1 == address.size() ||
        address.find('@', at + 1) != std::string_view::npos) {
        return false;
    }
    for (char c : address) {
        auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7f ||
            std::string_view("<>()[],;:\"\\").find(c) != std::string_view::npos) {
            return false;
        }
    }
    return true;
}

bool IsValidMailHost(std::string_view host) {
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
        // Brackets are accepted only around an address with a colon, so "[example.org]" is
        // refused.
        if (host.find(':') == std::string_view::npos) {
            return false;
        }
    }
    if (host.empty() || host.size() > 253 || host.front() == '-' || host.front() == '.') {
        return false;
    }
    // A colon switches the allowed set: hex digits, colons and dots for IPv6, otherwise letters,
    // digits, hyphens and dots.
    bool ipv6 = host.find(':') != std::string_view::npos;
    for (char c : host) {
        bool hex = (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || (c >= '0' && c <= '9');
        bool name = hex || (c >= 'g' && c <= 'z') || (c >= 'G' && c <= 'Z') || c == '-';
        if (!(c == '.' || (ipv6 ? hex || c == ':' : name))) {
            return false;
        }
    }
    return true;
}

std::string ComposeMailText(const MailMessage& message, std::time_t date) {
    // The body is encoded first because a header above it has to name the encoding chosen.
    Body body = EncodeBody(message.body);
    std::string text;
    text += "Date: " + DateValue(date) + "\r\n";
    text += "From: " + HeaderSafe(message.from) + "\r\n";
    text += "To: " + HeaderSafe(message.to) + "\r\n";
    text += "Subject: " + SubjectValue(message.subject) + "\r\n";
    text += "Message-ID: " + MessageId(message.from, date) + "\r\n";
    text += "MIME-Version: 1.0\r\n";
    text += "Content-Type: text/plain; charset=UTF-8\r\n";
    text += "Content-Transfer-Encoding: " + body.encoding + "\r\n";
    text += "\r\n";
    text += body.text;
    return text;
}

SmtpMailClient::SmtpMailClient(MailSettings settings) : settings_(std::move(settings)) {
    // libcurl reads a total time-out of 0 as no limit, which could leave Send blocked on a silent
    // server.
    if (settings_.timeoutSeconds <= 0) {
        settings_.timeoutSeconds = kDefaultTimeoutSeconds;
    }
}

#ifndef __EMSCRIPTEN__
namespace {

// Each of these ends up in the URL or an SMTP command, where a stray character changes the protocol.
std::string Problem(const MailSettings& s, const MailMessage& m, const std::string& user) {
    // Comes before the host check, which also refuses an empty name but would give a misleading
    // message.
    if (s.server.empty()) {
        return "mail: not configured (no mail.server in settings.json)";
    }
    if (!IsValidMailHost(s.server) || s.port < 1 || s.port > 65535) {
        return "mail: the mail server \"" + Scrubbed(s.server, s.password) + "\" is not a host name";
    }
    if (!IsValidMailAddress(m.from) || !IsValidMailAddress(m.to) || !IsValidMailAddress(user)) {
        return "mail: sender and recipient must be plain addresses such as name@example.org";
    }
    if (s.password.empty()) {
        return std::string("mail: no password; set ") + Settings::kPasswordVariable +
               " or mail.password_file";
    }
    return {};
}

// Sets up and runs one blocking transfer. The recipient list, the payload and the upload state are
// used by libcurl during the call, so they are locals that last until curl_easy_perform returns.
CURLcode Transfer(CURL* c, const MailSettings& s, const MailMessage& m, const std::string& user,
                  std::atomic<bool>* aborted, char* detail) {
    std::string url = "smtp://" + ServerName(s);
    std::string mailFrom = "<" + m.from + ">";
    std::unique_ptr<curl_slist, CurlDeleter> recipients(
        curl_slist_append(nullptr, ("<" + m.to + ">").c_str()));
    std::string payload = ComposeMailText(m, std::time(nullptr));
    Upload upload{payload};

    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp");
    // Makes TLS a condition of the transfer: without it libcurl stops instead of logging in over
    // plain text.
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 demands that the certificate names the host being contacted.
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!s.caFile.empty()) {
        curl_easy_setopt(c, CURLOPT_CAINFO, s.caFile.c_str());
    }
    curl_easy_setopt(c, CURLOPT_USERNAME, user.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, s.password.c_str());
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, mailFrom.c_str());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(c, CURLOPT_READFUNCTION, ReadPayload);
    curl_easy_setopt(c, CURLOPT_READDATA, &upload);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(payload.size()));
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(s.timeoutSeconds));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(s.timeoutSeconds));
    // Keeps libcurl from using signals for time-outs, which would be unsafe when Send runs on a
    // worker thread.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // Progress reporting is off by default, and StopWhenAborted is not called unless it is turned
    // on.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, StopWhenAborted);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, aborted);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 0L); // verbose output would show the login exchange
    // The buffer must hold CURL_ERROR_SIZE bytes and outlast the call; Send reads it afterwards.
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, detail);
    return curl_easy_perform(c);
}

} // namespace

bool SmtpMailClient::Send(const MailMessage& message, std::string* error) {
    const MailSettings& s = settings_;
    // Empty addresses fall back to the configured ones; the login account is the configured sender.
    MailMessage m = message;
    m.from = m.from.empty() ? s.from : m.from;
    m.to = m.to.empty() ? s.to : m.to;
    // A message with its own sender still logs in with the configured account. The message's
    // address serves as login only when none is configured.
    const std::string& user = s.from.empty() ? m.from : s.from;
    if (std::string problem = Problem(s, m, user); !problem.empty()) {
        return Fail(error, problem);
    }
    // Catches an abort that came before the transfer; a later one is seen by the progress
    // callback. The flag is not reset, so the client stays closed.
    if (aborted_) {
        return Fail(error, "mail: not sent, the game is quitting");
    }

    InitCurlOnce();
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        return Fail(error, "mail: cannot start a transfer");
    }
    char detail[CURL_ERROR_SIZE] = "";
    CURLcode code = Transfer(curl.get(), s, m, user, &aborted_, detail);
    if (code != CURLE_OK) {
        // Stays 0 if the server sent no reply code, and DescribeFailure then leaves the code out.
        long response = 0;
        curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &response);
        return Fail(error, Scrubbed(DescribeFailure(code, detail, response, s, user), s.password));
    }
    Log::Info("mail sent to " + m.to + " through " + ServerName(s));
    return true;
}
#endif

bool RecordingMailClient::Send(const MailMessage& message, std::string* error) {
    // Counts failed tries too, so attempts can exceed the number of messages kept.
    ++attempts_;
    if (!failure_.empty()) {
        return Fail(error, failure_);
    }
    sent_.push_back(message);
    return true;
}

} // namespace kivrana
