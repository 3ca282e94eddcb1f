#pragma once

#include <string>
#include <string_view>

namespace kivrana {

struct AppIdentity {
    std::string company;
    std::string product;
    std::string packageId;
    std::string version;
    std::string engineVersion;
    std::string language; // English name of the device language, "Unknown" when not known
    std::string platform;

    // The identity of this build, with the language taken from the locale environment.
    static AppIdentity Desktop();
};

// "tr_TR.UTF-8" -> "Turkish"; "C", "POSIX", empty or an unlisted language -> "Unknown".
std::string LanguageFromLocale(std::string_view locale);

} // namespace kivrana
