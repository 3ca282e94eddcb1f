/*
 * Lets a crane hook pick up and drop this cargo. Trigger events record whether the hook is inside,
 * and the capture key then either ties the cargo to the hook with a fixed joint or cuts it loose.
 * While it hangs, each frame redraws the sling, whose LineRenderer lives on the hook's pointHook
 * object and so has to be removed separately.
 */
#include "crane/Props.h"

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "platform/physics/FixedJoint.h"
#include "platform/render/LineRenderer.h"

namespace kivrana {

void Props::Offer(bool shown) {
    if (imageHook) {
        imageHook->SetEnabled(shown);
    }
    if (butonac) {
        butonac->SetActive(shown);
    }
}

void Props::ShowRelease(bool shown) {
    if (butonkes) {
        butonkes->SetActive(shown);
    }
}

void Props::OnTriggerEnter(Collider& other) {
    if (other.GetGameObject()->CompareTag("Hook")) {
        Offer(true);
        onKey = true;
    }
}

void Props::OnTriggerExit(Collider& other) {
    if (other.GetGameObject()->CompareTag("Hook")) {
        Offer(false);
        onKey = false;
    }
}

// The sling, image and buttons belong to other objects and would stay behind after this cargo is
// gone, so each is cleared if its flag says it may be showing.
void Props::OnDestroyed() {
    if (lineHook_Bool) {
        LineHookOf();
    }
    if (Captured()) {
        ShowRelease(false);
    }
    if (onKey) {
        Offer(false);
    }
}

// Tests neither onKey nor cargoCapture_Bool; FrameStep does that for the key. A second call would
// add another joint.
void Props::bagla() {
    auto* joint = GetGameObject()->AddComponent<FixedJoint>();
    joint->connectedBody = hookCraneR.Get();
    Offer(false);
    lineHook_Bool = true;
    cargoCapture_Bool = false;
    ShowRelease(true);
}

void Props::kes() {
    // Removes every fixed joint on the cargo, not just the latest.
    for (auto* joint : GetGameObject()->GetComponents<FixedJoint>()) {
        Destroy(joint);
    }
    // Cleared so that FrameStep does not draw the sling again after it is removed.
    lineHook_Bool = false;
    LineHookOf();
    cargoCapture_Bool = true;
    ShowRelease(false);
}

void Props::LineHook() {
    if (!pointHook || !pointHookCargo) {
        return;
    }
    auto* line = pointHook->GetComponent<LineRenderer>();
    if (!line) {
        line = pointHook->AddComponent<LineRenderer>();
    }
    line->startWidth = 0.015f;
    line->endWidth = 0.015f;
    const Vector3 top = pointHookCargo->Position();
    std::vector<Vector3> points;
    // One line draws all four legs by returning to the top before each corner: top, corner 1, top,
    // corner 2 and so on, eight points in all. An unset corner falls back to the top, giving a leg
    // of no length.
    for (const Ref<Transform>& corner : {pointCargo1, pointCargo2, pointCargo3, pointCargo4}) {
        points.push_back(top);
        points.push_back(corner ? corner->Position() : top);
    }
    line->SetPositions(points);
    line->material = matLineRen;
}

void Props::LineHookOf() {
    if (!pointHook) {
        return;
    }
    for (auto* line : pointHook->GetComponents<LineRenderer>()) {
        Destroy(line);
    }
}

void Props::FrameStep() {
    if (lineHook_Bool) {
        LineHook();
    }
    if (!keyControllerScript || !Input::GetKeyDown(keyControllerScript->cargoCapture)) {
        return;
    }
    // One key does both jobs, and both need the hook inside the trigger.
    if (cargoCapture_Bool && onKey) {
        bagla();
    } else if (!cargoCapture_Bool && onKey) {
        kes();
    }
}

KIVRANA_COMPONENT(Props) {
    KV_FIELD(keyControllerScript);
    KV_FIELD(imageHook);
    KV_FIELD(cargoCapture_Bool);
    KV_FIELD(onKey);
    KV_FIELD(hookCraneR);
    KV_FIELD(pointHook);
    KV_FIELD(pointHookCargo);
    KV_FIELD(pointCargo1);
    KV_FIELD(pointCargo2);
    KV_FIELD(pointCargo3);
    KV_FIELD(pointCargo4);
    KV_FIELD(lineHook_Bool);
    KV_FIELD(matLineRen);
    KV_FIELD(butonac);
    KV_FIELD(butonkes);
    KV_OP(bagla);
    KV_OP(kes);
    KV_OP(LineHook);
    KV_OP(LineHookOf);
}

} // namespace kivrana
