/*
 * Writes analytics events through JsonlAnalytics into a temporary directory, reads the file back
 * line by line, and compares either the exact text or the parsed JSON. The fixture passes a
 * constant clock, so whole lines can be compared as strings; one test uses the default clock
 * instead. RecordingAnalytics needs no file: its test reads the kept events straight back.
 */
#include "platform/services/Analytics.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/services/MailTestServer.h"
#include "platform/services/ServicesTestSupport.h"

namespace kivrana {
namespace {

// A file that cannot be opened gives an empty vector, so callers check the size or use at() before
// they index.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

class JsonlAnalyticsTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return dir_.Path() / JsonlAnalytics::kFileName; }
    // Each call gives a new object on the same path, so calling it twice in a test stands for two
    // runs of the game.
    JsonlAnalytics Make() const {
        return JsonlAnalytics(File(), [] { return std::int64_t(1798000000); });
    }

    test::TempDir dir_;
};

TEST_F(JsonlAnalyticsTest, WritesOneLinePerEventWithTypedParams) {
    JsonlAnalytics analytics = Make();
    analytics.CustomEvent("rate_app", {{"rate_app", 4}});
    analytics.CustomEvent("rate_type", {{"rate_type", std::string("Rated and send Feedback")}});
    analytics.CustomEvent("mixed", {{"b", std::string("quote \" and\nnewline, ğ")}, {"a", -7}});
    analytics.CustomEvent("none", {});

    std::vector<std::string> lines = ReadLines(File());
    // The third event holds a newline in its text; had it been written unescaped, this count would
    // be 5.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], R"({"event":"rate_app","params":{"rate_app":4},"time":1798000000})");
    EXPECT_EQ(lines[1],
              R"({"event":"rate_type","params":{"rate_type":"Rated and send Feedback"},"time":1798000000})");

    nlohmann::json mixed = nlohmann::json::parse(lines[2]);
    ASSERT_TRUE(mixed["params"]["a"].is_number_integer());
    EXPECT_EQ(mixed["params"]["a"], -7);
    ASSERT_TRUE(mixed["params"]["b"].is_string());
    EXPECT_EQ(mixed["params"]["b"], "quote \" and\nnewline, ğ");
    // Checked on the raw line because nlohmann::json sorts object keys when it parses. The event
    // gives b before a, so sorted output would fail here.
    EXPECT_LT(lines[2].find("\"b\""), lines[2].find("\"a\"")) << "parameters keep their order";

    nlohmann::json none = nlohmann::json::parse(lines[3]);
    EXPECT_TRUE(none["params"].is_object());
    EXPECT_TRUE(none["params"].empty());
}

TEST_F(JsonlAnalyticsTest, AppendsAcrossRunsAndKeepsBrokenUtf8AsValidJson) {
    // The temporary object is destroyed at the end of this statement, before the second one
    // writes; two lines in the file then prove that it was not truncated.
    Make().CustomEvent("first", {});
    JsonlAnalytics second = Make();
    // The bytes 0xff and 0xfe occur nowhere in valid UTF-8, and nlohmann::json throws on them by
    // default when dumping. Only the text before them is checked below, which leaves their
    // replacement open.
    second.CustomEvent("second", {{"text", std::string("bad \xff\xfe bytes")}});

    std::vector<std::string> lines = ReadLines(File());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["event"], "first");
    nlohmann::json event = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(event["event"], "second");
    EXPECT_TRUE(event["params"]["text"].get<std::string>().starts_with("bad "));
}

TEST_F(JsonlAnalyticsTest, SystemClockGivesUnixSeconds) {
    JsonlAnalytics analytics(File());
    analytics.CustomEvent("tick", {});
    nlohmann::json event = nlohmann::json::parse(ReadLines(File()).at(0));
    ASSERT_TRUE(event["time"].is_number_integer());
    // A day of tolerance is enough to catch a wrong unit or epoch, such as milliseconds.
    EXPECT_NEAR(double(event["time"].get<std::int64_t>()), double(std::time(nullptr)), 24 * 3600);
}

TEST_F(JsonlAnalyticsTest, UnwritableFileWarnsOnceAndGoesOn) {
    test::LogCapture log;
    // The parent directory does not exist, so opening fails whatever rights the test runs with.
    JsonlAnalytics analytics(dir_.Path() / "missing-dir" / "analytics.jsonl");
    analytics.CustomEvent("a", {});
    analytics.CustomEvent("b", {});
    int warnings = 0;
    for (const std::string& line : log.Lines()) {
        warnings += line.find("analytics: cannot append") != std::string::npos;
    }
    EXPECT_EQ(warnings, 1);
}

TEST(RecordingAnalyticsTest, KeepsEventsInOrder) {
    RecordingAnalytics analytics;
    analytics.CustomEvent("rate_app", {{"rate_app", 5}});
    analytics.CustomEvent("rate_type", {{"rate_type", std::string("Rate later")}});
    ASSERT_EQ(analytics.Events().size(), 2u);
    EXPECT_EQ(analytics.Events()[0].name, "rate_app");
    // std::get throws when the variant holds another type, so this checks the stored type as well
    // as the value.
    EXPECT_EQ(std::get<int>(analytics.Events()[0].params.at(0).second), 5);
    EXPECT_EQ(std::get<std::string>(analytics.Events()[1].params.at(0).second), "Rate later");
}

} // namespace
} // namespace kivrana
