/*
 * Builds the service set for the browser or the desktop, chosen at compile time.
 */
#include "platform/services/PlatformServices.h"

#ifdef __EMSCRIPTEN__
#include "platform/services/MailtoMailClient.h"
#include "platform/web/WebShareSheet.h"
#include "platform/web/WebUrlOpener.h"
#endif

namespace kivrana {

PlatformServices PlatformServices::Create(const Settings& settings, bool headless) {
    PlatformServices p;
#ifdef __EMSCRIPTEN__
    (void)headless;
    p.urlOpener = std::make_unique<WebUrlOpener>();
    // The mail client keeps a reference to the opener. The opener lives on the heap, so handing p
    // to the caller does not move it.
    p.mail = std::make_unique<MailtoMailClient>(*p.urlOpener, settings.mail);
    p.shareSheet = std::make_unique<WebShareSheet>();
#else
    if (headless) {
        p.urlOpener = std::make_unique<LoggingUrlOpener>();
    } else {
        p.urlOpener = std::make_unique<SdlUrlOpener>();
    }
    p.mail = std::make_unique<SmtpMailClient>(settings.mail);
    p.shareSheet = std::make_unique<ClipboardShareSheet>();
#endif
    return p;
}

} // namespace kivrana
