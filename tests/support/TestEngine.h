#pragma once

// A headless engine for unit tests: virtual time, no window, an in-memory store (or the given one).

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/PrefsStore.h"

#include <memory>
#include <string>

namespace kivrana::test {

class TestEngine {
public:
    explicit TestEngine(uint32_t seed = 1) : TestEngine(PrefsStore::InMemory(), seed) {}
    explicit TestEngine(std::unique_ptr<PrefsStore> store, uint32_t seed = 1) : store_(std::move(store)) {
        PrefsStore::SetCurrent(store_.get());
        Engine::Options options;
        options.headless = true;
        options.seed = seed;
        options.resourcesDir = KIVRANA_RESOURCES_DIR;
        engine_ = std::make_unique<Engine>(options);
    }
    ~TestEngine() {
        engine_.reset();
        PrefsStore::SetCurrent(nullptr);
    }

    Engine& engine() { return *engine_; }
    PrefsStore& store() { return *store_; }

    // A shown object in the persistent scene (tests have no scene file).
    GameObject* Create(const std::string& name, Transform* parent = nullptr) {
        return engine_->CreateObject(name, parent);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine_->Frame();
        }
    }
    // Runs frames until at least the given seconds of virtual time have passed.
    void RunFor(double seconds) {
        double end = engine_->GetClock().realTime + seconds;
        while (engine_->GetClock().realTime + 1e-9 < end) {
            engine_->Frame();
        }
    }

private:
    std::unique_ptr<PrefsStore> store_;
    std::unique_ptr<Engine> engine_;
};

} // namespace kivrana::test
