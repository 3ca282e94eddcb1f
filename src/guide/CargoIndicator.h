#pragma once

#include "demolition/ShearGrip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

#include <string>
#include <vector>

namespace kivrana {

// Shows the player when a tool has a piece of cargo where it takes it: in the bucket, between the
// jaws, both forks under a pallet. The box is in each probe's frame and a piece's middle must lie
// in it (a bucket, a shear's mouth), or, with boxOnCargo, in each piece's frame and every probe
// must lie in it (the forks under a pallet's deck). A shear's jaws judge for themselves.
class CargoIndicator : public Component {
public:
    std::vector<Ref<Transform>> probes;
    Vector3 probePoint; // with boxOnCargo: the point of each probe measured, in its frame
    std::string cargoTag;
    Vector3 centre; // m, local
    Vector3 size;   // m, local
    bool boxOnCargo = false;
    Ref<GameObject> sign; // shown while a piece is there
    Ref<ShearGrip> grip;  // with it, a piece is there where closing these jaws grips it

    void Start() override;
    void FrameStep() override;
    bool Validate(std::string* problem) const override;

    bool Shows() const { return piece_.Get() != nullptr; }
    GameObject* Piece() const { return piece_.Get(); }
    bool Takes(const GameObject& piece) const;

private:
    static bool Inside(const Transform& frame, const Vector3& centre, const Vector3& size,
                       const Vector3& world);
    std::vector<Ref<GameObject>> pieces_;
    Ref<GameObject> piece_;
};

} // namespace kivrana
