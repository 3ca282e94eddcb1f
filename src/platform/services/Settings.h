#pragma once

#include <filesystem>
#include <string>

namespace kivrana {

struct MailSettings {
    std::string server; // empty: feedback mail is not configured
    int port = 587;
    std::string from; // also the login name
    std::string to;
    std::string caFile; // empty: the system's certificate authorities
    int timeoutSeconds = 15;
    // Only ever from KIVRANA_MAIL_PASSWORD or mail.password_file; never written anywhere.
    std::string password;
};

struct AdsSettings {
    double fillRate = 1.0;    // share of ad requests that load, 0..1
    double loadSeconds = 1.5; // real seconds from request to loaded
    double interstitialSeconds = 5;
    double rewardedSeconds = 15;
    // The network's cap: no interstitial on the first requests after a fresh install, then at most
    // one in every interval (real seconds).
    int interstitialSkippedStarts = 2;
    double interstitialIntervalSeconds = 120;
    std::string testUnitRewarded = "ca-app-pub-3940256099942544/5224354917";
    std::string testUnitInterstitial = "ca-app-pub-3940256099942544/1033173712";
    std::string testUnitBanner = "ca-app-pub-3940256099942544/6300978111";
};

// What differs per install: settings.json in the data directory plus the environment.
struct Settings {
    std::string storeUrl = "https://play.google.com/store/apps/details?id=com.tramor.kivrana";
    std::string privacyUrl = "https://tramor.example/kivrana/privacy";
    MailSettings mail;
    AdsSettings ads;

    static constexpr const char* kFileName = "settings.json";
    static constexpr const char* kPasswordVariable = "KIVRANA_MAIL_PASSWORD";

    // Reads DIR/settings.json (a missing file means every default). On a file that is not a
    // readable regular file, malformed JSON, an unknown member, a wrong type, an out-of-range value
    // or an unreadable mail.password_file returns false, leaves *out untouched and sets *error to
    // one line naming the file and the JSON path. The game then logs that line and runs on the
    // defaults, so that a stray file in the player's data folder never keeps the game from starting.
    static bool Load(const std::filesystem::path& dataDir, Settings* out, std::string* error);
};

} // namespace kivrana
