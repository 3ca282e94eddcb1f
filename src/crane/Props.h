#pragma once

#include "cameras/KeyController.h"
#include "platform/canvas/Image.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"

#include <memory>

namespace kivrana {

// A cargo the hook can capture: the hook entering its trigger volume offers the capture, which
// fixes the cargo to the hook and draws a four-leg sling.
class Props : public Component {
public:
    Ref<KeyController> keyControllerScript;
    Ref<Image> imageHook;
    bool cargoCapture_Bool = true; // free, may be captured
    bool onKey = false;            // the hook is inside the trigger volume
    Ref<Rigidbody> hookCraneR;
    Ref<GameObject> pointHook;
    Ref<Transform> pointHookCargo;
    Ref<Transform> pointCargo1;
    Ref<Transform> pointCargo2;
    Ref<Transform> pointCargo3;
    Ref<Transform> pointCargo4;
    bool lineHook_Bool = false;
    std::shared_ptr<Material> matLineRen;
    Ref<GameObject> butonac;
    Ref<GameObject> butonkes; // the on-screen release button, shown while this cargo hangs on the hook

    void FrameStep() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    // A delivered cargo is destroyed: its sling and capture offer must not outlive it.
    void OnDestroyed() override;
    bool Captured() const { return !cargoCapture_Bool; }
    bool HookInside() const { return onKey; }

    void bagla();
    void kes();
    void LineHook();
    void LineHookOf();

private:
    void Offer(bool shown);
    void ShowRelease(bool shown);
};

} // namespace kivrana
