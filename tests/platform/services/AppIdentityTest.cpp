/*
 * Checks how the game's identity is put together: the language derived from a locale string, the
 * environment variables that string comes from, and the product names and version. One table
 * drives LanguageFromLocale directly, and a second sets three variables around each call of
 * AppIdentity::Desktop().
 */
#include "platform/services/AppIdentity.h"

#include <gtest/gtest.h>

#include "platform/services/ServicesTestSupport.h"

namespace kivrana {
namespace {

// The part before '_', '.' or '@' decides, in either case: EN_gb gives English. The row "english"
// shows that a longer word starting with a known code does not match.
TEST(AppIdentityTest, LanguageFromLocale) {
    const std::pair<const char*, const char*> cases[] = {
        {"en_US.UTF-8", "English"}, {"tr_TR.UTF-8", "Turkish"},
        {"de_DE@euro", "German"},   {"fr", "French"},
        {"EN_gb", "English"},       {"nb_NO.UTF-8", "Norwegian"},
        {"C", "Unknown"},           {"C.UTF-8", "Unknown"},
        {"POSIX", "Unknown"},       {"", "Unknown"},
        {"xx_YY", "Unknown"},       {"english", "Unknown"},
    };
    for (const auto& [locale, language] : cases) {
        EXPECT_EQ(LanguageFromLocale(locale), language) << locale;
    }
}

// A null pointer stands for a variable that is not set, as opposed to one set to an empty string.
struct EnvCase {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* language;
};

TEST(AppIdentityTest, DesktopTakesLanguageFromTheLocaleVariablesInPrecedence) {
    // LC_ALL wins over LC_MESSAGES, which wins over LANG. An empty LC_ALL counts as absent, so the
    // fourth row falls through to de_AT.
    const EnvCase cases[] = {
        {nullptr, nullptr, "tr_TR.UTF-8", "Turkish"},
        {nullptr, "de_DE.UTF-8", "tr_TR.UTF-8", "German"},
        {"en_GB.UTF-8", "de_DE.UTF-8", "tr_TR.UTF-8", "English"},
        {"", nullptr, "de_AT", "German"},
        {nullptr, nullptr, nullptr, "Unknown"},
    };
    auto value = [](const char* v) { return v ? std::optional<std::string>(v) : std::nullopt; };
    for (const EnvCase& c : cases) {
        test::ScopedEnv all("LC_ALL", value(c.lcAll));
        test::ScopedEnv messages("LC_MESSAGES", value(c.lcMessages));
        test::ScopedEnv lang("LANG", value(c.lang));
        EXPECT_EQ(AppIdentity::Desktop().language, c.language) << (c.lang ? c.lang : "(no LANG)");
    }
}

TEST(AppIdentityTest, DesktopNamesTheGameAndThisBuild) {
    AppIdentity app = AppIdentity::Desktop();
    EXPECT_EQ(app.company, "Tramor Loader Games");
    EXPECT_EQ(app.product, "Kivrana");
    EXPECT_EQ(app.packageId, "com.tramor.kivrana");
    EXPECT_EQ(app.version, KIVRANA_VERSION);
    EXPECT_NE(app.engineVersion.find(KIVRANA_VERSION), std::string::npos);
    EXPECT_EQ(app.platform, "Linux");
}

} // namespace
} // namespace kivrana
