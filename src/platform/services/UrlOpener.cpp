/*
 * Checks and logs addresses before they leave the game. Both openers go through AnnounceUrl, which
 * asks IsOpenableUrl; the SDL one goes on to the system only if the address passed.
 */
#include "platform/services/UrlOpener.h"

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/services/LogText.h"

namespace kivrana {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') {
            c = char(c - 'A' + 'a');
        }
        if (c != prefix[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

bool AnnounceUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("refused to open url \"" + EscapeForLog(url, true) + "\"");
        return false;
    }
    Log::Info("open url \"" + url + "\"");
    return true;
}

bool IsOpenableUrl(std::string_view url) {
    for (char c : url) {
        auto byte = static_cast<unsigned char>(c);
        // With quotes, backslashes and control characters refused, AnnounceUrl can log an accepted
        // address unescaped inside quotes.
        if (byte <= 0x20 || byte == 0x7f || c == '"' || c == '\\') {
            return false;
        }
    }
    for (std::string_view scheme : {"https://", "http://", "market://", "mailto:"}) {
        if (StartsWithNoCase(url, scheme) && url.size() > scheme.size()) {
            return true;
        }
    }
    return false;
}

void SdlUrlOpener::Open(const std::string& url) {
    if (AnnounceUrl(url) && SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning(std::string("cannot open url: ") + SDL_GetError());
    }
}

void LoggingUrlOpener::Open(const std::string& url) {
    AnnounceUrl(url);
}

} // namespace kivrana
