#include "platform/web/WebUrlOpener.h"

#include "platform/core/Log.h"

#include <emscripten.h>

namespace kivrana {
namespace {

// An anchor's click hands a mailto: address to the mail app without leaving the page.
EM_JS(int, kivrana_open_url, (const char* url), {
    const address = UTF8ToString(url);
    if (/^mailto:/i.test(address)) {
        const a = document.createElement("a");
        a.href = address;
        a.rel = "noopener";
        document.body.appendChild(a);
        a.click();
        a.remove();
        return 1;
    }
    // With 'noopener' window.open answers null either way; cutting the link afterwards tells a
    // blocked tab from an opened one.
    const tab = window.open(address, "_blank");
    if (!tab) {
        return 0;
    }
    tab.opener = null;
    return 1;
});

} // namespace

void WebUrlOpener::Open(const std::string& url) {
    if (AnnounceUrl(url) && !kivrana_open_url(url.c_str())) {
        Log::Warning("the browser blocked the new tab for \"" + url + "\"");
    }
}

} // namespace kivrana
