#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

#include <array>
#include <cstdint>

namespace kivrana {

// A traffic light of one direction of a crossing: the European cycle (red, red and yellow, green,
// yellow), or yellow blinking when out of order, shown on the lamp materials in slots 2 to 4 and on
// optional light sources.
class TrafficLightsEU : public Component {
public:
    enum class Crossway_Direction : int32_t { DIRECTION1 = 0, DIRECTION2 = 1 };

    bool traffic_light_active = true;
    bool traffic_light_out_of_order_mode = false;
    Crossway_Direction crossway_direction = Crossway_Direction::DIRECTION1;
    int32_t direction_time = 5; // whole seconds of each direction's green phase
    bool use_real_lights = true;
    bool traffic_light_type_single = true;
    float real_lights_range = 10; // metres
    bool cast_shadows = true;
    int32_t traffic_lights_mode = 0;
    float traffic_lights_counter = 0;
    int32_t traffic_lights_last_frame_mode = 0; // -1 forces the first display
    Ref<MeshRenderer> traffic_light_renderer;
    // Kept for the scenes; the lamps are always material slots 2, 3 and 4.
    int32_t direction1_light_red_mat_index = 0;
    int32_t direction1_light_yellow_mat_index = 0;
    int32_t direction1_light_green_mat_index = 0;
    Ref<Light> lightsource_red1, lightsource_yellow1, lightsource_green1;
    Ref<Light> lightsource_red2, lightsource_yellow2, lightsource_green2;
    // Lamps that are on: row = phase, then red, yellow, green of direction 1 and of direction 2.
    // Phases 0-7 are the cycle, 8-9 the blinking, 10 the dark light.
    // clang-format off
    std::array<bool, 66> traffic_lights_status_table = {
        true,  false, false, false, false, true,  // 0
        true,  false, false, false, true,  false, // 1
        true,  false, false, true,  false, false, // 2
        true,  true,  false, true,  false, false, // 3
        false, false, true,  true,  false, false, // 4
        false, true,  false, true,  false, false, // 5
        true,  false, false, true,  false, false, // 6
        true,  false, false, true,  true,  false, // 7
        false, false, false, false, false, false, // 8
        false, true,  false, false, true,  false, // 9
        false, false, false, false, false, false, // 10
    };
    // clang-format on

    void OnCreated() override;
    void Start() override;
    void FrameStep() override;

private:
    using LightSet = std::array<Ref<Light>*, 3>; // red, yellow, green

    LightSet FirstSet() { return {&lightsource_red1, &lightsource_yellow1, &lightsource_green1}; }
    LightSet SecondSet() { return {&lightsource_red2, &lightsource_yellow2, &lightsource_green2}; }
    void TakeLights(const LightSet& set, int number);
    void RemoveLights(const LightSet& set);
    void ConfigureLights(const LightSet& set) const;
    void AdvancePhases();
    void ShowPhase();
};

} // namespace kivrana
