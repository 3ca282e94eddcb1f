#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"

#include <memory>
#include <vector>

namespace kivrana {

inline void EnableIfThere(Component* c, bool on) {
    if (c) {
        c->SetEnabled(on);
    }
}

// One engine of the crane truck, the truck's or the crane's: its drive, its running sound, its
// headlights with their glowing material and its indicator lights.
template <class Drive> class EngineSwitch {
public:
    std::shared_ptr<Material> material;
    std::vector<Ref<Light>> headlights;
    std::vector<Ref<Light>> turnIndicators;
    Ref<Drive> drive;
    Ref<AudioSource> sound;

    // Every use names the members, suffixed by its machine.
    static void Describe(PartBuilder<EngineSwitch>& part) {
        part.Member(&EngineSwitch::material, "material{}");
        part.Member(&EngineSwitch::headlights, "headlights_{}");
        part.Member(&EngineSwitch::turnIndicators, "turnIndicator{}");
        part.Member(&EngineSwitch::drive, "carController{}");
        part.Member(&EngineSwitch::sound, "sound_{}");
    }

    bool Runs() const { return runs_; }

    void On() {
        runs_ = true;
        EnableIfThere(drive.Get(), true);
        if (drive) {
            drive->SetHorn(true);
        }
    }

    void Off() {
        EnableIfThere(drive.Get(), false);
        if (sound) {
            sound->Stop();
        }
        if (drive) {
            drive->SetHorn(false);
        }
        runs_ = false;
    }

    // After the starter's sound: the engine's own, if it still runs.
    void RunningSound() const {
        if (runs_ && sound) {
            sound->Play();
        }
    }

    // The first two headlights and the glow.
    void Headlights(bool on) const {
        for (size_t i = 0; i < headlights.size() && i < 2; ++i) {
            EnableIfThere(headlights[i].Get(), on);
        }
        if (material) {
            if (on) {
                material->EnableKeyword("_EMISSION");
            } else {
                material->DisableKeyword("_EMISSION");
            }
        }
    }

    void Indicators(bool on) const {
        for (const Ref<Light>& light : turnIndicators) {
            EnableIfThere(light.Get(), on);
        }
    }

private:
    bool runs_ = false;
};

} // namespace kivrana
