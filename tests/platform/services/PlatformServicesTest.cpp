/*
 * Checks the small services around the game: which addresses may be opened, what the logging
 * opener and the share sheet write, how log text is escaped, and how a scoped set of services is
 * put back. The log tests capture lines while the service runs and compare them whole, so an
 * unescaped line break would show up as a wrong line or count.
 */
#include <SDL.h>

#include <gtest/gtest.h>

#include "platform/services/LogText.h"
#include "platform/services/Services.h"
#include "platform/services/ServicesTestSupport.h"

namespace kivrana {
namespace {

TEST(UrlOpenerTest, OpensOnlyWebStoreAndMailAddresses) {
    const std::pair<const char*, bool> cases[] = {
        {"https://play.google.com/store/apps/details?id=com.tramor.kivrana", true},
        {"HTTP://tramor.example/privacy", true},
        {"market://details?id=com.tramor.kivrana", true},
        {"mailto:support@tramor.example", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"https://a.example/ --help", false},
        {"https://a.example/\n--help", false},
        {"https://a.example/\"", false},
        {"", false},
    };
    for (const auto& [url, openable] : cases) {
        EXPECT_EQ(IsOpenableUrl(url), openable) << url;
    }
}

TEST(UrlOpenerTest, LoggingOpenerWritesTheLineOrRefuses) {
    test::LogCapture log;
    LoggingUrlOpener opener;
    opener.Open("https://tramor.example/kivrana/privacy");
    opener.Open("file:///etc/passwd\nopen url \"x\"");
    std::vector<std::string> lines = log.Lines();
    // The second address contains a line break, yet two calls must give two lines.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "open url \"https://tramor.example/kivrana/privacy\"");
    EXPECT_EQ(lines[1], "refused to open url \"file:///etc/passwd\\nopen url \\\"x\\\"\"");
}

TEST(ShareSheetTest, LogsOneLineWithEscapes) {
    test::LogCapture log;
    ClipboardShareSheet sheet;
    sheet.Share({"android.intent.action.SEND", "text/plain", "Kivrana", "Share",
                 "Play it:\nhttps://x.example/a\\b", "Share \"via\""});
    std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    // The last field comes first, in quotes, followed by the third and the fifth; the action, the
    // type and the fourth field are left out.
    EXPECT_EQ(lines[0], "share \"Share \\\"via\\\"\": Kivrana Play it:\\nhttps://x.example/a\\\\b");
}

// SDL's dummy video driver keeps a clipboard of its own, so the real call can be checked headless.
TEST(ShareSheetTest, PutsTheTextOnTheClipboardWhenVideoIsUp) {
    // The driver is chosen during video start-up, so the hint has to come first.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ClipboardShareSheet().Share(
        {"", "text/plain", "Kivrana", "", "Play Kivrana: https://x.example", "Share"});
    // Read while video is still up, and copied before SDL_free releases SDL's buffer. The clean-up
    // comes before the check, so a mismatch leaves no video state behind.
    char* text = SDL_GetClipboardText();
    std::string clipboard = text ? text : "";
    SDL_free(text);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    EXPECT_EQ(clipboard, "Play Kivrana: https://x.example");
}

TEST(LogTextTest, EscapesEverythingThatCouldBreakTheLine) {
    // The flag decides only about quotes: false leaves them, true puts a backslash before them.
    // Control bytes without a short form become \x and two hex digits, while UTF-8 letters pass
    // unchanged.
    EXPECT_EQ(EscapeForLog("a\nb\rc\td\\e\x01\x7f\"", false), "a\\nb\\rc\\td\\\\e\\x01\\x7f\"");
    EXPECT_EQ(EscapeForLog("say \"hi\"", true), "say \\\"hi\\\"");
    EXPECT_EQ(EscapeForLog("ağır vinç", true), "ağır vinç");
}

TEST(ServicesTest, ScopedServicesRestoresThePreviousSet) {
    RecordingAnalytics outer;
    RecordingAnalytics inner;
    RecordingMailClient client;
    MailOutbox mail(client);
    ScopedServices first(Services{.analytics = &outer});
    {
        // The inner set replaces the outer one as a whole, and leaving the block brings back the
        // outer one, including its null mail.
        ScopedServices second(Services{.analytics = &inner, .mail = &mail});
        EXPECT_EQ(Services::Current().analytics, &inner);
        EXPECT_EQ(Services::Current().mail, &mail);
    }
    EXPECT_EQ(Services::Current().analytics, &outer);
    EXPECT_EQ(Services::Current().mail, nullptr);
}

} // namespace
} // namespace kivrana
