#pragma once

#include "platform/services/Analytics.h"
#include "platform/services/AppIdentity.h"
#include "platform/services/MailOutbox.h"
#include "platform/services/Settings.h"
#include "platform/services/ShareSheet.h"
#include "platform/services/UrlOpener.h"

#include <filesystem>

namespace kivrana {

// The platform services the game reaches; none is owned here.
struct Services {
    IAnalytics* analytics = nullptr;
    MailOutbox* mail = nullptr;
    const Settings* settings = nullptr;
    const AppIdentity* app = nullptr;
    IUrlOpener* urlOpener = nullptr;
    IShareSheet* shareSheet = nullptr;
    // The player's data folder; empty when the run keeps no files (tests).
    std::filesystem::path dataDir;

    // Process-wide; the engine fills it at start-up, tests fill their own.
    static Services& Current();
};

// Installs a set of services for a scope (a test) and puts the previous set back.
class ScopedServices {
public:
    explicit ScopedServices(const Services& services) : saved_(Services::Current()) {
        Services::Current() = services;
    }
    ~ScopedServices() { Services::Current() = saved_; }
    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;

private:
    Services saved_;
};

} // namespace kivrana
