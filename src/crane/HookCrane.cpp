/*
 * Copies CraneController's limitHook to the joint that lets the hook travel, then renews the
 * hook's constant force; the crane calls this after it changes the length.
 */
#include "crane/HookCrane.h"

#include "crane/CraneController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Register.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/ConstantForce.h"

namespace kivrana {

void HookCrane::UpDownHook() {
    auto* joint = GetGameObject()->GetComponent<ConfigurableJoint>();
    if (joint && craneControllerScript) {
        joint->SetLinearLimit(SoftJointLimit{craneControllerScript->limitHook, 0, 0});
    }
    Imp();
}

void HookCrane::Imp() {
    // hokac adds this component and hokkapat removes it, so once the hook is stowed nothing is set
    // here.
    if (auto* force = GetGameObject()->GetComponent<ConstantForce>()) {
        force->force = {0, 0.01f, 0};
    }
}

KIVRANA_COMPONENT(HookCrane) {
    KV_FIELD(craneControllerScript);
    KV_OP(UpDownHook);
    KV_OP(Imp);
    KV_OP(RotationHook);
}

} // namespace kivrana
