#pragma once

// How often the simulated network lets an interstitial on screen, as real networks cap them: none
// on the first show requests after a fresh install, then at most one in every interval. What it
// counts is the network's own state, kept in a small file of the data folder so that a restart
// neither forgets the last ad nor starts the install afresh.

#include <filesystem>
#include <optional>
#include <string>

namespace kivrana {

class InterstitialCap {
public:
    static constexpr const char* kFileName = "ads_state.json";
    // The most requests it counts; settings cannot skip more.
    static constexpr int kMostSkipped = 1000;

    // `file` empty keeps the state in memory only. `startedAt` is the wall clock (Unix seconds) at
    // the run's start; the run's own seconds are added to it, so virtual time counts as time.
    InterstitialCap(int skippedStarts, double intervalSeconds, std::filesystem::path file, double startedAt);

    // A request to show at `now` seconds of the run: true when the ad may go on screen (and is then
    // taken as shown); false with *why, one short reason.
    bool Allow(double now, std::string* why);

    int Requests() const { return requests_; }

private:
    void Read();
    void Write() const;

    int skippedStarts_;
    double intervalSeconds_;
    std::filesystem::path file_;
    double startedAt_;
    int requests_ = 0;
    std::optional<double> lastShown_; // wall clock, Unix seconds
};

} // namespace kivrana
