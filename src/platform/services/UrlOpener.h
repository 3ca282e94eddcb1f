#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kivrana {

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    virtual void Open(const std::string& url) = 0;
};

// Only web, store and mail addresses are handed to the system; anything else (file:, a program
// scheme, control characters) could make the desktop run something.
bool IsOpenableUrl(std::string_view url);
// Logs `open url "<url>"` and returns true, or logs the refusal of an address that may not be
// opened and returns false: every opener's first step.
bool AnnounceUrl(const std::string& url);

// Opens the address in the system's browser or store app and logs `open url "<url>"`.
class SdlUrlOpener : public IUrlOpener {
public:
    void Open(const std::string& url) override;
};

// Headless runs: the same log line, nothing opened.
class LoggingUrlOpener : public IUrlOpener {
public:
    void Open(const std::string& url) override;
};

// Test double.
class RecordingUrlOpener : public IUrlOpener {
public:
    void Open(const std::string& url) override { opened_.push_back(url); }
    const std::vector<std::string>& Opened() const { return opened_; }

private:
    std::vector<std::string> opened_;
};

} // namespace kivrana
