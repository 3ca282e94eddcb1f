/*
 * Runs traffic lights frame by frame and checks the lamps they show, the order and length of the
 * phases, and what the component does to its materials and light sources. Shown reads a head's
 * lamps back as letters, Record joins frames into runs of equal lamps, and ExpectRuns compares
 * those with the expected cycle. Phases 0 to 7 make up the normal cycle, 8 and 9 the yellow blink.
 * Some tests set the phase fields directly or look at the state right after creation.
 */
#include "scenery/TrafficLightsEU.h"
#include "missions/MissionTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kivrana {
namespace {

using Direction = TrafficLightsEU::Crossway_Direction;

constexpr Color kOn{1, 1, 1, 1};
constexpr Color kOff{0.2f, 0.2f, 0.2f, 1};

// Lamps that are on, as letters: "R", "RY", "G", "Y", "" (dark).
using Lamps = std::string;

// A lamp head with five shared materials and both sets of named light children.
class Crossing {
public:
    // Each slot gets its own colour, none equal to kOn or kOff, so a write to a shared material
    // shows up.
    Crossing() {
        for (int i = 0; i < 5; ++i) {
            shared_.push_back(std::make_shared<Material>(Color(0.1f * float(i), 0, 0)));
        }
    }

    // All heads added to one crossing are given the same five materials. The configure callback
    // runs before the head is switched on, so the component's setup sees the test's settings.
    TrafficLightsEU* Add(const std::function<void(TrafficLightsEU&)>& configure = nullptr) {
        GameObject* head = t.Create("TrafficLight");
        // The head stays inactive until its renderer, light children and settings are in place;
        // switching it on runs the setup that looks for them.
        head->SetActive(false);
        auto* renderer = head->AddComponent<MeshRenderer>();
        renderer->mesh = MeshShape::TrafficLight;
        renderer->materials = shared_;
        for (int set = 1; set <= 2; ++set) {
            for (const char* lamp : {"LightRed", "LightYellow", "LightGreen"}) {
                GameObject* child = t.Create(lamp + std::to_string(set), head->GetTransform());
                child->AddComponent<Light>()->shadows = LightShadows::Hard;
            }
        }
        auto* light = head->AddComponent<TrafficLightsEU>();
        if (configure) {
            configure(*light);
        }
        head->SetActive(true);
        return light;
    }

    // Null when the child does not exist, which Shown relies on for heads whose sources have been
    // removed.
    static Light* ChildLight(TrafficLightsEU* light, const std::string& name) {
        Transform* child = light->GetTransform()->Find(name);
        return child ? child->GetGameObject()->GetComponent<Light>() : nullptr;
    }

    // The lamps as the materials show them; each light source must agree with its lamp.
    static Lamps Shown(TrafficLightsEU* light) {
        auto* renderer = light->GetGameObject()->GetComponent<MeshRenderer>();
        Lamps lamps;
        const char* letters = "RYG";
        const char* names[3] = {"LightRed", "LightYellow", "LightGreen"};
        for (int lamp = 0; lamp < 3; ++lamp) {
            // Slots 2, 3 and 4 are red, yellow and green. A colour that is neither on nor off
            // fails the test and counts as dark.
            Color c = renderer->GetSharedMaterial(2 + lamp)->color;
            EXPECT_TRUE(c == kOn || c == kOff);
            bool on = c == kOn;
            if (on) {
                lamps += letters[lamp];
            }
            // Only the first set is compared here; the creation test checks the second.
            if (Light* source = ChildLight(light, names[lamp] + std::string("1"))) {
                EXPECT_EQ(source->Enabled(), on) << names[lamp];
            }
        }
        return lamps;
    }

    Material* Shared(int slot) const { return shared_[size_t(slot)].get(); }

    test::TestEngine t;

private:
    std::vector<std::shared_ptr<Material>> shared_;
};

struct Segment {
    Lamps lamps;
    double seconds;
};

// Runs for the given time and returns what the light showed, as runs of equal lamps.
std::vector<std::vector<Segment>> Record(Crossing& crossing, const std::vector<TrafficLightsEU*>& lights,
                                         double seconds) {
    std::vector<std::vector<Segment>> runs(lights.size());
    // The added half rounds to the nearest frame, since a product just under a whole number would
    // otherwise lose one.
    const int frames = int(seconds * 60.0 + 0.5);
    for (int f = 0; f < frames; ++f) {
        crossing.t.Frames(1);
        for (size_t i = 0; i < lights.size(); ++i) {
            Lamps now = Crossing::Shown(lights[i]);
            if (runs[i].empty() || runs[i].back().lamps != now) {
                runs[i].push_back({now, 0});
            }
            runs[i].back().seconds += test::kFrame;
        }
    }
    return runs;
}

// Compares the runs that ended within the recording (the last one may be cut short).
void ExpectRuns(const std::vector<Segment>& got, const std::vector<Segment>& expected, double tolerance) {
    // Stops here when there are too few runs, so the loop cannot read past the end of got. Extra
    // runs at the end are allowed.
    ASSERT_GE(got.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("run " + std::to_string(i + 1));
        EXPECT_EQ(got[i].lamps, expected[i].lamps);
        EXPECT_NEAR(got[i].seconds, expected[i].seconds, tolerance);
    }
}

// Direction 1 is red through phases 6, 7, 0, 1 and 2, that is 1 + 1 + 5 + 1 + 1 = 9 seconds, but
// it starts in phase 0, so its first red lasts only 5 + 1 + 1 = 7. Direction 2 starts green. The
// eight expected runs add up to 30 and 32 seconds, so they end within the 34 recorded.
TEST(TrafficLightsEU, TheTwoDirectionsRunTheSixteenSecondCycleAndAreNeverGreenTogether) {
    Crossing crossing;
    TrafficLightsEU* first = crossing.Add();
    TrafficLightsEU* second =
        crossing.Add([](TrafficLightsEU& l) { l.crossway_direction = Direction::DIRECTION2; });
    auto runs = Record(crossing, {first, second}, 34.0);
    // A phase handed over within a frame loses that frame: a few frames per run at most.
    const double tolerance = 5 * test::kFrame;
    ExpectRuns(runs[0], {{"R", 7}, {"RY", 1}, {"G", 5}, {"Y", 1}, {"R", 9}, {"RY", 1}, {"G", 5}, {"Y", 1}},
               tolerance);
    ExpectRuns(runs[1], {{"G", 5}, {"Y", 1}, {"R", 9}, {"RY", 1}, {"G", 5}, {"Y", 1}, {"R", 9}, {"RY", 1}},
               tolerance);
    // The period: the start of the second green of direction 1 after the start of the first.
    double firstGreen = runs[0][0].seconds + runs[0][1].seconds;
    // Runs 2 to 5 are green, yellow, red and red with yellow: 5 + 1 + 9 + 1 = 16.
    double secondGreen =
        firstGreen + runs[0][2].seconds + runs[0][3].seconds + runs[0][4].seconds + runs[0][5].seconds;
    EXPECT_NEAR(secondGreen - firstGreen, 16.0, 8 * test::kFrame);
    // Never green together, frame by frame.
    Crossing again;
    TrafficLightsEU* a = again.Add();
    TrafficLightsEU* b = again.Add([](TrafficLightsEU& l) { l.crossway_direction = Direction::DIRECTION2; });
    for (int f = 0; f < 60 * 17; ++f) {
        again.t.Frames(1);
        ASSERT_FALSE(Crossing::Shown(a).find('G') != std::string::npos &&
                     Crossing::Shown(b).find('G') != std::string::npos)
            << "frame " << f;
    }
}

// direction_time is the length of both greens, so with 2 the first red takes 2 + 1 + 1 = 4 seconds
// and a later one 1 + 1 + 2 + 1 + 1 = 6. The six runs fill 15 of the 16 seconds.
TEST(TrafficLightsEU, TheGreenPhasesFollowDirectionTime) {
    Crossing crossing;
    TrafficLightsEU* light = crossing.Add([](TrafficLightsEU& l) { l.direction_time = 2; });
    auto runs = Record(crossing, {light}, 16.0);
    ExpectRuns(runs[0], {{"R", 4}, {"RY", 1}, {"G", 2}, {"Y", 1}, {"R", 6}, {"RY", 1}}, 5 * test::kFrame);
}

TEST(TrafficLightsEU, OutOfOrderBlinksYellowOnBothDirections) {
    Crossing crossing;
    auto outOfOrder = [](Direction d) {
        return [d](TrafficLightsEU& l) {
            l.traffic_light_out_of_order_mode = true;
            l.crossway_direction = d;
        };
    };
    TrafficLightsEU* first = crossing.Add(outOfOrder(Direction::DIRECTION1));
    TrafficLightsEU* second = crossing.Add(outOfOrder(Direction::DIRECTION2));
    auto runs = Record(crossing, {first, second}, 6.0);
    const double third = 2.0 / 3.0;
    std::vector<Segment> blinking;
    // Eight runs of two thirds of a second end at about 5.33 seconds, within the six recorded.
    // Both directions blink in step, starting dark.
    for (int i = 0; i < 8; ++i) {
        blinking.push_back({i % 2 == 0 ? "" : "Y", third});
    }
    ExpectRuns(runs[0], blinking, 2 * test::kFrame);
    ExpectRuns(runs[1], blinking, 2 * test::kFrame);
}

// The inactive setting wins over out-of-order mode, which is on as well. Twenty seconds is longer
// than a full cycle, so a single dark run means that no phase lit a lamp. Mode 10 lies outside
// both the cycle and the blink.
TEST(TrafficLightsEU, AnInactiveLightStaysDarkFromItsFirstFrame) {
    Crossing crossing;
    TrafficLightsEU* light = crossing.Add([](TrafficLightsEU& l) {
        l.traffic_light_active = false;
        l.traffic_light_out_of_order_mode = true;
    });
    auto runs = Record(crossing, {light}, 20.0);
    ASSERT_EQ(runs[0].size(), 1u);
    EXPECT_EQ(runs[0][0].lamps, "");
    EXPECT_EQ(light->traffic_lights_mode, 10);
}

struct StepCase {
    const char* name;
    int32_t mode;
    float counter;
    int32_t modeAfter;
    float counterAfter; // in frame times
};

TEST(TrafficLightsEU, APhaseHandedOnWithinTheFrameAlreadyCountsIt) {
    const float dt = 1.0f / 60.0f;
    const std::vector<StepCase> cases = {
        {"green of direction 2 ends, phase 1 counts the frame", 0, 9.99f, 1, 2 * dt},
        {"red and yellow ends, green counts the frame", 3, 1.99f, 4, 2 * dt},
        {"phase 7 wraps to 0, which counts from the next frame", 7, 1.99f, 0, 0},
        {"dark blink ends, yellow counts the frame", 8, 1.99f, 9, 3 * dt},
        {"yellow blink wraps to dark, which counts from the next frame", 9, 1.99f, 8, 0},
        {"a phase that has not ended only counts", 5, 0.5f, 5, 0.5f + 2 * dt},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        Crossing crossing;
        TrafficLightsEU* light = crossing.Add();
        crossing.t.Frames(1);
        light->traffic_lights_mode = c.mode;
        light->traffic_lights_counter = c.counter;
        crossing.t.Frames(1);
        EXPECT_EQ(light->traffic_lights_mode, c.modeAfter);
        EXPECT_FLOAT_EQ(light->traffic_lights_counter, c.counterAfter);
        EXPECT_EQ(light->traffic_lights_last_frame_mode, c.modeAfter);
    }
}

TEST(TrafficLightsEU, LampColoursAreWrittenOnlyWhenThePhaseChangesAndOnlyOnItsOwnMaterials) {
    Crossing crossing;
    TrafficLightsEU* first = crossing.Add();
    TrafficLightsEU* second =
        crossing.Add([](TrafficLightsEU& l) { l.crossway_direction = Direction::DIRECTION2; });
    crossing.t.Frames(1);
    auto* renderer = first->GetGameObject()->GetComponent<MeshRenderer>();
    EXPECT_EQ(Crossing::Shown(first), "R");
    EXPECT_EQ(Crossing::Shown(second), "G");
    for (int slot = 0; slot < 5; ++slot) {
        EXPECT_EQ(crossing.Shared(slot)->color, Color(0.1f * float(slot), 0, 0)) << "shared slot " << slot;
    }
    // Blue is neither lamp colour, so it lasts only until the component writes the slot again.
    const Color marked{0, 0, 1, 1};
    renderer->GetMaterialInstance(2)->color = marked;
    // Phase 0 lasts 5 seconds: 4.5 is still inside it, and one more second lands in phase 1. Red
    // is lit in both, so the rewrite follows the change of phase, not a change of the lamp.
    crossing.t.RunFor(4.5);
    EXPECT_EQ(renderer->GetSharedMaterial(2)->color, marked) << "phase 0 still runs";
    crossing.t.RunFor(1.0);
    EXPECT_EQ(first->traffic_lights_mode, 1);
    EXPECT_EQ(renderer->GetSharedMaterial(2)->color, kOn) << "rewritten with the new phase";
}

// The sources are first checked right after Add, before a frame runs, so their setup has to happen
// when the head is switched on.
TEST(TrafficLightsEU, CreationSetsUpTheNamedLightSources) {
    Crossing crossing;
    TrafficLightsEU* single = crossing.Add([](TrafficLightsEU& l) {
        l.real_lights_range = 7;
        l.cast_shadows = false;
    });
    TrafficLightsEU* twoSets = crossing.Add([](TrafficLightsEU& l) { l.traffic_light_type_single = false; });
    const float intensity[3] = {0.5f, 0.4f, 0.3f};
    const char* names[3] = {"LightRed", "LightYellow", "LightGreen"};
    for (int lamp = 0; lamp < 3; ++lamp) {
        SCOPED_TRACE(names[lamp]);
        Light* first = Crossing::ChildLight(single, names[lamp] + std::string("1"));
        Light* unused = Crossing::ChildLight(single, names[lamp] + std::string("2"));
        EXPECT_FLOAT_EQ(first->intensity, intensity[lamp]);
        EXPECT_FLOAT_EQ(first->range, 7);
        EXPECT_EQ(first->shadows, LightShadows::None);
        EXPECT_FLOAT_EQ(unused->intensity, 1) << "a single light leaves the second set alone";
        EXPECT_FLOAT_EQ(unused->range, 10);
        for (const char* set : {"1", "2"}) {
            Light* l = Crossing::ChildLight(twoSets, names[lamp] + std::string(set));
            EXPECT_FLOAT_EQ(l->intensity, intensity[lamp]) << set;
            EXPECT_FLOAT_EQ(l->range, 10) << set;
            EXPECT_EQ(l->shadows, LightShadows::Hard) << set;
        }
    }
    EXPECT_EQ(single->lightsource_red1.Get(), Crossing::ChildLight(single, "LightRed1"));
    // A single light keeps no reference to the second set, even though those children exist.
    EXPECT_EQ(single->lightsource_green2.Get(), nullptr);
    EXPECT_EQ(single->traffic_light_renderer.Get(), single->GetGameObject()->GetComponent<MeshRenderer>());
    // The second set shows what the first shows.
    crossing.t.Frames(1);
    for (int lamp = 0; lamp < 3; ++lamp) {
        EXPECT_EQ(Crossing::ChildLight(twoSets, names[lamp] + std::string("2"))->Enabled(), lamp == 0);
    }
}

TEST(TrafficLightsEU, WithoutRealLightsTheSourcesAreRemovedAndTheLampsStillRun) {
    Crossing crossing;
    TrafficLightsEU* light = crossing.Add([](TrafficLightsEU& l) {
        l.use_real_lights = false;
        l.traffic_light_type_single = false;
    });
    crossing.t.Frames(1);
    for (const char* name :
         {"LightRed1", "LightYellow1", "LightGreen1", "LightRed2", "LightYellow2", "LightGreen2"}) {
        EXPECT_EQ(Crossing::ChildLight(light, name), nullptr) << name;
    }
    EXPECT_EQ(Crossing::Shown(light), "R");
    // Red ends after 7 seconds and red with yellow after 8, so 7.1 falls between them.
    crossing.t.RunFor(7.1);
    EXPECT_EQ(Crossing::Shown(light), "RY");
}

} // namespace
} // namespace kivrana
