/*
 * Feeds InterstitialCap timed requests and checks which ones may show an ad. Times within a run
 * are passed to Allow, and the wall clock at the start of the run goes to the constructor, so no
 * test has to wait. Restarts are played by building a new cap on the same state file with a later
 * clock.
 */
#include "platform/services/ads/InterstitialCap.h"

#include "platform/core/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kivrana::test {
namespace {

struct Request {
    double at; // seconds of the run
    bool shown;
};

// Order matters, since each call to Allow also moves the cap's state on. A reason must be given
// exactly when the ad is declined.
void ExpectRequests(InterstitialCap& cap, const std::vector<Request>& requests) {
    for (const Request& r : requests) {
        std::string why;
        EXPECT_EQ(cap.Allow(r.at, &why), r.shown) << "at " << r.at << " s: " << why;
        EXPECT_EQ(why.empty(), r.shown) << "at " << r.at << " s";
    }
}

struct RuleCase {
    const char* name;
    int skipped;
    double interval;
    std::vector<Request> requests;
};

class InterstitialCapRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(InterstitialCapRule, DeclinesTheFirstStartsThenKeepsTheInterval) {
    const RuleCase& c = GetParam();
    // The path is empty, so the rows share no state file.
    InterstitialCap cap(c.skipped, c.interval, {}, 1'000'000);
    ExpectRequests(cap, c.requests);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InterstitialCapRule,
    ::testing::Values(
        // A fresh install: starts 1 and 2 see no ad, start 3 one; then 120 s between two ads, counted
        // from the last ad shown, not from the last request declined.
        RuleCase{"Defaults",
                 2,
                 120,
                 {{1, false},
                  {5, false},
                  {10, true},
                  {100, false},
                  {129.9, false},
                  {130, true},
                  {131, false},
                  {250, true}}},
        RuleCase{"NoneSkipped", 0, 30, {{0, true}, {29, false}, {30, true}}},
        RuleCase{"ThreeSkipped", 3, 0, {{0, false}, {0, false}, {0, false}, {0, true}, {0, true}}},
        RuleCase{"NoInterval", 0, 0, {{0, true}, {0.1, true}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InterstitialCap, ItsCountAndLastAdOutliveARestart) {
    TempDir dir;
    const auto file = dir / InterstitialCap::kFileName;
    {
        InterstitialCap first(2, 120, file, 1000);
        ExpectRequests(first, {{1, false}});
    }
    {
        InterstitialCap second(2, 120, file, 1010);      // the install's second start, not its first
        // Request 2 of the install is still skipped and request 3 is shown.
        ExpectRequests(second, {{0, false}, {3, true}}); // shown at 1013 on the wall clock
    }
    InterstitialCap third(2, 120, file, 1060);
    // The last ad was at 1013, so the next is due at 1133, which is 73 s into a run begun at 1060.
    ExpectRequests(third, {{0, false}, {72.9, false}, {73, true}});
}

TEST(InterstitialCap, AClockSetBackHoldsAdsOffForOneIntervalAtMost) {
    TempDir dir;
    const auto file = dir / InterstitialCap::kFileName;
    {
        InterstitialCap before(0, 120, file, 50'000);
        ExpectRequests(before, {{0, true}});
    }
    InterstitialCap after(0, 120, file, 1000); // the last ad now lies 13 hours ahead
    // Waiting for 50'000 + 120 would block ads for hours; the wait is counted from this start
    // instead.
    ExpectRequests(after, {{0, false}, {119, false}, {120, true}});
}

TEST(InterstitialCap, AnUnreadableStateIsLoggedAndCountsAsAFreshInstall) {
    for (const std::string text : {"{not json", "[1, 2]", R"({"requests": "two"})"}) {
        TempDir dir;
        dir.Write(InterstitialCap::kFileName, text);
        std::vector<std::string> lines;
        // Added before the cap is built, because the constructor reads the file and logs. The sink
        // refers to the local lines, so it is removed before they go.
        int token = Log::AddSink([&](std::string_view line) { lines.emplace_back(line); });
        InterstitialCap cap(1, 120, dir / InterstitialCap::kFileName, 1000);
        Log::RemoveSink(token);
        ASSERT_EQ(lines.size(), 1u) << text;
        EXPECT_NE(lines[0].find(InterstitialCap::kFileName), std::string::npos) << lines[0];
        ExpectRequests(cap, {{0, false}, {1, true}});
        // The next start reads what this one wrote.
        InterstitialCap next(1, 120, dir / InterstitialCap::kFileName, 1100);
        // The ad was shown at 1001, so 1100 + 21 = 1121 is the first moment 120 s later.
        ExpectRequests(next, {{0, false}, {21, true}});
    }
}

} // namespace
} // namespace kivrana::test
