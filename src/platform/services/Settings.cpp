/*
 * Reads the settings of an install from JSON, and the mail password from the environment or a file
 * of its own. Load fills a local Settings that starts with the defaults; the section readers
 * overwrite what the JSON names, and the first failure ends the && chain with its message kept in
 * the shared Reader. The password comes last because ReadMail must first deliver the name of the
 * password file. The caller's object is replaced once the whole chain has held.
 */
#include "platform/services/Settings.h"

#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/core/JsonText.h"
#include "platform/core/RegularFile.h"
#include "platform/services/MailClient.h"
#include "platform/services/UrlOpener.h"
#include "platform/services/ads/InterstitialCap.h"

namespace kivrana {
namespace {

using Json = nlohmann::json;

constexpr std::size_t kMaxSettingsBytes = std::size_t(1) << 20;
constexpr std::size_t kMaxPasswordBytes = 4096;

// Typed access to JSON members with one slot for the error. String, Int and Number treat a missing
// member as success and leave *out alone, so the default stands; on a failure *out is untouched
// too. Object has to run first: find on a value that is no object finds nothing, so a wrong type
// would pass as all defaults.
class Reader {
public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    // Returns false in every case, so a check can report and leave in one statement. An empty path
    // means the root and is shown as "/".
    bool Fail(const std::string& path, const std::string& what) {
        error_ = file_ + ": " + (path.empty() ? "/" : path) + ": " + what;
        return false;
    }
    const std::string& Error() const { return error_; }
    const std::string& File() const { return file_; }

    // Refuses members outside the known list, so that a misspelt key is reported instead of
    // quietly leaving its default in force.
    bool Object(const Json& value, const std::string& path, std::initializer_list<std::string_view> known) {
        if (!value.is_object()) {
            return Fail(path, "expected an object");
        }
        for (const auto& [key, member] : value.items()) {
            bool isKnown = false;
            for (std::string_view k : known) {
                isKnown = isKnown || k == key;
            }
            if (!isKnown) {
                return Fail(path + "/" + JsonText::Token(key), "unknown member");
            }
        }
        return true;
    }

    bool String(const Json& object, const std::string& path, const char* key, std::string* out) {
        auto it = object.find(key);
        if (it == object.end()) {
            return true;
        }
        if (!it->is_string()) {
            return Fail(path + "/" + key, "expected a string");
        }
        *out = it->get<std::string>();
        return true;
    }

    // Both bounds are inclusive. A value written as 587.0 is refused, since the JSON library holds
    // it as a float.
    bool Int(const Json& object, const std::string& path, const char* key, int min, int max, int* out) {
        auto it = object.find(key);
        if (it == object.end()) {
            return true;
        }
        if (!it->is_number_integer()) {
            return Fail(path + "/" + key, "expected an integer");
        }
        std::optional<int32_t> n = JsonText::Int32(*it);
        if (!n || *n < min || *n > max) {
            return Fail(path + "/" + key,
                        "expected an integer from " + std::to_string(min) + " to " + std::to_string(max));
        }
        *out = *n;
        return true;
    }

    bool Number(const Json& object, const std::string& path, const char* key, double min, double max,
                double* out) {
        auto it = object.find(key);
        if (it == object.end()) {
            return true;
        }
        if (!it->is_number()) {
            return Fail(path + "/" + key, "expected a number");
        }
        double v = it->get<double>();
        // Negated on purpose: comparisons with NaN are false, so this form refuses NaN as well,
        // where v < min || v > max would let it through.
        if (!(v >= min && v <= max)) {
            std::ostringstream what;
            what << "expected a number from " << min << " to " << max;
            return Fail(path + "/" + key, what.str());
        }
        *out = v;
        return true;
    }

private:
    std::string file_;
    std::string error_;
};

// A relative name is taken from the data folder, not from the working directory; an absolute one
// is kept.
std::filesystem::path InDataDir(const std::filesystem::path& dataDir, const std::string& name) {
    std::filesystem::path p(name);
    return p.is_absolute() ? p : dataDir / p;
}

// The value starts as the current one, so when the member is missing the default goes through the
// same check.
bool ReadUrl(Reader& r, const Json& root, const char* key, std::string* out) {
    std::string value = *out;
    if (!r.String(root, "", key, &value)) {
        return false;
    }
    if (!IsOpenableUrl(value)) {
        return r.Fail(std::string("/") + key, "expected an http, https or market address");
    }
    *out = value;
    return true;
}

bool ReadPasswordFile(Reader& r, const std::filesystem::path& file, std::string* out) {
    std::string password, reason;
    if (!ReadRegularFile(file, kMaxPasswordBytes, &password, &reason)) {
        return r.Fail("/mail/password_file", "cannot read \"" + file.string() + "\": " + reason);
    }
    // Drops a single line end, LF or CRLF, as text editors leave one: "abc\r\n" gives "abc".
    // Further line ends and spaces stay part of the password.
    if (!password.empty() && password.back() == '\n') {
        password.pop_back();
        if (!password.empty() && password.back() == '\r') {
            password.pop_back();
        }
    }
    *out = std::move(password);
    return true;
}

// Writes into *mail as it goes, even if a later check fails; Load then drops its local copy. Only
// the name of the password file is stored here, and ReadPassword opens it later.
bool ReadMail(Reader& r, const Json& root, const std::filesystem::path& dataDir, MailSettings* mail,
              std::string* passwordFile) {
    auto it = root.find("mail");
    if (it == root.end()) {
        return true;
    }
    const Json& m = *it;
    // Must come before Object, which would call this just an unknown member; the message here says
    // where the password belongs instead.
    if (m.is_object() && m.contains("password")) {
        return r.Fail("/mail/password", std::string("the mail password is never read from this file; set ") +
                                            Settings::kPasswordVariable + " or mail.password_file");
    }
    bool ok = r.Object(m, "/mail",
                       {"server", "port", "from", "to", "ca_file", "timeout_seconds", "password_file"}) &&
              r.String(m, "/mail", "server", &mail->server) &&
              r.Int(m, "/mail", "port", 1, 65535, &mail->port) && r.String(m, "/mail", "from", &mail->from) &&
              r.String(m, "/mail", "to", &mail->to) && r.String(m, "/mail", "ca_file", &mail->caFile) &&
              r.Int(m, "/mail", "timeout_seconds", 1, 3600, &mail->timeoutSeconds) &&
              r.String(m, "/mail", "password_file", passwordFile);
    if (!ok) {
        return false;
    }
    // Empty server, from and to are accepted, because they are the defaults of an install without
    // mail.
    if (!mail->server.empty() && !IsValidMailHost(mail->server)) {
        return r.Fail("/mail/server", "expected a host name or an IP address");
    }
    if (!mail->from.empty() && !IsValidMailAddress(mail->from)) {
        return r.Fail("/mail/from", "expected a mail address such as name@example.org");
    }
    if (!mail->to.empty() && !IsValidMailAddress(mail->to)) {
        return r.Fail("/mail/to", "expected a mail address such as name@example.org");
    }
    if (!mail->caFile.empty()) {
        mail->caFile = InDataDir(dataDir, mail->caFile).string();
        // The mail client reads it: a folder, FIFO or device there would fail or hang the send.
        std::error_code ec;
        auto status = std::filesystem::status(mail->caFile, ec);
        // A missing file passes; what is refused is something that exists and is not a regular
        // file. status follows links, so a link to a regular file is accepted.
        if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
            return r.Fail("/mail/ca_file", "\"" + mail->caFile + "\" is not a regular file");
        }
    }
    return true;
}

// The variable wins so that a CI secret overrides whatever file an install points at.
bool ReadPassword(Reader& r, const std::filesystem::path& dataDir, const std::string& passwordFile,
                  std::string* out) {
    const char* fromEnvironment = std::getenv(Settings::kPasswordVariable);
    // A variable set to an empty string counts as unset, and the file is tried next. With neither,
    // the password stays empty and that is no error.
    if (fromEnvironment && *fromEnvironment) {
        *out = fromEnvironment;
        return true;
    }
    return passwordFile.empty() || ReadPasswordFile(r, InDataDir(dataDir, passwordFile), out);
}

// The whole section and each member in it are optional. Bounds are inclusive, so 0 seconds is
// accepted, and times go up to one hour.
bool ReadAds(Reader& r, const Json& root, AdsSettings* ads) {
    auto it = root.find("ads");
    if (it == root.end()) {
        return true;
    }
    const Json& a = *it;
    constexpr double kLongest = 3600;
    return r.Object(a, "/ads",
                    {"fill_rate", "load_seconds", "interstitial_seconds", "rewarded_seconds",
                     "interstitial_skipped_starts", "interstitial_interval_seconds", "test_unit_rewarded",
                     "test_unit_interstitial", "test_unit_banner"}) &&
           r.Number(a, "/ads", "fill_rate", 0, 1, &ads->fillRate) &&
           r.Number(a, "/ads", "load_seconds", 0, kLongest, &ads->loadSeconds) &&
           r.Number(a, "/ads", "interstitial_seconds", 0, kLongest, &ads->interstitialSeconds) &&
           r.Number(a, "/ads", "rewarded_seconds", 0, kLongest, &ads->rewardedSeconds) &&
           r.Int(a, "/ads", "interstitial_skipped_starts", 0, InterstitialCap::kMostSkipped,
                 &ads->interstitialSkippedStarts) &&
           r.Number(a, "/ads", "interstitial_interval_seconds", 0, kLongest,
                    &ads->interstitialIntervalSeconds) &&
           r.String(a, "/ads", "test_unit_rewarded", &ads->testUnitRewarded) &&
           r.String(a, "/ads", "test_unit_interstitial", &ads->testUnitInterstitial) &&
           r.String(a, "/ads", "test_unit_banner", &ads->testUnitBanner);
}

} // namespace

// Neither out nor error may be null, as both are written without a check.
bool Settings::Load(const std::filesystem::path& dataDir, Settings* out, std::string* error) {
    const std::filesystem::path path = dataDir / kFileName;
    Reader r(path.string());
    Settings settings;
    std::error_code ec;
    // A path that cannot even be looked at (a link loop) is the read's to report.
    bool exists = std::filesystem::exists(path, ec) || ec;
    // With no file, this empty object runs through the same readers, so the password can still
    // come from the environment.
    Json root = Json::object();
    if (exists) {
        std::string text, problem;
        if (!ReadRegularFile(path, kMaxSettingsBytes, &text, &problem)) {
            *error = r.File() + ": cannot read the file: " + problem;
            return false;
        }
        if (!JsonText::Parse(text, &root, &problem)) {
            *error = r.File() + ": " + problem;
            return false;
        }
    }
    std::string passwordFile;
    bool ok = r.Object(root, "", {"store_url", "privacy_url", "mail", "ads"}) &&
              ReadUrl(r, root, "store_url", &settings.storeUrl) &&
              ReadUrl(r, root, "privacy_url", &settings.privacyUrl) &&
              ReadMail(r, root, dataDir, &settings.mail, &passwordFile) && ReadAds(r, root, &settings.ads) &&
              ReadPassword(r, dataDir, passwordFile, &settings.mail.password);
    if (!ok) {
        *error = r.Error();
        return false;
    }
    *out = std::move(settings);
    return true;
}

} // namespace kivrana
