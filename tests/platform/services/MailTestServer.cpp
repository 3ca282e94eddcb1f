/*
 * Runs the outside programs that the mail tests need: openssl to make a short-lived authority and
 * server certificates, and a Python mail server as a child process. The server is controlled
 * through two pipes: it announces its port on standard output, and closing its standard input asks
 * it to exit. What it received is read back from files in its output directory. Failures are not
 * thrown by the process code but kept as an error text or a port of 0, so callers check Ok() or
 * Ready() first.
 */
#include "platform/services/MailTestServer.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

extern char** environ;

namespace kivrana::test {
namespace {

constexpr const char* kPython = "/usr/bin/python3";
// The budget for the whole READY line, however many reads it takes.
constexpr auto kStartLimit = std::chrono::seconds(30);
// Applies to each of the two polite stages of Stop, so a stuck helper is killed after about ten
// seconds.
constexpr auto kStopLimit = std::chrono::seconds(5);

// A file that can't be opened gives an empty string, the same as an empty file.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The pointers borrow from args, which must stay alive and unchanged until the spawn call has
// returned. The closing null is how the spawned program's argument list ends.
std::vector<char*> Argv(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    return argv;
}

// Polls every 10 ms. True means the child is gone and already reaped, or was no child of ours any
// more (ECHILD), so its pid must not be signalled afterwards.
bool WaitExit(int pid, std::chrono::milliseconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        int status = 0;
        int r = waitpid(pid, &status, WNOHANG);
        if (r == pid || (r < 0 && errno == ECHILD)) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Reads "READY <port>" from the helper's standard output.
int ReadPort(int fd) {
    // A pipe may deliver the line in pieces, so text is collected until a newline arrives. A
    // timeout, an error or the helper closing its output gives 0.
    std::string line;
    auto end = std::chrono::steady_clock::now() + kStartLimit;
    while (line.find('\n') == std::string::npos) {
        auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&p, 1, int(left.count())) <= 0) {
            return 0;
        }
        char buffer[256];
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) {
            return 0;
        }
        line.append(buffer, size_t(n));
    }
    // Skips the six characters of "READY "; atoi stops at the newline, so "READY 2525\n" gives
    // 2525. Other text gives 0.
    return line.starts_with("READY ") ? std::atoi(line.c_str() + 6) : 0;
}

// The port is left at 0 in the address, so the kernel picks a free one and getsockname reads it
// back. On failure the result is 0 but the socket may be open, so the caller closes *fd whenever
// it is not negative.
int BindLoopback(int* fd) {
    *fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (*fd < 0 || bind(*fd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        getsockname(*fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        return 0;
    }
    return ntohs(address.sin_port);
}

} // namespace

int RunProgram(const std::vector<std::string>& args, const std::filesystem::path& outputFile) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // With empty input a program that asks a question gets end of file instead of blocking the
    // test.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // Appending keeps the output of earlier runs that share the log. Standard error is duplicated
    // from 1 afterwards, so both go through the same open file.
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    std::vector<char*> argv = Argv(args);
    int r = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // A program that could not be started and one ended by a signal both give -1, which can't be
    // confused with an exit status of 0 to 255.
    if (r != 0 || waitpid(pid, &status, 0) != pid) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TestAuthority::TestAuthority(const std::filesystem::path& dir, const std::string& name)
    : dir_(dir), name_(name), ca_{dir / (name + "-ca.crt"), dir / (name + "-ca.key")} {
    std::filesystem::path config = dir / (name + "-ca.cnf");
    std::ofstream(config)
        << "[req]\ndistinguished_name = dn\nprompt = no\nx509_extensions = ca\n"
        << "[dn]\nCN = " << name << " test authority\n"
        << "[ca]\nbasicConstraints = critical,CA:TRUE\nkeyUsage = critical,keyCertSign,cRLSign\n"
        << "subjectKeyIdentifier = hash\n";
    Run({"openssl", "req", "-x509", "-new", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
         "-nodes", "-days", "2", "-config", config.string(), "-keyout", ca_.key.string(), "-out",
         ca_.certificate.string()});
}

// The first failure sticks: once error_ is set, later commands are skipped and the original
// message is kept.
bool TestAuthority::Run(const std::vector<std::string>& argv) {
    std::filesystem::path log = dir_ / (name_ + "-openssl.log");
    if (error_.empty() && RunProgram(argv, log) != 0) {
        error_ = "openssl failed: " + ReadText(log);
    }
    return error_.empty();
}

// Makes a key and a signing request, then has the authority sign it; the second step runs only if
// the first worked. The paths are returned even on failure, so check Ok() before using them.
KeyPair TestAuthority::Issue(const std::string& name, const std::string& subjectAltName) {
    KeyPair pair{dir_ / (name + ".crt"), dir_ / (name + ".key")};
    std::filesystem::path request = dir_ / (name + ".csr");
    std::filesystem::path extensions = dir_ / (name + ".ext");
    // The temporary stream closes at the end of this statement, so the file is complete before
    // openssl reads it.
    std::ofstream(extensions) << "basicConstraints = CA:FALSE\nkeyUsage = critical,digitalSignature\n"
                              << "extendedKeyUsage = serverAuth\nsubjectAltName = " << subjectAltName << "\n"
                              << "authorityKeyIdentifier = keyid\n";
    Run({"openssl", "req", "-new", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
         "-subj", "/CN=" + name, "-keyout", pair.key.string(), "-out", request.string()}) &&
        Run({"openssl", "x509", "-req", "-in", request.string(), "-CA", ca_.certificate.string(), "-CAkey",
             ca_.key.string(), "-CAcreateserial", "-days", "2", "-extfile", extensions.string(), "-out",
             pair.certificate.string()});
    return pair;
}

SmtpTestServer::SmtpTestServer(const std::filesystem::path& dir, const SmtpServerOptions& options)
    : outDir_(dir / "received"), errFile_(dir / "smtp-server.err") {
    std::filesystem::create_directories(outDir_);
    std::vector<std::string> args{
        kPython,      std::string(KIVRANA_TESTS_DIR) + "/platform/services/smtp_test_server.py",
        "--out-dir",  outDir_.string(),
        "--user",     options.user,
        "--password", options.password,
        "--mode",     options.starttls ? "starttls" : "plain"};
    if (options.starttls) {
        args.insert(args.end(),
                    {"--cert", options.tls.certificate.string(), "--key", options.tls.key.string()});
    }
    int in[2];
    int out[2];
    // Close-on-exec keeps the child from inheriting the raw pipe ends; the copies made by dup2
    // below stay open. If the child held in[1] itself, closing ours would not end its input.
    if (pipe2(in, O_CLOEXEC) != 0) {
        return;
    }
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]);
        close(in[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, errFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> argv = Argv(args);
    pid_t pid = -1;
    if (posix_spawn(&pid, kPython, &actions, nullptr, argv.data(), environ) == 0) {
        pid_ = pid;
    }
    posix_spawn_file_actions_destroy(&actions);
    // Our copies of the child's ends must go before ReadPort: with out[1] still open here, a
    // helper that died early would not show as end of file and the read would last the full start
    // limit.
    close(in[0]);
    close(out[1]);
    stdinFd_ = in[1];
    port_ = pid_ > 0 ? ReadPort(out[0]) : 0;
    close(out[0]);
}

SmtpTestServer::~SmtpTestServer() {
    Stop();
}

// Asks first by closing the input, then with SIGTERM, then kills. The fields are reset, so a
// second call does nothing.
void SmtpTestServer::Stop() {
    if (stdinFd_ >= 0) {
        close(stdinFd_); // the helper exits when its input closes
        stdinFd_ = -1;
    }
    if (pid_ > 0) {
        if (!WaitExit(pid_, kStopLimit)) {
            kill(pid_, SIGTERM);
            if (!WaitExit(pid_, kStopLimit)) {
                kill(pid_, SIGKILL);
                // SIGKILL can't be ignored, so this wait needs no limit; it also reaps the child.
                waitpid(pid_, nullptr, 0);
            }
        }
        pid_ = -1;
    }
}

std::string SmtpTestServer::Diagnostics() const {
    return ReadText(errFile_);
}

std::vector<ReceivedMail> SmtpTestServer::Messages() const {
    std::vector<ReceivedMail> mails;
    // Files are numbered from 1 and reading stops at the first missing number: with mail-1 and
    // mail-3 only the first would be returned.
    for (int n = 1;; ++n) {
        std::filesystem::path file = outDir_ / ("mail-" + std::to_string(n) + ".json");
        if (!std::filesystem::exists(file)) {
            return mails;
        }
        nlohmann::json j = nlohmann::json::parse(ReadText(file));
        ReceivedMail mail;
        mail.mailFrom = j["mail_from"];
        mail.recipients = j["rcpt_tos"].get<std::vector<std::string>>();
        mail.tls = j["tls"];
        for (const auto& h : j["headers"]) {
            mail.headers.emplace_back(h[0], h[1]);
        }
        mail.subject = j["subject"];
        mail.subjectWordsWhole = j["subject_words_whole"];
        // A date that is not a number becomes 0 and a body that is not text becomes empty. The
        // other fields have no such fallback, and a wrong type there throws.
        mail.date = j["date"].is_number() ? j["date"].get<double>() : 0;
        mail.body = j["body"].is_string() ? j["body"].get<std::string>() : "";
        mail.raw = j["raw"];
        mails.push_back(std::move(mail));
    }
}

std::vector<std::string> SmtpTestServer::AuthAttempts() const {
    std::vector<std::string> lines;
    std::istringstream in(ReadText(outDir_ / "auth.log"));
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

SilentListener::SilentListener() {
    port_ = BindLoopback(&fd_);
    // Nothing calls accept, so a client connects and then waits for a greeting. On failure the
    // port is 0 and the destructor still closes the socket.
    if (port_ == 0 || listen(fd_, 4) != 0) {
        port_ = 0;
    }
}

SilentListener::~SilentListener() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

// The port is free only at this moment; another process may take it later, so use it soon. Gives 0
// if none could be bound.
int UnusedPort() {
    int fd = -1;
    int port = BindLoopback(&fd);
    if (fd >= 0) {
        close(fd);
    }
    return port;
}

} // namespace kivrana::test
