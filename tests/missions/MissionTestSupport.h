#pragma once

// Shared by the mission and scenery tests: log capture, tagged colliders, first-change times.

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kivrana::test {

// Collects the log lines written while it lives.
class LogLines {
public:
    LogLines() {
        token_ = Log::AddSink([this](std::string_view line) { lines_.emplace_back(line); });
    }
    ~LogLines() { Log::RemoveSink(token_); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    int Count(std::string_view line) const {
        int n = 0;
        for (const std::string& l : lines_) {
            n += l == line ? 1 : 0;
        }
        return n;
    }
    int CountStartingWith(std::string_view prefix) const {
        int n = 0;
        for (const std::string& l : lines_) {
            n += l.starts_with(prefix) ? 1 : 0;
        }
        return n;
    }
    std::string LastStartingWith(std::string_view prefix) const {
        for (auto it = lines_.rbegin(); it != lines_.rend(); ++it) {
            if (it->starts_with(prefix)) {
                return *it;
            }
        }
        return {};
    }
    const std::vector<std::string>& All() const { return lines_; }
    void Clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    int token_ = 0;
};

// An object with a tag and a collider of its own, as the engine would hand it to a trigger.
inline Collider& TaggedCollider(TestEngine& t, const std::string& tag, const std::string& name = "piece") {
    GameObject* o = t.Create(name);
    o->SetTag(tag);
    return *o->AddComponent<BoxCollider>();
}

// Seconds of real time from now until each condition first holds (-1: never within the limit).
inline std::vector<double> FirstTimes(TestEngine& t, const std::vector<std::function<bool()>>& conditions,
                                      double limit) {
    std::vector<double> times(conditions.size(), -1);
    const double start = t.engine().GetClock().realTime;
    while (t.engine().GetClock().realTime - start < limit) {
        t.Frames(1);
        for (size_t i = 0; i < conditions.size(); ++i) {
            if (times[i] < 0 && conditions[i]()) {
                times[i] = t.engine().GetClock().realTime - start;
            }
        }
    }
    return times;
}

// The first draws a fresh engine with this seed makes, each in [min, maxExclusive).
inline std::vector<int> FirstDraws(uint32_t seed, const std::vector<std::pair<int, int>>& ranges) {
    TestEngine twin(seed);
    std::vector<int> draws;
    for (auto [min, maxExclusive] : ranges) {
        draws.push_back(RandomRange::Int(min, maxExclusive));
    }
    return draws;
}

constexpr double kFrame = 1.0 / 60.0;

// A wait of the given seconds ends in the first frame at or after its time: never early, and
// late by less than one frame.
inline ::testing::AssertionResult WaitedFor(double measured, double seconds) {
    if (measured >= seconds - 1e-6 && measured < seconds + kFrame + 1e-6) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "waited " << measured << " s instead of " << seconds << " s";
}

} // namespace kivrana::test
