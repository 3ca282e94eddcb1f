#include "platform/web/WebUrlOpener.h"

#include "platform/core/Log.h"

// In page/library.js.
extern "C" {
// An anchor's click hands a mailto: address to the mail app without leaving the page; anything
// else opens in a new tab. 0 when the browser blocked the tab.
int kivrana_open_url(const char* url);
}

namespace kivrana {

void WebUrlOpener::Open(const std::string& url) {
    if (AnnounceUrl(url) && !kivrana_open_url(url.c_str())) {
        Log::Warning("the browser blocked the new tab for \"" + url + "\"");
    }
}

} // namespace kivrana
