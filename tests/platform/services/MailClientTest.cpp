/*
 * Sends mail with SmtpMailClient to a local SMTP server that records what it receives, then checks
 * the delivered mail or, for refusals, the error text and the absence of any delivery. The fixture
 * creates a certificate authority and a server certificate first; a test calls StartServer before
 * it asks for the server's port and builds the client's settings from it. Tables of cases cover
 * subjects, bodies, refusing peers and unusable settings. The validators and the recording client
 * are tested without a server.
 */
#include "platform/services/MailClient.h"

#include <chrono>
#include <ctime>
#include <memory>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "platform/services/MailOutbox.h"
#include "platform/services/MailTestServer.h"
#include "platform/services/ServicesTestSupport.h"

namespace kivrana {
namespace {

using test::KeyPair;
using test::LogCapture;
using test::ReceivedMail;
using test::SmtpServerOptions;
using test::SmtpTestServer;
using test::TempDir;
using test::TestAuthority;

constexpr const char* kSender = "feedback@kivrana.test";
constexpr const char* kRecipient = "support@tramor.test";
constexpr const char* kPassword = "s3cret-Pa55word!";
// The parentheses matter: with braces the string would be built from a list of two characters, not
// from 58 dashes.
const std::string kDashes(58, '-');

// A real submission server with a certificate from a throw-away authority.
class MailServerTest : public ::testing::Test {
protected:
    // A fatal failure here makes googletest skip the test body, so tests can rely on a working
    // authority and on serverKeys_. Ok() is asked again after Issue because a failed issue is
    // reported through the authority, not through the returned keys.
    void SetUp() override {
        ASSERT_FALSE(dir_.Path().empty());
        ASSERT_TRUE(authority_.Ok()) << authority_.Error();
        // Clients connect to the bare address, so the certificate has to name it as an IP entry; a
        // DNS entry would not match.
        serverKeys_ = authority_.Issue("server", "IP:127.0.0.1");
        ASSERT_TRUE(authority_.Ok()) << authority_.Error();
    }

    // Null keys mean the certificate from SetUp. The server expects kSender and kPassword in every
    // case, so a test for a failing login changes the client's settings instead.
    void StartServer(bool starttls = true, const KeyPair* keys = nullptr) {
        SmtpServerOptions options{starttls, keys ? *keys : serverKeys_, kSender, kPassword};
        server_ = std::make_unique<SmtpTestServer>(dir_.Path(), options);
        ASSERT_TRUE(server_->Ready()) << "SMTP helper did not start:\n" << server_->Diagnostics();
    }

    // The port is a parameter because some tests point the client at a silent or unused port
    // instead of server_.
    MailSettings Settings(int port) const {
        MailSettings s;
        s.server = "127.0.0.1";
        s.port = port;
        s.from = kSender;
        s.to = kRecipient;
        s.caFile = authority_.Certificate().string();
        s.timeoutSeconds = 10;
        s.password = kPassword;
        return s;
    }

    MailMessage Message(std::string subject, std::string body) const {
        return {kSender, kRecipient, std::move(subject), std::move(body)};
    }

    // Sends and expects success, with the server's answer in the failure message otherwise.
    void SendOk(const MailMessage& message) {
        std::string error;
        EXPECT_TRUE(SmtpMailClient(Settings(server_->Port())).Send(message, &error))
            << error << "\n"
            << server_->Diagnostics();
    }

    void ExpectPasswordNeverLogged() const { EXPECT_FALSE(log_.Contains(kPassword)); }

    // The order of these members matters: authority_ is built from dir_.Path(), so dir_ must come
    // first. Destruction runs in reverse, so the server goes before the directory it was given.
    TempDir dir_;
    TestAuthority authority_{dir_.Path(), "trusted"};
    KeyPair serverKeys_;
    std::unique_ptr<SmtpTestServer> server_;
    LogCapture log_;
};

// A multiset keeps duplicates, so a second Subject or an added Bcc makes the comparison with
// kHeaderNames fail.
std::multiset<std::string> HeaderNames(const ReceivedMail& mail) {
    std::multiset<std::string> names;
    for (const auto& [name, value] : mail.headers) {
        names.insert(name);
    }
    return names;
}

// Returns the first match. The fallback text equals none of the expected values, so an absent
// header fails the check and shows up clearly in its output.
std::string Header(const ReceivedMail& mail, const std::string& name) {
    for (const auto& [n, value] : mail.headers) {
        if (n == name) {
            return value;
        }
    }
    return "<missing>";
}

// Every LF needs a CR before it and every CR an LF after it: "a\r\nb" passes, "a\nb" and "a\r"
// fail. The tests for the first and last index come first in each condition, so no neighbour
// outside the string is read.
bool OnlyCrlfLineEnds(const std::string& raw) {
    for (size_t i = 0; i < raw.size(); ++i) {
        if ((raw[i] == '\n' && (i == 0 || raw[i - 1] != '\r')) ||
            (raw[i] == '\r' && (i + 1 == raw.size() || raw[i + 1] != '\n'))) {
            return false;
        }
    }
    return true;
}

const std::multiset<std::string> kHeaderNames{
    "Date",       "From",         "To",           "Subject",
    "Message-ID", "MIME-Version", "Content-Type", "Content-Transfer-Encoding"};

TEST_F(MailServerTest, DeliversFeedbackMailOverStarttlsWithLogin) {
    StartServer();
    // Some lines begin with a dot or are only a dot. In SMTP a lone dot ends the message, so the
    // body survives only if the client doubles leading dots.
    std::string body = "Hi\nThis is a feedback message sent from your application.\n\nFeedback Data:\n" +
                       kDashes + "\nUser mail: player@example.org\n.User Rate: 2\n" + kDashes +
                       "\n\nFeedback Message:\n" + kDashes + "\nToo hard.\n.\n..\n" + kDashes + "\n";
    SendOk(Message("Feedback Mail (player@example.org)", body));

    std::vector<ReceivedMail> mails = server_->Messages();
    ASSERT_EQ(mails.size(), 1u);
    const ReceivedMail& mail = mails[0];
    EXPECT_TRUE(mail.tls);
    EXPECT_EQ(mail.mailFrom, kSender);
    EXPECT_EQ(mail.recipients, std::vector<std::string>{kRecipient});
    EXPECT_EQ(mail.subject, "Feedback Mail (player@example.org)");
    EXPECT_EQ(mail.body, body);
    EXPECT_EQ(HeaderNames(mail), kHeaderNames);
    EXPECT_EQ(Header(mail, "From"), kSender);
    EXPECT_EQ(Header(mail, "To"), kRecipient);
    EXPECT_EQ(Header(mail, "MIME-Version"), "1.0");
    EXPECT_NE(Header(mail, "Content-Type").find("text/plain"), std::string::npos);
    EXPECT_NE(Header(mail, "Content-Type").find("UTF-8"), std::string::npos);
    EXPECT_NEAR(mail.date, double(std::time(nullptr)), 24 * 3600);
    EXPECT_TRUE(OnlyCrlfLineEnds(mail.raw));
    std::vector<std::string> logins = server_->AuthAttempts();
    ASSERT_EQ(logins.size(), 1u);
    // One login in all, accepted, and made after the connection switched to TLS.
    EXPECT_NE(logins[0].find(std::string(kSender) + " tls=True ok"), std::string::npos) << logins[0];
    ExpectPasswordNeverLogged();
}

// The game's path: the outbox's worker sends, and quitting gives up a server that keeps it waiting.
TEST_F(MailServerTest, TheOutboxDeliversFromItsWorkerAndGivesUpASilentServerAtQuit) {
    StartServer();
    SmtpMailClient client(Settings(server_->Port()));
    {
        MailOutbox outbox(client);
        auto delivery = outbox.Send(Message("Feedback Mail (player@example.org)", "Too hard.\n"));
        ASSERT_TRUE(test::AwaitDone(*delivery));
        EXPECT_TRUE(delivery->Sent()) << delivery->Error() << "\n" << server_->Diagnostics();
    }
    ASSERT_EQ(server_->Messages().size(), 1u);
    EXPECT_EQ(server_->Messages()[0].body, "Too hard.\n");

    // The second half uses a listener that accepts no conversation, so the send is still pending
    // when its outbox is destroyed.
    test::SilentListener silent;
    ASSERT_GT(silent.Port(), 0);
    MailSettings settings = Settings(silent.Port());
    settings.timeoutSeconds = 30; // far longer than the quit may take
    SmtpMailClient slow(settings);
    // Declared outside the block so that the result can still be read once the outbox is gone.
    std::shared_ptr<const MailDelivery> held;
    {
        MailOutbox outbox(slow);
        held = outbox.Send(Message("Feedback Mail (player@example.org)", "text\n"));
        std::this_thread::sleep_for(std::chrono::seconds(1)); // connected, waiting for a greeting
    }
    // Nothing waits here: the outbox's destructor must already have finished the delivery, with
    // the quit as its error rather than the 30 second timeout.
    ASSERT_TRUE(held->Done());
    EXPECT_FALSE(held->Sent());
    EXPECT_NE(held->Error().find("stopped: the game is quitting"), std::string::npos) << held->Error();
    ExpectPasswordNeverLogged();
}

struct SubjectCase {
    const char* name;
    std::string sent;
    std::string received;
};

// Several mails through one server: each subject must arrive as exactly one Subject header.
TEST_F(MailServerTest, SubjectsArriveExactlyAndNeverAddHeaders) {
    // Longer than the 998 characters SMTP mail allows on one line, so this subject cannot travel
    // as a single unfolded line.
    const std::string longAscii(1200, 'a');
    std::string longTurkish;
    // Each round adds 10 bytes, three letters of 2 and one sign of 4, so the subject has 400
    // bytes. An encoded word holds at most 75 characters, so several are needed, and a cut at a
    // fixed byte count could split a character.
    for (int i = 0; i < 40; ++i) {
        longTurkish += "çığ🚧";
    }
    // Each control character arrives as one space, so CRLF becomes two spaces and the text after
    // it stays inside the subject. The control character literal is written in pieces because
    // "\x01c" would be read as one escape. Text that already looks like an encoded word must
    // arrive as typed, not decoded.
    const std::vector<SubjectCase> cases{
        {"plain", "Feedback Mail (player@example.org)", "Feedback Mail (player@example.org)"},
        {"turkish", "Geri bildirim (şahin@örnek.tr) ağır vinç", "Geri bildirim (şahin@örnek.tr) ağır vinç"},
        {"long non-ASCII over several encoded words", longTurkish, longTurkish},
        {"long ASCII", longAscii, longAscii},
        {"CRLF and a Bcc header", "Feedback Mail (a@b.c\r\nBcc: x@y)", "Feedback Mail (a@b.c  Bcc: x@y)"},
        {"bare LF and a To header", "x\nTo: evil@example.org", "x To: evil@example.org"},
        {"tab and control characters",
         "a\tb\x01"
         "c\x7f",
         "a b c "},
        {"text that looks encoded", "=?UTF-8?B?SGk=?=", "=?UTF-8?B?SGk=?="},
    };
    StartServer();
    for (const SubjectCase& c : cases) {
        SendOk(Message(c.sent, "body\n"));
    }

    std::vector<ReceivedMail> mails = server_->Messages();
    // The mails are matched to the cases by index below, so the counts must agree before the loop.
    ASSERT_EQ(mails.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(mails[i].subject, cases[i].received);
        EXPECT_TRUE(mails[i].subjectWordsWhole);
        EXPECT_EQ(HeaderNames(mails[i]), kHeaderNames);
        EXPECT_EQ(mails[i].recipients, std::vector<std::string>{kRecipient});
        EXPECT_EQ(mails[i].body, "body\n");
    }
}

struct BodyCase {
    const char* name;
    std::string sent;
    std::string received;
};

TEST_F(MailServerTest, BodiesArriveIntact) {
    // Besides its length, the line has an equals sign, a non-ASCII letter and a trailing space,
    // which a transfer encoding such as quoted-printable has to escape.
    const std::string longLine = std::string(3000, 'x') + " = ü ";
    // The received text uses LF for each line end, whether LF, CRLF or a bare CR was sent, and a
    // missing final line end is added: "last line" arrives as "last line\n".
    const std::vector<BodyCase> cases{
        {"lines of dots, which end the data when not stuffed", ".\n..\n.hidden\nend.\n",
         ".\n..\n.hidden\nend.\n"},
        {"CRLF line ends", "a\r\nb\r\n", "a\nb\n"},
        {"bare CR", "a\rb\n", "a\nb\n"},
        {"no final line end", "last line", "last line\n"},
        {"blank lines", "\n\nx\n\n", "\n\nx\n\n"},
        {"UTF-8 text", "Merhaba dünya — ağır vinç 🚧\n", "Merhaba dünya — ağır vinç 🚧\n"},
        {"a line longer than SMTP allows", longLine + "\n.\nshort\n", longLine + "\n.\nshort\n"},
    };
    StartServer();
    for (const BodyCase& c : cases) {
        SendOk(Message("body case", c.sent));
    }

    std::vector<ReceivedMail> mails = server_->Messages();
    ASSERT_EQ(mails.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(mails[i].body, cases[i].received);
        EXPECT_TRUE(OnlyCrlfLineEnds(mails[i].raw));
        // Walks the raw mail from one CRLF to the next. The difference end - start is the line's
        // length without its CRLF, which may be at most 998; start is a byte offset into the mail.
        for (size_t start = 0, end; (end = mails[i].raw.find("\r\n", start)) != std::string::npos;
             start = end + 2) {
            ASSERT_LE(end - start, 998u) << "line " << start;
        }
    }
}

// What the client meets. The first four start the real server, with other keys or without STARTTLS
// where the name says so; for the last two server_ stays null.
enum class Peer { Normal, OtherAuthority, OtherHostName, NoStarttls, NothingListening, Silent };

// The expected error is a part of the message, not all of it. The defaults let a row name just
// what differs from a good login and recipient.
struct RefusalCase {
    const char* name;
    Peer peer;
    std::string expectedError;
    std::string password = kPassword;
    std::string to = kRecipient;
};

// googletest finds this overload through the namespace of RefusalCase and prints the row's name in
// place of a byte dump.
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

// MailServerTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class MailRefusalTest : public MailServerTest, public ::testing::WithParamInterface<RefusalCase> {};

// Nothing is delivered, the error says why in one line, and the password is never sent in the clear,
// logged, or put in the error.
TEST_P(MailRefusalTest, FailsWithoutDelivering) {
    const RefusalCase& c = GetParam();
    TestAuthority other(dir_.Path(), "other");
    ASSERT_TRUE(other.Ok()) << other.Error();
    KeyPair keys = serverKeys_;
    if (c.peer == Peer::OtherAuthority) {
        // The address is right and only the issuer is unknown to the client, so the refusal must
        // come from checking the chain.
        keys = other.Issue("foreign", "IP:127.0.0.1");
    } else if (c.peer == Peer::OtherHostName) {
        keys = authority_.Issue("elsewhere", "DNS:mail.example.org");
    }
    ASSERT_TRUE(other.Ok() && authority_.Ok()) << other.Error() << authority_.Error();

    test::SilentListener silent;
    MailSettings settings = Settings(0);
    if (c.peer == Peer::NothingListening) {
        settings.port = test::UnusedPort();
    } else if (c.peer == Peer::Silent) {
        ASSERT_GT(silent.Port(), 0);
        settings.port = silent.Port();
        // This case runs until the timeout expires, so a short one keeps the test quick.
        settings.timeoutSeconds = 1;
    } else {
        StartServer(c.peer != Peer::NoStarttls, &keys);
        settings.port = server_->Port();
    }
    settings.password = c.password;

    std::string error;
    MailMessage message = Message("Feedback Mail (player@example.org)", "text\n");
    // Only the message's recipient changes; the settings keep kRecipient, so the client has to
    // check the address in the message itself.
    message.to = c.to;
    EXPECT_FALSE(SmtpMailClient(settings).Send(message, &error));

    EXPECT_NE(error.find(c.expectedError), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_EQ(error.find(c.password), std::string::npos) << error;
    ExpectPasswordNeverLogged();
    if (server_) {
        EXPECT_TRUE(server_->Messages().empty());
        // An attempt is allowed here, since the wrong password has to reach the server to be
        // refused, but only over TLS.
        for (const std::string& attempt : server_->AuthAttempts()) {
            EXPECT_EQ(attempt.find("tls=False"), std::string::npos) << "login sent in the clear: " << attempt;
        }
        // With any other peer the client must give up before the login, at the certificate or at
        // the absent STARTTLS.
        if (c.peer != Peer::Normal) {
            EXPECT_TRUE(server_->AuthAttempts().empty()) << "credentials went to an unverified server";
        }
    }
}

// The row names become part of the test names, where googletest allows no spaces, unlike the free
// text in the other tables. The last row carries a line break and a second RCPT command inside the
// recipient; it must be refused as an address and not reach the server as a command.
INSTANTIATE_TEST_SUITE_P(
    Peers, MailRefusalTest,
    ::testing::Values(RefusalCase{"WrongPassword", Peer::Normal, "login", "wrong-Pa55word!"},
                      RefusalCase{"CertificateFromAnotherAuthority", Peer::OtherAuthority, "certificate"},
                      RefusalCase{"CertificateForAnotherHost", Peer::OtherHostName, "certificate"},
                      RefusalCase{"ServerWithoutStarttls", Peer::NoStarttls, "STARTTLS"},
                      RefusalCase{"NothingListening", Peer::NothingListening, "cannot connect"},
                      RefusalCase{"SilentServer", Peer::Silent, "timed out"},
                      RefusalCase{"CommandInRecipient", Peer::Normal, "plain addresses", kPassword,
                                  "support@tramor.test>\r\nRCPT TO:<evil@example.org"}),
    [](const ::testing::TestParamInfo<RefusalCase>& row) { return std::string(row.param.name); });

struct SettingsCase {
    const char* name;
    MailSettings settings;
    std::string expectedError;
};

// Refused before any connection: a port nothing listens on would otherwise give a connect error.
TEST(SmtpMailClientTest, RefusesUnusableSettingsBeforeConnecting) {
    int port = test::UnusedPort();
    // Starts from settings that are complete and applies one change, so each row has a single
    // defect to be refused for. Port 70000, for example, is above the highest port, 65535.
    auto with = [port](auto change) {
        MailSettings s{"127.0.0.1", port, kSender, kRecipient, "", 2, kPassword};
        change(s);
        return s;
    };
    const std::vector<SettingsCase> cases{
        {"not configured", with([](MailSettings& s) { s.server.clear(); }), "not configured"},
        {"no password", with([](MailSettings& s) { s.password.clear(); }), "KIVRANA_MAIL_PASSWORD"},
        {"server with a path", with([](MailSettings& s) { s.server = "evil.example/x"; }), "not a host name"},
        {"server with CRLF", with([](MailSettings& s) { s.server = "a\r\nb"; }), "not a host name"},
        {"port out of range", with([](MailSettings& s) { s.port = 70000; }), "not a host name"},
        {"sender with a space", with([](MailSettings& s) { s.from = "a b@c.d"; }), "plain addresses"},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        MailMessage message{"", "", "subject", "body"};
        EXPECT_FALSE(SmtpMailClient(c.settings).Send(message, &error));
        // The port is unused, so a client that tried to connect first would report a connect error
        // and miss the expected text.
        EXPECT_NE(error.find(c.expectedError), std::string::npos) << error;
        EXPECT_EQ(error.find(kPassword), std::string::npos) << error;
    }
}

TEST(MailAddressTest, AcceptsOnlyPlainAddressesAndHosts) {
    for (const char* good : {"a@b.c", "first.last+tag@mail.example.org"}) {
        EXPECT_TRUE(IsValidMailAddress(good)) << good;
    }
    // Spaces, angle brackets and line breaks would change the meaning of an SMTP command that
    // contains the address; non-ASCII letters are refused too.
    for (const char* bad :
         {"", "@b.c", "a@", "a@@b.c", "a@b@c", "a b@c.d", "<a@b.c>", "a@b.c\r\n", "ş@b.c"}) {
        EXPECT_FALSE(IsValidMailAddress(bad)) << bad;
    }
    for (const char* good : {"smtp.example.org", "127.0.0.1", "::1", "[::1]", "mail-2.example.org"}) {
        EXPECT_TRUE(IsValidMailHost(good)) << good;
    }
    // Brackets are accepted around an IPv6 address but not around a name, and colons belong to an
    // address, not to a port: "::1" passes while "host:25" fails.
    for (const char* bad : {"", "-x.org", "a b", "a/b", "user@host", "a\nb", "[host]", "host:25"}) {
        EXPECT_FALSE(IsValidMailHost(bad)) << bad;
    }
}

TEST(RecordingMailClientTest, RecordsUntilToldToFail) {
    RecordingMailClient mail;
    std::string error;
    EXPECT_TRUE(mail.Send({"a@b.c", "d@e.f", "s", "b"}, &error));
    mail.FailWith("mail: server down");
    EXPECT_FALSE(mail.Send({"a@b.c", "d@e.f", "s2", "b2"}, &error));
    EXPECT_EQ(error, "mail: server down");
    // A failed send counts as an attempt but is not recorded: two calls, one kept mail.
    ASSERT_EQ(mail.Sent().size(), 1u);
    EXPECT_EQ(mail.Sent()[0].subject, "s");
    EXPECT_EQ(mail.Attempts(), 2);
}

} // namespace
} // namespace kivrana
