#pragma once

#include "support/TempDir.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace kivrana::test {

// Runs a program without a shell, standard output and error into outputFile; returns its exit status.
int RunProgram(const std::vector<std::string>& argv, const std::filesystem::path& outputFile);

struct KeyPair {
    std::filesystem::path certificate;
    std::filesystem::path key;
};

// A throw-away certificate authority made with the openssl command.
class TestAuthority {
public:
    TestAuthority(const std::filesystem::path& dir, const std::string& name);
    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    const std::filesystem::path& Certificate() const { return ca_.certificate; }
    // A server certificate signed by this authority; subjectAltName such as "IP:127.0.0.1".
    KeyPair Issue(const std::string& name, const std::string& subjectAltName);

private:
    bool Run(const std::vector<std::string>& argv);

    std::filesystem::path dir_;
    std::string name_;
    KeyPair ca_;
    std::string error_;
};

struct ReceivedMail {
    std::string mailFrom;
    std::vector<std::string> recipients;
    bool tls = false;
    std::vector<std::pair<std::string, std::string>> headers; // decoded by Python's email package
    std::string subject;
    bool subjectWordsWhole = false; // each encoded-word of the Subject is valid UTF-8 on its own
    double date = 0;                // unix seconds
    std::string body;               // decoded, "\n" line ends
    std::string raw;                // as received after the DATA command
};

struct SmtpServerOptions {
    bool starttls = true; // false: a server that offers no STARTTLS at all
    KeyPair tls;
    std::string user;
    std::string password;
};

// The aiosmtpd helper script on 127.0.0.1, stopped (and killed if need be) on destruction.
class SmtpTestServer {
public:
    SmtpTestServer(const std::filesystem::path& dir, const SmtpServerOptions& options);
    ~SmtpTestServer();
    SmtpTestServer(const SmtpTestServer&) = delete;
    SmtpTestServer& operator=(const SmtpTestServer&) = delete;

    bool Ready() const { return port_ > 0; }
    int Port() const { return port_; }
    std::string Diagnostics() const; // the helper's standard error
    std::vector<ReceivedMail> Messages() const;
    std::vector<std::string> AuthAttempts() const; // "MECHANISM login tls=True|False ok|refused"

private:
    void Stop();

    std::filesystem::path outDir_;
    std::filesystem::path errFile_;
    int pid_ = -1;
    int stdinFd_ = -1;
    int port_ = 0;
};

// Accepts TCP connections (the kernel completes them) and never says a word.
class SilentListener {
public:
    SilentListener();
    ~SilentListener();
    int Port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// A loopback port nothing listens on (just released by the kernel).
int UnusedPort();

} // namespace kivrana::test
