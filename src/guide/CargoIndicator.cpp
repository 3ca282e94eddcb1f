/*
 * Looks each frame for the first active tagged piece that the tool has in place, and shows the
 * sign while there is one. The pieces are gathered once, in Start, and Takes judges each of them
 * by the jaws if a grip is set, otherwise by a box test against the probes. The piece found stays
 * in piece_ until the next frame's search, and Shows and Piece answer from it.
 */
#include "guide/CargoIndicator.h"

#include "guide/LevelPieces.h"
#include "platform/core/Register.h"

#include <cmath>

namespace kivrana {

void CargoIndicator::Start() {
    pieces_ = TaggedPieces(LevelRoot(*GetGameObject()), cargoTag);
    // Sets piece_ and the sign at once, so neither waits for the first frame.
    FrameStep();
}

// The faces count as inside: with centre.x 0.5 and size.x 2, local x from -0.5 to 1.5 passes.
bool CargoIndicator::Inside(const Transform& frame, const Vector3& centre, const Vector3& size,
                            const Vector3& world) {
    const Vector3 d = frame.InverseTransformPoint(world) - centre;
    return std::abs(d.x) <= size.x / 2 && std::abs(d.y) <= size.y / 2 && std::abs(d.z) <= size.z / 2;
}

bool CargoIndicator::Takes(const GameObject& piece) const {
    if (const ShearGrip* jaws = grip.Get()) {
        return jaws->Between(piece);
    }
    const Transform& at = *piece.GetTransform();
    if (boxOnCargo) {
        // A missing probe refuses the piece here, while the loop below skips it and one good probe
        // is enough.
        for (const Ref<Transform>& probe : probes) {
            if (!probe || !Inside(at, centre, size, probe->TransformPoint(probePoint))) {
                return false;
            }
        }
        return true;
    }
    for (const Ref<Transform>& probe : probes) {
        if (probe && Inside(*probe, centre, size, at.Position())) {
            return true;
        }
    }
    return false;
}

void CargoIndicator::FrameStep() {
    piece_ = nullptr;
    for (const Ref<GameObject>& piece : pieces_) {
        if (piece && piece->ActiveInHierarchy() && Takes(*piece)) {
            piece_ = piece;
            break;
        }
    }
    if (sign && sign->ActiveSelf() != Shows()) {
        sign->SetActive(Shows());
    }
}

bool CargoIndicator::Validate(std::string* problem) const {
    if (grip) {
        if (!probes.empty()) {
            *problem = "probes: none with grip, the jaws judge";
            return false;
        }
    } else if (probes.empty()) {
        *problem = "probes: at least one part to measure from, or a grip";
        return false;
    }
    if (cargoTag.empty()) {
        *problem = "cargoTag: the tag of the cargo it shows";
        return false;
    }
    // Written as a negated "above 0" so that a NaN side is refused too.
    if (!grip && !(size.x > 0 && size.y > 0 && size.z > 0)) {
        *problem = "size: every side above 0";
        return false;
    }
    return true;
}

KIVRANA_COMPONENT(CargoIndicator) {
    KV_FIELD(probes);
    KV_FIELD(probePoint);
    KV_FIELD(cargoTag);
    KV_FIELD(centre);
    KV_FIELD(size);
    KV_FIELD(boxOnCargo);
    KV_FIELD(sign);
    KV_FIELD(grip);
}

} // namespace kivrana
