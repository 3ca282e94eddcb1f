#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/KeyCode.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

#include <memory>

namespace kivrana {

// Two doors and two windows of a cabin, each toggled by its own key; the part swings smoothly
// towards its new attitude and the door sound plays once per toggle. Angles in degrees.
class Cabin : public Component {
public:
    static constexpr float kDoorVolume = 0.7f;

    Ref<Transform> Door_Left;
    KeyCode keyLeftDoor = KeyCode::None;
    float angelFB_LeftDoor = 0;
    float smooth = 0.3f;
    Quaternion tRotationLeft_Door;
    bool a = true; // in its start attitude

    Ref<Transform> Door_Right;
    KeyCode keyRightDoor = KeyCode::None;
    float angelFB_RightDoor = 0;
    Quaternion tRotationRight_Door;
    bool b = true;

    Ref<Transform> Window_Left;
    KeyCode keyLeftWindow = KeyCode::None;
    float angelFB_LeftWindow = 0;
    Quaternion tRotationLeft_Window;
    bool c = true;

    Ref<Transform> Window_Right;
    KeyCode keyRightWindow = KeyCode::None;
    float angelFB_RightWindow = 0;
    Quaternion tRotationRight_Window;
    bool d = true;

    Ref<AudioSource> sound_Door;
    std::shared_ptr<AudioClip> doorS;

    void Start() override;
    void FrameStep() override;

private:
    void Toggle(KeyCode key, const Ref<Transform>& part, float angle, Quaternion& target,
                bool& startAttitude);
    void Swing(const Ref<Transform>& part, const Quaternion& target) const;
};

} // namespace kivrana
