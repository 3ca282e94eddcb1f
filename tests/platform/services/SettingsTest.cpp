/*
 * Table-driven checks of Settings::Load: each row of the table at the end describes a data
 * directory, and one test body builds it, loads it and compares the outcome. The body sets the
 * password variable first, then writes settings.json and password.txt, then runs the row's own
 * preparation, and calls Load only when everything is in place. A row with an empty expected error
 * must load, and hands the settings to its check function. The other rows must fail with a single
 * line that names the file, and must leave the caller's settings as they were.
 */
#include "platform/services/Settings.h"

#include <fstream>
#include <functional>
#include <optional>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/services/MailTestServer.h"
#include "platform/services/ServicesTestSupport.h"

namespace kivrana {
namespace {

// One row of the table. The last two fields have defaults, so a plain error row stops after
// expectedError, and a row that only needs prepare passes {} for check. check runs only when
// expectedError is empty; given together with an expected error it would be skipped silently. The
// name becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores.
struct LoadCase {
    const char* name;
    // An empty string differs from nullopt: "" writes a file of zero bytes, which is malformed
    // JSON, while nullopt writes no file and gives the defaults.
    std::optional<std::string> file;        // settings.json; nullopt: no file
    // An empty string counts as no password, so mail.password_file is still read; see
    // EmptyVariableFallsBackToFile.
    std::optional<std::string> envPassword; // KIVRANA_MAIL_PASSWORD; nullopt: unset
    std::string passwordFile;               // written as DIR/password.txt when not empty
    std::string expectedError;              // empty: Load succeeds
    std::function<void(const Settings&, const std::filesystem::path& dir)> check = {};
    std::function<void(const std::filesystem::path& dir)> prepare = {}; // what else lies in DIR
};

// This overload throws when the folder cannot be made, so the test fails there instead of running
// without it.
void MakeFolder(const char* name, const std::filesystem::path& dir) {
    std::filesystem::create_directory(dir / name);
}
// A failed ASSERT_EQ leaves only this helper, not the test that called it. No one opens the FIFO
// for writing, so a Load that opened it with a plain blocking read would hang instead of failing.
void MakeFifo(const char* name, const std::filesystem::path& dir) {
    ASSERT_EQ(::mkfifo((dir / name).c_str(), 0600), 0);
}

// GoogleTest finds this function through the namespace of its argument, so it has to stay beside
// LoadCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

// The numbers differ from the defaults checked in ExpectDefaults, such as port 2525 against 587
// and 4.5 seconds against 5, so a member that Load ignored cannot pass for one it read.
const char* const kFull = R"({
  "store_url": "https://store.example/kivrana", "privacy_url": "https://tramor.example/p",
  "mail": {"server": "smtp.example.org", "port": 2525, "from": "game@example.org", "to": "team@example.org",
           "ca_file": "ca.pem", "timeout_seconds": 7},
  "ads": {"fill_rate": 0.5, "load_seconds": 2, "interstitial_seconds": 4.5, "rewarded_seconds": 20,
          "interstitial_skipped_starts": 3, "interstitial_interval_seconds": 90.5,
          "test_unit_rewarded": "r-1", "test_unit_interstitial": "i-1", "test_unit_banner": "b-1"}
})";

// Compares with a freshly built Settings. The test puts "untouched" into storeUrl before it calls
// Load, so this also shows that a successful load resets a member the file does not mention, and
// does not merely write over those it does.
void ExpectDefaults(const Settings& s, const std::filesystem::path&) {
    Settings d;
    EXPECT_EQ(s.storeUrl, d.storeUrl);
    EXPECT_EQ(s.privacyUrl, d.privacyUrl);
    // The two comparisons above would also hold if both defaults were empty, so the scheme is
    // checked on its own.
    EXPECT_TRUE(s.storeUrl.starts_with("https://"));
    EXPECT_TRUE(s.privacyUrl.starts_with("https://"));
    EXPECT_EQ(s.mail.server, "");
    EXPECT_EQ(s.mail.port, 587);
    EXPECT_EQ(s.mail.timeoutSeconds, 15);
    // Depends on the row leaving the password variable unset; a value inherited from the
    // developer's shell would show up here.
    EXPECT_EQ(s.mail.password, "");
    EXPECT_EQ(s.ads.fillRate, 1.0);
    EXPECT_EQ(s.ads.loadSeconds, 1.5);
    EXPECT_EQ(s.ads.interstitialSeconds, 5);
    EXPECT_EQ(s.ads.rewardedSeconds, 15);
    EXPECT_EQ(s.ads.interstitialSkippedStarts, 2);
    EXPECT_EQ(s.ads.interstitialIntervalSeconds, 120);
    EXPECT_FALSE(s.ads.testUnitRewarded.empty());
    EXPECT_FALSE(s.ads.testUnitInterstitial.empty());
}

// Checks each member that kFull sets. A member added there needs a line here too, or a value
// stored in the wrong field goes unnoticed.
void ExpectFull(const Settings& s, const std::filesystem::path& dir) {
    EXPECT_EQ(s.storeUrl, "https://store.example/kivrana");
    EXPECT_EQ(s.privacyUrl, "https://tramor.example/p");
    EXPECT_EQ(s.mail.server, "smtp.example.org");
    EXPECT_EQ(s.mail.port, 2525);
    EXPECT_EQ(s.mail.from, "game@example.org");
    EXPECT_EQ(s.mail.to, "team@example.org");
    EXPECT_EQ(s.mail.caFile, (dir / "ca.pem").string()); // relative to the data directory
    EXPECT_EQ(s.mail.timeoutSeconds, 7);
    // 0.5, 4.5 and 90.5 are exact in binary floating point, so the fractions in this function can
    // be compared without a tolerance.
    EXPECT_EQ(s.ads.fillRate, 0.5);
    EXPECT_EQ(s.ads.loadSeconds, 2);
    EXPECT_EQ(s.ads.interstitialSeconds, 4.5);
    EXPECT_EQ(s.ads.rewardedSeconds, 20);
    EXPECT_EQ(s.ads.interstitialSkippedStarts, 3);
    EXPECT_EQ(s.ads.interstitialIntervalSeconds, 90.5);
    EXPECT_EQ(s.ads.testUnitRewarded, "r-1");
    EXPECT_EQ(s.ads.testUnitInterstitial, "i-1");
    EXPECT_EQ(s.ads.testUnitBanner, "b-1");
}

// Builds a check for one password. The lambda keeps its own copy of the text, because it is stored
// in the row and runs long after this function has returned.
auto PasswordIs(std::string expected) {
    return
        [expected](const Settings& s, const std::filesystem::path&) { EXPECT_EQ(s.mail.password, expected); };
}

class SettingsLoadTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(SettingsLoadTest, Loads) {
    const LoadCase& c = GetParam();
    test::TempDir dir;
    // Stops before anything is written: with an empty path, "settings.json" would land in the
    // working directory.
    ASSERT_FALSE(dir.Path().empty());
    // Has to be in place before Load and to live until it returns, since Load takes the password
    // from the environment. Rows with nullopt need it as well, to hide a variable that is already
    // set.
    test::ScopedEnv env(Settings::kPasswordVariable, c.envPassword);
    if (c.file) {
        // The stream is a temporary, so it is flushed and closed at the end of the statement and
        // Load sees the whole text.
        std::ofstream(dir.Path() / "settings.json") << *c.file;
    }
    if (!c.passwordFile.empty()) {
        // Binary mode keeps "\r\n" exactly as the row gives it, which the CRLF row depends on.
        std::ofstream(dir.Path() / "password.txt", std::ios::binary) << c.passwordFile;
    }
    // Runs after the files are written. A row that puts a folder, FIFO or link at settings.json
    // therefore leaves file as nullopt, or the name would already be taken.
    if (c.prepare) {
        c.prepare(dir.Path());
    }

    Settings settings;
    // A marker that no row expects to load: it must be gone after a success and still there after
    // a failure.
    settings.storeUrl = "untouched";
    std::string error;
    bool ok = Settings::Load(dir.Path(), &settings, &error);

    if (c.expectedError.empty()) {
        // The settings mean nothing after a failed load, so the test stops here and prints the
        // error instead of running the check.
        ASSERT_TRUE(ok) << error;
        if (c.check) {
            c.check(settings, dir.Path());
        }
        return;
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(settings.storeUrl, "untouched"); // a failed load changes nothing
    // The path and ": " come first. Many expected texts begin with that same ": ", which ties them
    // to the start of the message: "DIR/settings.json: /mail/port: expected an integer" contains
    // ": /mail/port: expected an integer".
    EXPECT_TRUE(error.starts_with((dir.Path() / "settings.json").string() + ": ")) << error;
    // A search, not a comparison, so a row can give just the stable part of a message and leave
    // out the temporary path or the parser's own wording.
    EXPECT_NE(error.find(c.expectedError), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    // Matters for PasswordMemberRefused, whose settings.json holds this very password. The rows
    // that load hunter2 successfully have returned by now.
    EXPECT_EQ(error.find("hunter2"), std::string::npos) << "the password is never echoed: " << error;
}

// Some rows sit just past a limit: 18446744073709551615 is 2^64 - 1, which would turn into -1 if
// forced into a signed 64-bit integer, and 2 << 20 spaces make 2 MiB against a limit of 1 MiB.
// Errors name a member by its JSON pointer, so the slash in "a/b\n" appears as ~1, and the line
// break as a question mark to keep the message on one line. A new row needs its own name, since
// the function at the end turns it into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsLoadTest,
    ::testing::Values(
        LoadCase{"MissingFileMeansDefaults", std::nullopt, std::nullopt, "", "", ExpectDefaults},
        LoadCase{"EmptyObjectMeansDefaults", "{}", std::nullopt, "", "", ExpectDefaults},
        LoadCase{"FullFile", kFull, std::nullopt, "", "", ExpectFull},
        LoadCase{"MalformedJson", R"({"mail": {"port": 587,})", std::nullopt, "",
                 "malformed JSON: parse error at line 1"},
        LoadCase{"EmptyFile", "", std::nullopt, "", "malformed JSON"},
        LoadCase{"RootNotAnObject", "[1]", std::nullopt, "", ": /: expected an object"},
        LoadCase{"UnknownTopMember", R"({"stor_url": "https://x.example"})", std::nullopt, "",
                 ": /stor_url: unknown member"},
        LoadCase{"UnknownNestedMember", R"({"ads": {"fill": 1}})", std::nullopt, "",
                 ": /ads/fill: unknown member"},
        LoadCase{"UnknownMemberNameEscaped", "{\"mail\": {\"a/b\\n\": 1}}", std::nullopt, "",
                 ": /mail/a~1b?: unknown member"},
        LoadCase{"SectionNotAnObject", R"({"mail": 3})", std::nullopt, "", ": /mail: expected an object"},
        LoadCase{"PortAsString", R"({"mail": {"port": "587"}})", std::nullopt, "",
                 ": /mail/port: expected an integer"},
        LoadCase{"PortAsFraction", R"({"mail": {"port": 587.5}})", std::nullopt, "",
                 ": /mail/port: expected an integer"},
        LoadCase{"PortOutOfRange", R"({"mail": {"port": 70000}})", std::nullopt, "",
                 ": /mail/port: expected an integer from 1 to 65535"},
        LoadCase{"PortHuge", R"({"mail": {"port": 18446744073709551615}})", std::nullopt, "",
                 ": /mail/port: expected an integer from 1 to 65535"},
        LoadCase{"TimeoutZero", R"({"mail": {"timeout_seconds": 0}})", std::nullopt, "",
                 ": /mail/timeout_seconds: expected an integer from 1"},
        LoadCase{"ServerAsNumber", R"({"mail": {"server": 1}})", std::nullopt, "",
                 ": /mail/server: expected a string"},
        LoadCase{"ServerWithPath", R"({"mail": {"server": "smtp.example.org/x"}})", std::nullopt, "",
                 ": /mail/server: expected a host name"},
        LoadCase{"SenderWithLineBreak", R"({"mail": {"from": "a@b.c\r\nRCPT TO:<x@y.z>"}})", std::nullopt, "",
                 ": /mail/from: expected a mail address"},
        LoadCase{"FillRateAboveOne", R"({"ads": {"fill_rate": 1.5}})", std::nullopt, "",
                 ": /ads/fill_rate: expected a number from 0 to 1"},
        LoadCase{"SecondsAsString", R"({"ads": {"rewarded_seconds": "15"}})", std::nullopt, "",
                 ": /ads/rewarded_seconds: expected a number"},
        LoadCase{"SkippedStartsNegative", R"({"ads": {"interstitial_skipped_starts": -1}})", std::nullopt, "",
                 ": /ads/interstitial_skipped_starts: expected an integer from 0 to 1000"},
        LoadCase{"SkippedStartsFraction", R"({"ads": {"interstitial_skipped_starts": 1.5}})", std::nullopt,
                 "", ": /ads/interstitial_skipped_starts: expected an integer"},
        LoadCase{"IntervalBeyondAnHour", R"({"ads": {"interstitial_interval_seconds": 3601}})", std::nullopt,
                 "", ": /ads/interstitial_interval_seconds: expected a number from 0 to 3600"},
        LoadCase{"IntervalNegative", R"({"ads": {"interstitial_interval_seconds": -5}})", std::nullopt, "",
                 ": /ads/interstitial_interval_seconds: expected a number from 0 to 3600"},
        LoadCase{"StoreUrlNotWeb", R"({"store_url": "file:///etc/passwd"})", std::nullopt, "",
                 ": /store_url: expected an http, https or market address"},
        LoadCase{"PasswordMemberRefused",
                 R"({"mail": {"server": "smtp.example.org", "password": "hunter2"}})", std::nullopt, "",
                 ": /mail/password: the mail password is never read from this file; set "
                 "KIVRANA_MAIL_PASSWORD or mail.password_file"},
        LoadCase{"PasswordFromVariable", std::nullopt, "hunter2", "", "", PasswordIs("hunter2")},
        LoadCase{"PasswordFromFileWithoutNewline", R"({"mail": {"password_file": "password.txt"}})",
                 std::nullopt, "hunter2\n", "", PasswordIs("hunter2")},
        LoadCase{"PasswordFromFileCrlf", R"({"mail": {"password_file": "password.txt"}})", std::nullopt,
                 "hunter2\r\n", "", PasswordIs("hunter2")},
        LoadCase{"PasswordFileKeepsInnerText", R"({"mail": {"password_file": "password.txt"}})", std::nullopt,
                 " two words ", "", PasswordIs(" two words ")},
        LoadCase{"VariableWinsOverFile", R"({"mail": {"password_file": "password.txt"}})", "from-env",
                 "from-file\n", "", PasswordIs("from-env")},
        LoadCase{"EmptyVariableFallsBackToFile", R"({"mail": {"password_file": "password.txt"}})", "",
                 "from-file\n", "", PasswordIs("from-file")},
        LoadCase{"MissingPasswordFile", R"({"mail": {"password_file": "nowhere.txt"}})", std::nullopt, "",
                 ": /mail/password_file: cannot read"},
        // Whatever lies in the player's data folder: refused at once, never read without end.
        LoadCase{"SettingsIsAFolder",
                 std::nullopt,
                 std::nullopt,
                 "",
                 ": cannot read the file: is a directory",
                 {},
                 [](const auto& dir) { MakeFolder("settings.json", dir); }},
        LoadCase{"SettingsIsAFifo",
                 std::nullopt,
                 std::nullopt,
                 "",
                 ": cannot read the file: is not a regular file",
                 {},
                 [](const auto& dir) { MakeFifo("settings.json", dir); }},
        LoadCase{
            "SettingsIsALinkLoop",
            std::nullopt,
            std::nullopt,
            "",
            ": cannot read the file: Too many levels",
            {},
            [](const auto& dir) { std::filesystem::create_symlink("settings.json", dir / "settings.json"); }},
        LoadCase{"SettingsTooLarge", std::string(2 << 20, ' ') + "{}", std::nullopt, "",
                 ": cannot read the file: is larger than 1 MiB"},
        LoadCase{"NumberBeyondDouble", R"({"ads": {"fill_rate": 1e400}})", std::nullopt, "",
                 ": /ads/fill_rate: number out of range"},
        LoadCase{
            "NestedTooDeep", R"({"mail": )" + std::string(70, '[') + std::string(70, ']') + "}", std::nullopt,
            "",
            ": "
            "/mail/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/"
            "0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0: nested deeper than 64 levels"},
        LoadCase{"PasswordFileIsAFolder",
                 R"({"mail": {"password_file": "pw"}})",
                 std::nullopt,
                 "",
                 "/pw\": is a directory",
                 {},
                 [](const auto& dir) { MakeFolder("pw", dir); }},
        LoadCase{"PasswordFileIsAFifo",
                 R"({"mail": {"password_file": "pw"}})",
                 std::nullopt,
                 "",
                 "/pw\": is not a regular file",
                 {},
                 [](const auto& dir) { MakeFifo("pw", dir); }},
        LoadCase{"PasswordFileIsADevice", R"({"mail": {"password_file": "/dev/zero"}})", std::nullopt, "",
                 ": /mail/password_file: cannot read \"/dev/zero\": is not a regular file"},
        LoadCase{"CaFileIsAFolder",
                 R"({"mail": {"ca_file": "ca"}})",
                 std::nullopt,
                 "",
                 ": /mail/ca_file: ",
                 {},
                 [](const auto& dir) { MakeFolder("ca", dir); }}),
    [](const ::testing::TestParamInfo<LoadCase>& row) { return std::string(row.param.name); });

} // namespace
} // namespace kivrana
