#pragma once

#include "machines/LeverSpeed.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Input.h"
#include "platform/core/KeyCode.h"
#include "platform/core/Reflection.h"

namespace kivrana {

inline constexpr float kMovingPitch = 1.14f;
inline constexpr float kRestPitch = 1.0f;

// The sound source may be missing when its owner is hidden; a missing one is left alone.
inline void SetPitch(AudioSource* sound, float pitch) {
    if (sound) {
        sound->pitch = pitch;
    }
}

inline bool Held(KeyCode selector, KeyCode direction) {
    return Input::GetKey(selector) && Input::GetKey(direction);
}

// One check of a keyboard group: selector and direction held move the part and raise the pitch;
// otherwise releasing the direction key (moved or not) sets the pitch back to 1. Returns whether
// it moved.
template <class Move> bool KeyCheck(KeyCode selector, KeyCode direction, AudioSource* sound, Move&& move) {
    if (Held(selector, direction)) {
        move();
        SetPitch(sound, kMovingPitch);
        return true;
    }
    if (Input::GetKeyUp(direction)) {
        SetPitch(sound, kRestPitch);
    }
    return false;
}

// The selector and the two direction keys of one keyboard group.
struct KeyGroup {
    KeyCode forward = KeyCode::None, selector = KeyCode::None, back = KeyCode::None;

    static void Describe(PartBuilder<KeyGroup>& part);

    // Forward, then back: move(+pace) or move(-pace), the pace a tenth with the slow key held.
    // Returns whether the forward key moved it.
    template <class Move> bool Check(AudioSource* sound, Move&& move) const {
        const float pace = KeyPace();
        bool moved = KeyCheck(selector, forward, sound, [&] { move(pace); });
        KeyCheck(selector, back, sound, [&] { move(-pace); });
        return moved;
    }
};

} // namespace kivrana
