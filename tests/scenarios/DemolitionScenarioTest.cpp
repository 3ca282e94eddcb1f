#include "demolition/ShearGrip.h"
#include "guide/CargoIndicator.h"
#include "missions/CargoSystem.h"
#include "platform/core/SceneLoader.h"
#include "platform/render/ParticleSystem.h"
#include "platform/store/PrefsStore.h"
#include "scenarios/machines/MachineScene.h"
#include "scenery/ShearChips.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace kivrana::test {
namespace {

class DemolitionScenario : public MachineScene {
protected:
    void SetUp() override {
        Load("DemolitionTest");
        t.RunFor(2);
        start = Pos("Debris");
    }
    // Boom down for the given seconds with the shear open, the shear tilted up for the given
    // seconds (13.8 / 25 levels it), then the jaws closed.
    void LowerAndClose(double boomSeconds, double tiltSeconds = 13.8 / 25) {
        PressFor("bombirileriac", boomSeconds);
        if (tiltSeconds > 0) {
            PressFor("arkabomkapat", tiltSeconds);
        }
        t.RunFor(0.5);
        PressFor("arkakaldirbuton", 1.5);
    }
    // The piece's place and turn in the frame of the shear's jaws.
    struct InShear {
        Vector3 at;
        Quaternion turn;
    };
    static InShear Seen() {
        Transform* jaws = Named("ShearRotator")->GetTransform();
        Transform* piece = Named("Debris")->GetTransform();
        return {jaws->InverseTransformPoint(piece->Position()),
                jaws->Rotation().Inverse() * piece->Rotation()};
    }

    Vector3 start;
};

struct GripCase {
    const char* what;
    double boomSeconds; // 2.76 s brings the open jaws round the slab's middle
    double tiltSeconds; // of Shear up first: 0.55 s levels the shear, 0 leaves it as it starts
    Vector3 offset;     // the piece moved from under the shear before the jaws come down
};

class DemolitionGrip : public DemolitionScenario, public ::testing::WithParamInterface<GripCase> {};

// Wherever the closing jaws find the piece between them, they grip it and the boom lifts it.
TEST_P(DemolitionGrip, ClosingJawsGripAPieceBetweenThemAndTheBoomLiftsIt) {
    const GripCase& c = GetParam();
    Named("Debris")->GetTransform()->SetPosition(start + c.offset);
    t.RunFor(0.5);
    LowerAndClose(c.boomSeconds, c.tiltSeconds);
    PressFor("bombirgeriac", 4.3);
    EXPECT_GT(Pos("Debris").y - start.y, 2.0f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Heights, DemolitionGrip,
                         ::testing::Values(GripCase{"round the slab", 2.76, 0.55, {}},
                                           GripCase{"20 cm short of it", 2.5, 0.55, {}},
                                           GripCase{"pressed on the ground", 4.0, 0.55, {}},
                                           GripCase{
                                               "off the middle along the jaws", 2.76, 0.55, {0.3f, 0, 0}},
                                           GripCase{"off the middle across them", 2.76, 0.55, {0, 0, 0.2f}},
                                           GripCase{"the shear as it starts", 2.76, 0, {}},
                                           GripCase{"the shear as it starts lower", 3.3, 0, {}},
                                           GripCase{"the shear half levelled", 2.76, 0.3, {}},
                                           GripCase{"the shear tilted past level", 2.76, 0.9, {}}),
                         [](const auto& param) {
                             std::string name = param.param.what;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

// Jaws closed well above the piece, or beside it, hold nothing.
TEST_F(DemolitionScenario, JawsClosedAboveOrBesideAPieceHoldNothing) {
    LowerAndClose(1.2);
    PressFor("bombirgeriac", 4.3);
    EXPECT_NEAR(Pos("Debris").y, start.y, 0.05f) << "above";
    PressFor("arkaindirbuton", 1.5);
    Named("Debris")->GetTransform()->SetPosition(start + Vector3{1.6f, 0, 0});
    t.RunFor(0.5);
    LowerAndClose(2.76);
    PressFor("bombirgeriac", 4.3);
    EXPECT_LT(Pos("Debris").y, start.y + 0.3f) << "beside";
}

struct SignCase {
    const char* what;
    double boomSeconds;
    Vector3 offset;
    bool grips;
    double tilt = 13.8 / 25;
};

// The sign "between the jaws" shows where closing them then grips the piece, and only there.
TEST_F(DemolitionScenario, TheJawsSignShowsExactlyWhereClosingThemGripsThePiece) {
    const SignCase cases[] = {
        {"round the slab", 2.76, {}, true},
        {"20 cm short of it", 2.5, {}, true},
        {"the shear as it starts, the slab off its middle", 2.76, {0, 0, -0.6f}, true, 0},
        {"the shear as it starts, lower", 3.3, {0, 0, -0.6f}, true, 0},
        {"closed above it", 1.2, {}, false},
        {"lowered beside it", 2.76, {1.6f, 0, 0}, false},
        {"lowered half over it", 2.76, {0.75f, 0, 0}, false},
        {"lowered past its end", 2.76, {0, 0, 0.9f}, false},
        {"the shear as it starts, past its other end", 2.76, {0, 0, 0.6f}, false, 0},
    };
    for (const SignCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        ASSERT_TRUE(t.engine().LoadSceneNow("DemolitionTest", &error)) << error;
        t.RunFor(2);
        GameObject* level = t.Create("Level");
        Named("Debris")->GetTransform()->SetParent(level->GetTransform());
        Named("Debris")->GetTransform()->SetPosition(Pos("Debris") + c.offset);
        GameObject* holder = t.Create("CargoIndicator", level->GetTransform());
        holder->SetActive(false);
        auto* sign = holder->AddComponent<CargoIndicator>();
        sign->cargoTag = "kargo2";
        sign->grip = Named("ShearMouth")->GetComponent<ShearGrip>();
        holder->SetActive(true);
        t.RunFor(0.5);
        EXPECT_FALSE(sign->Shows()) << "jaws up at the start";
        PressFor("bombirileriac", c.boomSeconds);
        if (c.tilt > 0) {
            PressFor("arkabomkapat", c.tilt);
        }
        t.RunFor(0.5);
        EXPECT_EQ(sign->Shows(), c.grips);
        PressFor("arkakaldirbuton", 1.5);
        EXPECT_EQ(ShearGrip::Holds(*Named("Debris")), c.grips) << "what closing the jaws did";
    }
}

// Chips fly once from the jaws as they close on a piece, and not when they close on nothing.
TEST_F(DemolitionScenario, ChipsFlyFromTheJawsAsTheyCloseOnAPiece) {
    const ParticleSystem* chips = Named("ShearChips")->GetComponent<ParticleSystem>();
    const int burst = Named("ShearChips")->GetComponent<ShearChips>()->burst;
    LowerAndClose(1.2);
    EXPECT_EQ(chips->Pool().Alive(), 0) << "closed above the piece";
    PressFor("arkaindirbuton", 1.5);
    PressFor("bombirileriac", 2.76 - 1.2);
    PressFor("arkakaldirbuton", 1.5);
    ASSERT_TRUE(ShearGrip::Holds(*Named("Debris")));
    EXPECT_GT(chips->Pool().Alive(), 0) << "closed on it";
    EXPECT_LE(chips->Pool().Alive(), burst);
    t.RunFor(2);
    EXPECT_EQ(chips->Pool().Alive(), 0) << "one burst, while it is held";
}

// A gripped piece keeps its place in the jaws, frame after frame, while the boom lifts it, the
// upper slews, the shear tilts both ways and turns; opening the jaws drops it to the ground.
TEST_F(DemolitionScenario, AGrippedPieceStaysPutInTheJawsUntilTheyOpen) {
    LowerAndClose(2.76);
    t.RunFor(0.2);
    const InShear held = Seen();
    float drift = 0, turned = 0;
    auto watch = [&] {
        const InShear now = Seen();
        drift = std::max(drift, Vector3::Distance(now.at, held.at));
        turned = std::max(turned, Quaternion::Angle(now.turn, held.turn));
    };
    PressFor("bombirgeriac", 3.0, watch);
    EXPECT_GT(Pos("Debris").y - start.y, 2.0f) << "lifted";
    PressFor("kepcebirac", 4.0, watch);
    const Vector3 slewed = Pos("Debris");
    EXPECT_GT(Flat(slewed, start), 3.0f) << "slewed";
    const Quaternion level = Named("Debris")->GetTransform()->Rotation();
    PressFor("arkabomkapat", 1.0, watch);
    EXPECT_GT(Quaternion::Angle(Named("Debris")->GetTransform()->Rotation(), level), 20.0f) << "tilted";
    PressFor("arkabomacs", 2.0, watch);
    PressFor("Ticksup", 1.0, watch);
    EXPECT_LT(drift, 0.005f) << "metres the piece moved in the jaws";
    EXPECT_LT(turned, 0.5f) << "degrees it turned in them";

    const float high = Pos("Debris").y;
    PressFor("arkaindirbuton", 1.5);
    t.RunFor(2.0);
    EXPECT_LT(Pos("Debris").y, high - 1.5f) << "dropped";
    EXPECT_LT(Pos("Debris").y, 0.5f) << "onto the ground";
    EXPECT_GT(Vector3::Distance(Seen().at, held.at), 1.0f) << "out of the jaws";
}

// A held piece lowered onto the ground stops on it; it neither sinks in nor throws the machine.
TEST_F(DemolitionScenario, AHeldPieceLoweredOntoTheGroundStopsOnIt) {
    LowerAndClose(2.76);
    PressFor("bombirgeriac", 2.0);
    ASSERT_GT(Pos("Debris").y - start.y, 0.5f);
    float lowest = 1e9f, machineHighest = -1e9f;
    PressFor("bombirileriac", 5.0, [&] {
        lowest = std::min(lowest, Pos("Debris").y);
        machineHighest = std::max(machineHighest, Pos("Demolition").y);
    });
    EXPECT_GT(lowest, -0.05f);
    EXPECT_LT(lowest, 0.3f) << "it came down to the ground";
    EXPECT_LT(machineHighest, 0.3f);
}

// Boom down held long after the jaws reach the ground: they stop there, and the machine stays where
// it stood. Pressed on into the ground, the boom levered the machine up by 30 degrees and it slid
// away on its own, about 40 m in 20 s.
TEST_F(DemolitionScenario, TheBoomHeldDownStopsAtTheGroundAndTheMachineStaysPut) {
    const Vector3 stood = Pos("Demolition");
    PressFor("bombirileriac", 10.0);
    t.RunFor(10);
    const Vector3 now = Pos("Demolition");
    EXPECT_LT(Vector3::Distance({now.x, 0, now.z}, {stood.x, 0, stood.z}), 0.3f);
    const Vector3 up = Named("Demolition")->GetTransform()->Up();
    EXPECT_GT(up.y, std::cos(20 * Mathf::Deg2Rad)) << "tipped by its own boom";
}

// A piece the jaws hold still just over a zone's floor is carried, not set down: it counts only
// once the jaws let it go and it rests.
TEST_F(DemolitionScenario, APieceHeldLowInAZoneCountsOnlyOnceLetGo) {
    LowerAndClose(2.76);
    PressFor("bombirgeriac", 2.0);
    std::string error;
    GameObject* prefab = t.engine().Prefabs().Get("Site/DeliveryZone", &error);
    ASSERT_NE(prefab, nullptr) << error;
    Vector3 under = Pos("Debris");
    GameObject* zone = t.engine().Instantiate(prefab, {under.x, 0, under.z}, Quaternion::Identity());
    zone->GetComponent<CargoSystem>()->kargosayisi = 5;
    t.RunFor(0.5);
    PressFor("bombirileriac", 5.0);
    ASSERT_LT(Pos("Debris").y, 0.3f) << "held low, on the zone's floor";
    // Whether or not the zone's trigger sees a piece while the machine's parts let it through, the
    // zone must not take a held piece for a set-down one.
    ASSERT_TRUE(ShearGrip::Holds(*Named("Debris")));
    zone->GetComponent<CargoSystem>()->OnTriggerEnter(*Named("Debris")->GetComponent<Collider>());
    t.RunFor(2.0);
    EXPECT_EQ(PrefsStore::Current().Get("sayi"), 0) << "counted while the jaws hold it";
    PressFor("arkaindirbuton", 1.5);
    t.RunFor(2.0);
    EXPECT_EQ(PrefsStore::Current().Get("sayi"), 1) << "let go, it rests in the zone";
}

// The shear turns on its own axis, 30 degrees a second, while a turn button is held.
TEST_F(DemolitionScenario, TheTurnButtonsTurnTheShear) {
    ExpectMoves("Ticksup", 0.5, {{"ShearRotator", 0, 15}, {"ShearHead"}});
    ExpectMoves("Ticksdowen", 1.0, {{"ShearRotator", 0, 30}, {"ShearHead"}});
}

} // namespace
} // namespace kivrana::test
