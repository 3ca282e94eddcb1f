#pragma once

// A machine in its place on the level screen, loaded headless as a player meets it, and the keys a
// player holds or taps on it.

#include "crane/ONOFFTruckCrane.h"
#include "levels/LevelChecks.h"
#include "platform/audio/AudioModule.h"
#include "platform/canvas/CanvasModule.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/physics/PhysicsModule.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kivrana::test {

// The first object of that name under root, in walk order; null when there is none.
inline GameObject* FirstNamed(GameObject* root, const std::string& name) {
    GameObject* found = nullptr;
    if (root) {
        Walk(root, [&](GameObject* o) { found = found ? found : (o->Name() == name ? o : nullptr); });
    }
    return found;
}

// Holds the keys together, or lets them go, from the next frame on.
inline void HoldKeys(const std::vector<KeyCode>& keys, bool held) {
    for (KeyCode k : keys) {
        Engine::Current().GetInput().SetKeyState(k, held);
    }
}

// Taps each key in turn, three frames down and three up: crane work on, the hook out.
inline void TapInTurn(TestEngine& t, const std::vector<KeyCode>& keys) {
    for (KeyCode k : keys) {
        HoldKeys({k}, true);
        t.Frames(3);
        HoldKeys({k}, false);
        t.Frames(3);
    }
}

// The "Levels" scene with physics, canvas and silent sound, the group the store's keys open shown
// and the machine found in it; the crane's work switched on where the level has the switches, and a
// second to settle.
struct LevelMachine {
    void Open(TestEngine& t, const std::string& groupName, const std::string& machineName) {
        t.engine().AddModule(std::make_unique<PhysicsModule>());
        t.engine().AddModule(std::make_unique<CanvasModule>());
        t.engine().AddModule(std::make_unique<AudioModule>(true));
        std::string error;
        ASSERT_TRUE(t.engine().LoadSceneNow("Levels", &error)) << error;
        t.Frames(3);
        group = t.engine().FindShown(groupName);
        ASSERT_NE(group, nullptr) << groupName;
        machine = FirstNamed(group, machineName);
        ASSERT_NE(machine, nullptr) << machineName;
        if (auto* switches = group->GetComponentInChildren<ONOFFTruckCrane>()) {
            switches->StartCrane();
        }
        t.RunFor(1.0);
    }

    GameObject* group = nullptr;
    GameObject* machine = nullptr;
};

} // namespace kivrana::test
