/*
 * Gathers what the running build can say about itself: fixed names, the version set by the build,
 * the platform chosen by the preprocessor and the player's language. The language comes from
 * environment variables, whose locale text is cut down to a letter code and looked up in a fixed
 * table.
 */
#include "platform/services/AppIdentity.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

#ifndef KIVRANA_VERSION
#error "KIVRANA_VERSION is defined by the build"
#endif

namespace kivrana {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 24> kLanguages{{
    {"ar", "Arabic"},    {"cs", "Czech"},      {"da", "Danish"},  {"de", "German"},     {"el", "Greek"},
    {"en", "English"},   {"es", "Spanish"},    {"fi", "Finnish"}, {"fr", "French"},     {"he", "Hebrew"},
    {"hu", "Hungarian"}, {"id", "Indonesian"}, {"it", "Italian"}, {"ja", "Japanese"},   {"ko", "Korean"},
    {"nl", "Dutch"},     {"no", "Norwegian"},  {"pl", "Polish"},  {"pt", "Portuguese"}, {"ro", "Romanian"},
    {"ru", "Russian"},   {"sv", "Swedish"},    {"tr", "Turkish"}, {"zh", "Chinese"},
}};

// Android compilers define __linux__ as well, so the Android test has to come before the Linux
// one.
constexpr const char* Platform() {
#if defined(__ANDROID__)
    return "Android";
#elif defined(__EMSCRIPTEN__)
    return "WebGL";
#elif defined(__linux__)
    return "Linux";
#elif defined(_WIN32)
    return "Windows";
#elif defined(__APPLE__)
    return "macOS";
#else
    return "Unknown";
#endif
}

// The locale that decides message language, in POSIX precedence.
std::string_view MessagesLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable set to an empty string counts as unset, so the next one in the list still
        // gets its turn.
        if (value && *value) {
            return value;
        }
    }
    return {};
}

} // namespace

std::string LanguageFromLocale(std::string_view locale) {
    std::string code;
    for (char c : locale) {
        // The code ends at the first non-letter: "de_AT.UTF-8" stops at the underscore and gives
        // "de".
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            break;
        }
        code += char(std::tolower(static_cast<unsigned char>(c)));
    }
    // The table lists Norwegian only as "no", so its two written forms are mapped there first.
    if (code == "nb" || code == "nn") {
        code = "no";
    }
    for (const auto& [iso, name] : kLanguages) {
        if (iso == code) {
            return std::string(name);
        }
    }
    return "Unknown";
}

AppIdentity AppIdentity::Desktop() {
    AppIdentity app;
    app.company = "Tramor Loader Games";
    app.product = "Kivrana";
    app.packageId = "com.tramor.kivrana";
    app.version = KIVRANA_VERSION;
    app.engineVersion = std::string("Kivrana engine ") + KIVRANA_VERSION;
    app.language = LanguageFromLocale(MessagesLocale());
    app.platform = Platform();
    return app;
}

} // namespace kivrana
