#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string_view>

namespace kivrana {

// A vehicle lift on its platform: the button starts it from either height, and it travels a fixed
// step per frame until it reaches the other one. Its motion state lives in the two lift keys.
class ElevatorSystem : public Component {
public:
    static constexpr float kStepPerFrame = 0.015f; // world units, not scaled by the frame time

    Ref<GameObject> AsansorIcKapi;    // inner door, open at the top; shown = closed
    Ref<GameObject> AsansorDisKapi;   // outer door, open at the bottom; shown = closed
    Ref<GameObject> AsansorPasif;     // the button's passive look
    Ref<GameObject> AsansorAktif;     // the button's pressable look
    float AsansorCikmaYuksekligi = 0; // world y of the platform at the top
    float AsansorInmeYuksekligi = 0;  // world y of the platform at the bottom
    Ref<AudioSource> AsansorSesi;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void FrameStep() override;
    void AsansorAktifButon();

private:
    float Height() const;
    void MoveBy(float dy);
    void StartTravel(std::string_view key);
    void StepDown();
    void StepUp();
};

} // namespace kivrana
