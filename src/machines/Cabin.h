#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/KeyCode.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"

#include <array>
#include <memory>

namespace kivrana {

// A door or a window: its key toggles it by its angle about its own up axis, opened by +angle from
// its start attitude and closed by -angle. Degrees.
class Hinged {
public:
    Ref<Transform> part;
    KeyCode key = KeyCode::None;
    float angle = 0;

    static void Describe(PartBuilder<Hinged>& part);

    void ReadStartAttitude();
    // On its key's press: the new attitude it swings to; returns whether it toggled.
    bool Toggle();
    // Part of the way to its attitude; smooth per second, times ten.
    void Swing(float smooth) const;

    bool AtStart() const { return atStart_; }
    const Quaternion& Goal() const { return goal_; }

private:
    Quaternion goal_;
    bool atStart_ = true;
};

// Two doors and two windows of a cabin, each toggled by its own key; the part swings smoothly
// towards its new attitude and the door sound plays once per toggle.
class Cabin : public Component {
public:
    static constexpr float kDoorVolume = 0.7f;

    std::array<Hinged, 2> doors;   // left, right
    std::array<Hinged, 2> windows; // left, right
    float smooth = 0.3f;
    Ref<AudioSource> sound_Door;
    std::shared_ptr<AudioClip> doorS;

    void Start() override;
    void FrameStep() override;
};

} // namespace kivrana
