#pragma once

#include "platform/services/MailClient.h"
#include "platform/services/Settings.h"
#include "platform/services/ShareSheet.h"
#include "platform/services/UrlOpener.h"

#include <memory>

namespace kivrana {

// The services that reach outside the game, as this build's platform has them. Desktop: SMTP mail,
// the system's browser (a log line only when headless) and the clipboard. Browser: the player's mail
// app through a mailto: address, new tabs and the browser's share sheet.
struct PlatformServices {
    std::unique_ptr<IUrlOpener> urlOpener;
    std::unique_ptr<IMailClient> mail;
    std::unique_ptr<IShareSheet> shareSheet;

    static PlatformServices Create(const Settings& settings, bool headless);
};

} // namespace kivrana
