#pragma once

#include "platform/core/Component.h"

namespace kivrana {

class CraneController;

// On the hook: applies the crane's cable length to the hook's joint.
class HookCrane : public Component {
public:
    Ref<CraneController> craneControllerScript;

    void UpDownHook();
    void Imp();
    void RotationHook() {}
};

} // namespace kivrana
