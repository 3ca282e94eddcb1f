#pragma once

// A headless engine whose scene loads are recorded (scene name and real time) instead of run, so
// that a component's staged sequence can be timed without the scene files.

#include "platform/canvas/Text.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kivrana::test {

struct SceneLoad {
    std::string scene;
    double realTime;
};

class MetaTest : public ::testing::Test {
protected:
    MetaTest() {
        engine().onEndOfFrame = [this] {
            if (!engine().PendingSceneLoad().empty()) {
                loads.push_back({engine().PendingSceneLoad(), engine().GetClock().realTime});
                engine().RequestSceneLoad("");
            }
        };
        logToken_ = Log::AddSink([this](std::string_view line) { logLines.emplace_back(line); });
    }
    ~MetaTest() override { Log::RemoveSink(logToken_); }

    Engine& engine() { return te.engine(); }
    PrefsStore& store() { return te.store(); }
    double Now() { return engine().GetClock().realTime; }

    GameObject* Object(const std::string& name, bool shown = true) {
        GameObject* o = te.Create(name);
        o->SetActive(shown);
        return o;
    }
    Text* Label(const std::string& name) { return Object(name)->AddComponent<Text>(); }
    // Runs frames until `seconds` of real time have passed since `from`.
    void RunUntil(double from, double seconds) { te.RunFor(from + seconds - Now()); }
    int LogCount(const std::string& line) const {
        int n = 0;
        for (const std::string& l : logLines) {
            n += l == line ? 1 : 0;
        }
        return n;
    }

    TestEngine te;
    std::vector<SceneLoad> loads;
    std::vector<std::string> logLines;

private:
    int logToken_ = 0;
};

constexpr double kFrame = 1.0 / 60.0;

} // namespace kivrana::test
