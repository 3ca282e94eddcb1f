/*
 * Logs the share, then hands its subject and text to the page's script as C strings.
 */
#include "platform/web/WebShareSheet.h"

#include "platform/core/Log.h"

// In page/library.js.
extern "C" {
void kivrana_share(const char* title, const char* text);
}

namespace kivrana {

void WebShareSheet::Share(const ShareIntent& intent) {
    Log::Info(ShareLogLine(intent));
    kivrana_share(intent.subject.c_str(), intent.text.c_str());
}

} // namespace kivrana
