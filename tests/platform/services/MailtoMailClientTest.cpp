/*
 * Checks how a mail becomes a mailto address and which recipient it gets. The first test covers
 * the encoding alone; the others send through the client and inspect what a recording opener was
 * asked to open, so no mail app starts.
 */
#include "platform/services/MailtoMailClient.h"

#include <gtest/gtest.h>

#include <string>

namespace kivrana {
namespace {

TEST(MailtoUrlTest, EncodesEverythingButUnreservedCharactersAndEndsLinesWithCrlf) {
    struct Case {
        std::string subject, body, query;
    };
    // Characters outside ASCII are escaped byte by byte in UTF-8, so "ü" becomes %C3%BC. A lone
    // \n, a lone \r and the pair \r\n each become one %0D%0A; the pair must not turn into two line
    // ends.
    const Case cases[] = {
        {"Hi", "plain", "subject=Hi&body=plain"},
        {"a b", "x&y=z?#", "subject=a%20b&body=x%26y%3Dz%3F%23"},
        {"100% + more", "~keep-._", "subject=100%25%20%2B%20more&body=~keep-._"},
        {"Güle", "ş", "subject=G%C3%BCle&body=%C5%9F"},
        {"", "one\ntwo\r\nthree\rfour", "subject=&body=one%0D%0Atwo%0D%0Athree%0D%0Afour"},
        {"quote \" back \\ tab\t", "<>", "subject=quote%20%22%20back%20%5C%20tab%09&body=%3C%3E"},
    };
    for (const Case& c : cases) {
        std::string url = MailtoUrl("team@example.org", c.subject, c.body);
        EXPECT_EQ(url, "mailto:team@example.org?" + c.query) << c.subject;
        // The opener's own check must accept the result, even for text with spaces and quotes.
        EXPECT_TRUE(IsOpenableUrl(url)) << url;
    }
}

TEST(MailtoMailClientTest, OpensTheMailAppForTheMessagesRecipientElseTheConfiguredOne) {
    RecordingUrlOpener opener;
    MailSettings settings;
    settings.to = "feedback@example.org";
    settings.from = "game@example.org";
    MailtoMailClient client(opener, settings);
    EXPECT_FALSE(client.Waits());
    std::string error;

    EXPECT_TRUE(client.Send({"", "player@example.org", "Feedback Mail (me@example.org)", "Hi\n"}, &error));
    EXPECT_TRUE(client.Send({"", "[recipient address]", "S", "B"}, &error));
    ASSERT_EQ(opener.Opened().size(), 2u);
    // The @ of the recipient stays as it is, while the one in the subject is escaped.
    EXPECT_EQ(opener.Opened()[0],
              "mailto:player@example.org?subject=Feedback%20Mail%20%28me%40example.org%29&body=Hi%0D%0A");
    EXPECT_EQ(opener.Opened()[1], "mailto:feedback@example.org?subject=S&body=B");
}

TEST(MailtoMailClientTest, WithoutAValidRecipientOpensNothingAndSaysWhy) {
    RecordingUrlOpener opener;
    MailtoMailClient client(opener, MailSettings{});
    std::string error;
    EXPECT_FALSE(client.Send({"game@example.org", "[recipient address]", "S", "B"}, &error));
    EXPECT_EQ(error, "mail: no recipient address (mail.to in settings.json)");
    // A refused mail must not reach the opener at all, not even with an empty recipient.
    EXPECT_TRUE(opener.Opened().empty());
}

} // namespace
} // namespace kivrana
