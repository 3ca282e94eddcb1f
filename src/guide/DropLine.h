#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/render/LineRenderer.h"

#include <string>
#include <vector>

namespace kivrana {

class CraneController;

// Where the free hook would come down: a line straight down from it, and a marker where that
// line meets the ground or whatever lies under it; a crate on the hook is looked past.
class DropLine : public Component {
public:
    Ref<CraneController> crane;
    Ref<Transform> hook;
    Ref<LineRenderer> line;
    Ref<GameObject> marker;
    std::string cargoTag = "Cargo";
    float reach = 80; // m below the hook it looks

    void Start() override;
    void LateStep() override;
    bool Validate(std::string* problem) const override;

private:
    void Hide();
    std::vector<Ref<GameObject>> pieces_;
};

} // namespace kivrana
