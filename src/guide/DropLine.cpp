/*
 * Draws a line from the hook to what lies below and puts a marker there, anew in each LateStep.
 * While the hook is not free, or nothing is hit within reach, both are hidden. Start gathers the
 * tagged pieces once; the first captured one found among them becomes the ray's start and the
 * thing it passes.
 */
#include "guide/DropLine.h"

#include "crane/CraneController.h"
#include "crane/Props.h"
#include "guide/LevelPieces.h"
#include "platform/core/Register.h"
#include "platform/physics/Physics.h"

namespace kivrana {

void DropLine::Start() {
    pieces_ = TaggedPieces(LevelRoot(*GetGameObject()), cargoTag);
    Hide();
}

void DropLine::Hide() {
    line->SetPositions({});
    if (marker->ActiveSelf()) {
        marker->SetActive(false);
    }
}

void DropLine::LateStep() {
    if (!crane || !crane->HookFree()) {
        Hide();
        return;
    }
    // The crate on the hook hangs over the spot that matters: the ray starts in it, past it.
    const Transform* past = crane->GetGameObject()->GetTransform();
    Vector3 from = hook->Position();
    for (const Ref<GameObject>& piece : pieces_) {
        const Props* props = piece ? piece->GetComponent<Props>() : nullptr;
        if (props && props->Captured()) {
            past = piece->GetTransform();
            from = past->Position();
            break;
        }
    }
    // Without a captured crate the ray starts at the hook and passes the crane's own object
    // instead.
    RaycastHit hit;
    if (!Physics::Raycast(from, Vector3::Down(), reach, &hit, past)) {
        Hide();
        return;
    }
    // The line begins at the hook even when the ray began in the crate, so it slants while the
    // crate hangs off to one side.
    line->SetPositions({hook->Position(), hit.point});
    // Raised 3 cm so the marker does not lie in the surface it marks.
    marker->GetTransform()->SetPosition(hit.point + Vector3::Up() * 0.03f);
    if (!marker->ActiveSelf()) {
        marker->SetActive(true);
    }
}

bool DropLine::Validate(std::string* problem) const {
    if (!crane || !hook || !line || !marker) {
        *problem = "crane, hook, line and marker are all needed";
        return false;
    }
    return true;
}

KIVRANA_COMPONENT(DropLine) {
    KV_FIELD(crane);
    KV_FIELD(hook);
    KV_FIELD(line);
    KV_FIELD(marker);
    KV_FIELD(cargoTag);
    KV_FIELD(reach);
}

} // namespace kivrana
