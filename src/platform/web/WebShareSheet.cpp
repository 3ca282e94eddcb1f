#include "platform/web/WebShareSheet.h"

#include "platform/core/Log.h"

#include <emscripten.h>

namespace kivrana {
namespace {

EM_JS(void, kivrana_share, (const char* titleText, const char* bodyText), {
    const title = UTF8ToString(titleText);
    const text = UTF8ToString(bodyText);
    const notice = Module["kivranaNotice"] || function(message) {};
    // Without a secure page (a phone on the local network) there is no clipboard API either.
    function copyByHand() {
        const area = document.createElement("textarea");
        area.value = text;
        area.setAttribute("readonly", "");
        area.style.position = "fixed";
        area.style.opacity = "0";
        document.body.appendChild(area);
        area.select();
        let copied = false;
        try {
            copied = document.execCommand("copy");
        } catch (e) {
        }
        area.remove();
        return copied;
    }
    function copy() {
        const done = function() {
            out("share: copied to the clipboard");
            notice("Copied to the clipboard: " + text);
        };
        const failed = function() {
            err("share: the browser refused the clipboard");
            notice("Share this: " + text);
        };
        if (navigator.clipboard && navigator.clipboard.writeText) {
            navigator.clipboard.writeText(text).then(done, function() { copyByHand() ? done() : failed(); });
        } else {
            copyByHand() ? done() : failed();
        }
    }
    const data = {title: title, text: text};
    if (navigator.share && (!navigator.canShare || navigator.canShare(data))) {
        navigator.share(data).then(function() { out("share: sent through the share sheet"); },
                                   function(e) {
                                       if (e && e.name === "AbortError") {
                                           out("share: the player closed the share sheet");
                                       } else {
                                           copy();
                                       }
                                   });
    } else {
        copy();
    }
});

} // namespace

void WebShareSheet::Share(const ShareIntent& intent) {
    Log::Info(ShareLogLine(intent));
    kivrana_share(intent.subject.c_str(), intent.text.c_str());
}

} // namespace kivrana
