/*
 * Swings three covers by easing each one's local rotation towards a stored target. Start takes the
 * targets from the pose the covers have in the scene, a key press turns all three targets and
 * flips the shared flag `a`, and each frame closes part of the gap that is left.
 */
#include "trucks/Trailer2.h"

#include "platform/core/Input.h"
#include "platform/core/Register.h"
#include "platform/core/Time.h"

namespace kivrana {
namespace {

// An unassigned cover yields the identity, so its target can still be multiplied on a key press.
Quaternion Current(const Ref<Transform>& part) {
    return part ? part->LocalRotation() : Quaternion::Identity();
}

void Glide(const Ref<Transform>& part, const Quaternion& target, float t) {
    if (part) {
        part->SetLocalRotation(Quaternion::Lerp(part->LocalRotation(), target, t));
    }
}

} // namespace

void Trailer2::Start() {
    tRotation_coverLeft = Current(cover0);
    tRotation_coverRight = Current(cover1);
    tRotation_coverBack = Current(cover2);
}

void Trailer2::FrameStep() {
    if (keyControllerScript && Input::GetKeyDown(keyControllerScript->openTrailer)) {
        // Opening and closing use opposite angles about the same axes, so two presses bring a
        // target back: with 90 degrees the left target turns by -90, then by +90.
        const float sign = a ? 1.0f : -1.0f;
        const Vector3 forward{0, 0, 1};
        const Vector3 left{-1, 0, 0};
        // The target turns, not the cover, so a press in mid-swing reverses the movement from
        // wherever the cover is.
        tRotation_coverLeft = tRotation_coverLeft * Quaternion::AngleAxis(-sign * angelFB_coverLeft, forward);
        tRotation_coverRight =
            tRotation_coverRight * Quaternion::AngleAxis(sign * angelFB_coverRight, forward);
        tRotation_coverBack = tRotation_coverBack * Quaternion::AngleAxis(-sign * angelFB_coverBack, left);
        a = !a;
    }
    // The share of the remaining gap covered this frame: smooth 0.3 at 0.02 s gives 0.06, so a
    // cover slows down as it nears its target.
    const float t = smooth * 10 * Time::DeltaTime();
    Glide(cover0, tRotation_coverLeft, t);
    Glide(cover1, tRotation_coverRight, t);
    Glide(cover2, tRotation_coverBack, t);
}

KIVRANA_COMPONENT(Trailer2) {
    KV_FIELD(keyControllerScript);
    KV_FIELD(cover0);
    KV_FIELD(cover1);
    KV_FIELD(cover2);
    KV_FIELD(angelFB_coverLeft);
    KV_FIELD(angelFB_coverRight);
    KV_FIELD(angelFB_coverBack);
    KV_FIELD(smooth);
    KV_FIELD(tRotation_coverLeft);
    KV_FIELD(tRotation_coverRight);
    KV_FIELD(tRotation_coverBack);
    KV_FIELD(a);
}

} // namespace kivrana
