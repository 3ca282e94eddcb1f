/*
 * Runs a traffic light as a numbered phase with a counter, and shows the phase by a row of the
 * status table. OnCreated finds the light sources and sets them up or removes them, Start picks
 * the first phase, and FrameStep advances it and redraws only on a change. Components share no
 * state: the lights of a crossing keep in step because each counts the same frame times from the
 * same first phase, which needs equal direction_time values.
 */
#include "scenery/TrafficLightsEU.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Register.h"
#include "platform/core/Transform.h"

#include <string>

namespace kivrana {
namespace {

// The set's number is added to these to find the child objects, such as LightRed1 or LightGreen2.
// The order red, yellow, green is shared by the names, the intensities, the light sets, the
// material slots and the table's columns.
constexpr const char* kLampNames[3] = {"LightRed", "LightYellow", "LightGreen"};
constexpr float kIntensities[3] = {0.5f, 0.4f, 0.3f};
constexpr int kFirstLampSlot = 2;
constexpr Color kLampOn{1, 1, 1, 1};
constexpr Color kLampOff{0.2f, 0.2f, 0.2f, 1};

// Phases 0 and 4 are the greens of the two directions.
bool IsGreenPhase(int32_t phase) {
    return phase == 0 || phase == 4;
}

} // namespace

// The sources are looked up even when they are not wanted, since RemoveLights needs the references
// to destroy them. The second set is touched only on a light that is not single.
void TrafficLightsEU::OnCreated() {
    traffic_light_renderer = GetGameObject()->GetComponent<MeshRenderer>();
    TakeLights(FirstSet(), 1);
    if (!traffic_light_type_single) {
        TakeLights(SecondSet(), 2);
    }
    if (!use_real_lights) {
        RemoveLights(FirstSet());
        if (!traffic_light_type_single) {
            RemoveLights(SecondSet());
        }
        return;
    }
    ConfigureLights(FirstSet());
    if (!traffic_light_type_single) {
        ConfigureLights(SecondSet());
    }
}

// Replaces whatever the fields held. A missing child or one without a Light leaves a null
// reference, which the later steps skip.
void TrafficLightsEU::TakeLights(const LightSet& set, int number) {
    for (size_t lamp = 0; lamp < 3; ++lamp) {
        Transform* child = GetTransform()->Find(kLampNames[lamp] + std::to_string(number));
        Light* light = child ? child->GetGameObject()->GetComponent<Light>() : nullptr;
        *set[lamp] = light;
        if (light) {
            light->intensity = kIntensities[lamp];
        }
    }
}

// Destroys the Light components but keeps their objects, and clears the references so that none
// leads to a destroyed light.
void TrafficLightsEU::RemoveLights(const LightSet& set) {
    for (Ref<Light>* light : set) {
        if (Light* l = light->Get()) {
            Destroy(l);
        }
        *light = nullptr;
    }
}

void TrafficLightsEU::ConfigureLights(const LightSet& set) const {
    for (Ref<Light>* ref : set) {
        if (Light* light = ref->Get()) {
            light->range = real_lights_range;
            // Shadows are only ever switched off here; with cast_shadows set, each light keeps its
            // own setting.
            if (!cast_shadows) {
                light->shadows = LightShadows::None;
            }
        }
    }
}

// Being inactive outranks being out of order. The mode set in the scene is overwritten: 10 is dark
// and stays so, 8 starts the blinking, 0 the cycle.
void TrafficLightsEU::Start() {
    if (!traffic_light_active) {
        traffic_lights_mode = 10;
    } else if (traffic_light_out_of_order_mode) {
        traffic_lights_mode = 8;
    } else {
        traffic_lights_mode = 0;
    }
    traffic_lights_counter = 0;
    // Matches no phase, so the first frame step draws even if the phase has not moved.
    traffic_lights_last_frame_mode = -1;
}

void TrafficLightsEU::FrameStep() {
    AdvancePhases();
    if (traffic_lights_mode != traffic_lights_last_frame_mode) {
        ShowPhase();
    }
}

void TrafficLightsEU::AdvancePhases() {
    // One step per phase in ascending order: a phase handed over to a later one counts this frame too.
    const float dt = Time::DeltaTime();
    // The wraps from 7 to 0 and from 9 to 8 go backwards, so those phases start counting only in
    // the next frame. Phase 10 lies outside the loop and is never left.
    for (int32_t phase = 0; phase <= 9; ++phase) {
        if (traffic_lights_mode != phase) {
            continue;
        }
        if (phase <= 7) {
            traffic_lights_counter += 2 * dt;
            // The counter gains 2 a second, so a length of 2 lasts one second and a green lasts
            // direction_time seconds. With 5 the green runs to 10, and the whole cycle takes about
            // 16 seconds: two greens and six short phases.
            float length = IsGreenPhase(phase) ? 2.0f * float(direction_time) : 2.0f;
            if (traffic_lights_counter >= length) {
                traffic_lights_mode = (phase + 1) % 8;
                // The part of the frame past the end is dropped, so a phase lasts up to a frame
                // longer than its length.
                traffic_lights_counter = 0;
            }
        } else {
            // At 3 a second up to 2, the dark and the yellow phase each last about two thirds of a
            // second.
            traffic_lights_counter += 3 * dt;
            if (traffic_lights_counter >= 2) {
                traffic_lights_mode = phase == 8 ? 9 : 8;
                traffic_lights_counter = 0;
            }
        }
    }
}

void TrafficLightsEU::ShowPhase() {
    // Keeps the row inside the table. The last shown mode is not updated, so drawing is tried
    // again each frame until the mode is valid.
    if (traffic_lights_mode < 0 || traffic_lights_mode > 10) {
        return;
    }
    // Six values a phase, three a direction. Phase 4 for DIRECTION2 gives 4 * 6 + 3 = 27, whose
    // values are on, off, off: red, while DIRECTION1 has green. The last row starts at 63 for
    // DIRECTION2 and ends at 65, the table's last index.
    const size_t row = size_t(traffic_lights_mode) * 6 + size_t(crossway_direction) * 3;
    MeshRenderer* renderer = traffic_light_renderer.Get();
    for (size_t lamp = 0; lamp < 3; ++lamp) {
        const bool on = traffic_lights_status_table[row + lamp];
        if (renderer) {
            renderer->GetMaterialInstance(kFirstLampSlot + int(lamp))->color = on ? kLampOn : kLampOff;
        }
        if (!use_real_lights) {
            continue;
        }
        if (Light* light = FirstSet()[lamp]->Get()) {
            light->SetEnabled(on);
        }
        // Both sets show the same lamps, as they belong to the same direction.
        if (!traffic_light_type_single) {
            if (Light* light = SecondSet()[lamp]->Get()) {
                light->SetEnabled(on);
            }
        }
    }
    traffic_lights_last_frame_mode = traffic_lights_mode;
}

KIVRANA_COMPONENT(TrafficLightsEU) {
    type.Enum<TrafficLightsEU::Crossway_Direction>({{"DIRECTION1", 0}, {"DIRECTION2", 1}});
    KV_FIELD(traffic_light_active);
    KV_FIELD(traffic_light_out_of_order_mode);
    KV_FIELD(crossway_direction);
    KV_FIELD(direction_time).Min(0);
    KV_FIELD(use_real_lights);
    KV_FIELD(traffic_light_type_single);
    KV_FIELD(real_lights_range).Min(0);
    KV_FIELD(cast_shadows);
    KV_FIELD(traffic_lights_mode).Min(0).Max(10);
    KV_FIELD(traffic_lights_counter);
    KV_FIELD(traffic_lights_last_frame_mode).Min(-1).Max(10);
    KV_FIELD(traffic_light_renderer);
    KV_FIELD(direction1_light_red_mat_index);
    KV_FIELD(direction1_light_yellow_mat_index);
    KV_FIELD(direction1_light_green_mat_index);
    KV_FIELD(lightsource_red1);
    KV_FIELD(lightsource_yellow1);
    KV_FIELD(lightsource_green1);
    KV_FIELD(lightsource_red2);
    KV_FIELD(lightsource_yellow2);
    KV_FIELD(lightsource_green2);
}

} // namespace kivrana
