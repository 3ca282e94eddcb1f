#pragma once

// A headless engine with helpers for the loader's parts: keys held across frames, parts under a
// machine object, and a sound source with a clip so that restarts can be seen.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

namespace kivrana::test {

class MachineTest : public ::testing::Test {
protected:
    void Hold(std::initializer_list<KeyCode> keys) {
        for (KeyCode k : keys) {
            t.engine().GetInput().SetKeyState(k, true);
        }
    }
    void Release(std::initializer_list<KeyCode> keys) {
        for (KeyCode k : keys) {
            t.engine().GetInput().SetKeyState(k, false);
        }
    }
    void Frames(int n = 1) { t.Frames(n); }

    Transform* Part(const std::string& name, Transform* parent = nullptr) {
        return t.Create(name, parent)->GetTransform();
    }

    // A sound source on the object, playing a one-second clip, at pitch 1.
    AudioSource* Sound(GameObject* on) {
        auto clip = std::make_shared<AudioClip>();
        clip->sampleRate = 1000;
        clip->channels = 1;
        clip->samples.assign(1000, 0);
        AudioSource* s = on->AddComponent<AudioSource>();
        s->clip = clip;
        s->loop = true;
        return s;
    }

    TestEngine t;
};

// Calls a component's operation by its registered name, as a bound button does.
inline void Call(Component* c, const char* op) {
    const OperationInfo* info = c->Type().FindOperation(op);
    ASSERT_NE(info, nullptr) << op;
    info->invoke(c, {});
}

// Each forward axis points at the other end's position.
inline void ExpectFacing(const Transform* end1, const Transform* end2) {
    Vector3 d = (end2->Position() - end1->Position()).Normalized();
    Vector3 f1 = end1->Forward();
    Vector3 f2 = end2->Forward();
    EXPECT_NEAR(Vector3::Dot(f1, d), 1.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Dot(f2, -d), 1.0f, 1e-4f);
}

} // namespace kivrana::test
