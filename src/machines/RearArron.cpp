/*
 * Moves the members of a digging arm by named one-frame moves, hold buttons, levers and keyboard
 * groups. The first three go through Move, which picks the slide or turned part and measures
 * turned parts against the ground; the keyboard groups act on the parts directly. Buttons only set
 * flags in held_, which FrameStep turns into moves before it reads the keys. Start has to read the
 * turned parts' angles before the first move, and LateStep aligns the cylinders with the result.
 */
#include "machines/RearArron.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Register.h"
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kivrana {

namespace {

// One row per named move; its index is what NamedMove receives, and sign 1 or -1 means full speed
// forward or back.
struct NamedStep {
    const char* name;
    RearArron::Member member;
    float sign;
};

const NamedStep kMoves[] = {
    {"RearliftupL", RearArron::kLeftLeg, 1},  {"RearliftdowenL", RearArron::kLeftLeg, -1},
    {"RearliftupR", RearArron::kRightLeg, 1}, {"RearliftdowenR", RearArron::kRightLeg, -1},
    {"Arrow0up", RearArron::kSwing, 1},       {"Arrow0dowen", RearArron::kSwing, -1},
    {"Arrow1up", RearArron::kArrow1, 1},      {"Arrow1dowen", RearArron::kArrow1, -1},
    {"Arrow2up", RearArron::kArrow2, 1},      {"Arrow2dowen", RearArron::kArrow2, -1},
    {"Arrow3up", RearArron::kArrow3, 1},      {"Arrow3dowen", RearArron::kArrow3, -1},
    {"Arrow4up", RearArron::kArrow4, 1},      {"Arrow4dowen", RearArron::kArrow4, -1},
    {"Arrow5up", RearArron::kSlide5, 1},      {"Arrow5dowen", RearArron::kSlide5, -1},
};

// Hold buttons, in the order their moves are made each frame; they leave the pitch alone.
struct HoldButton {
    const char* press;
    const char* release;
    RearArron::Member member;
    float sign;
};

// kArrow2 has two button pairs, so holding bombirileriac and bomkokac together turns it twice in a
// frame.
const HoldButton kHolds[] = {
    {"arkaindirbuton", "arkaindirdurbuton", RearArron::kLegs, -1},
    {"arkakaldirbuton", "arkakaldirbutondur", RearArron::kLegs, 1},
    {"kepcebirac", "kepcebiracdur", RearArron::kArrow1, 1},
    {"kepcekapats", "kepcekapatdur", RearArron::kArrow1, -1},
    {"arkakepcesabirsol", "arkakepcesabirsoldur", RearArron::kSwing, 1},
    {"arkakepcesabitsag", "arkakepcesabitsagdur", RearArron::kSwing, -1},
    {"bombirileriac", "bombirileriacdur", RearArron::kArrow2, 1},
    {"bombirgeriac", "bombirgeriacdur", RearArron::kArrow2, -1},
    {"bomikiileriac", "bomikiileriacdur", RearArron::kArrow3, 1},
    {"bomikigeriac", "bomikigeriacdur", RearArron::kArrow3, -1},
    {"bomkokac", "bombacdur", RearArron::kArrow2, 1},
    {"bomkokkapat", "bombkokkapatdur", RearArron::kArrow2, -1},
    {"arkabomacs", "arkabomacdur", RearArron::kArrow4, 1},
    {"arkabomkapat", "arkabomkapatdur", RearArron::kArrow4, -1},
};

} // namespace

KIVRANA_COMPONENT(RearArron) {
    type.Part(&RearArron::legs);
    type.Part(&RearArron::arrow0,
              {"arrow0", "forwardPos_Arrow", "rearPos_Arrow", "KeyFOR_Arrow", "KeyAB_Arrow", "KeyBAK_Arrow"});
    KV_FIELD(speedRear_Arron);
    // Nine names in the order TurnedPart describes its members: target, three keys, speed, both
    // bounds, angles, axis.
    type.PartFamily(&RearArron::Arrow, {"1", "2", "3", "4"},
                    {"Arrow{}", "KeyFOR_Arrow{}", "KeyAB_Arrow{}", "KeyBAK_Arrow{}", "speedRear_Arrow{}",
                     "minValue_Arrow{}", "maxValue_Arrow{}", "myRotation_Arrow{}", "myRotAxis_Arrow{}"});
    type.Part(&RearArron::arrow5, {"arrow5", "forwardPos_Arrow5", "rearPos_Arrow5", "KeyFOR_Arrow5",
                                   "KeyAB_Arrow5", "KeyBAK_Arrow5"});
    KV_FIELD(speedRear_Arron5);
    type.PartFamily(&RearArron::pistons, {"F", "G", "B", "D", "C"});
    type.PartFamily(&RearArron::dets, {"D", "C"}, {"Det1{}", "Det2{}"});
    KV_FIELD(audioF);
    KV_FIELD(groundProbes);
    KV_FIELD(groundClearance);
    type.OpFamily(NamesOf(kMoves, &NamedStep::name), &RearArron::NamedMove);
    type.OpFamily(NamesOf(kHolds, &HoldButton::press), &RearArron::Press);
    type.OpFamily(NamesOf(kHolds, &HoldButton::release), &RearArron::Release);
    type.OpFamily({"LeverArrow1", "LeverArrow2", "LeverArrow3", "LeverArrow4"}, &RearArron::Lever);
}

// FrameStep uses the indices of held_ on kHolds, so a constant larger than the table would read
// past its end, and a smaller one would leave the last rows without a flag.
static_assert(std::size(kHolds) == RearArron::kHoldButtons);

void RearArron::Start() {
    audioF = GetGameObject()->GetComponent<AudioSource>();
    for (TurnedPart& turned : Arrow) {
        turned.ReadStartAngles();
    }
}

void RearArron::Move(Member member, float sign) {
    const bool forward = sign > 0;
    switch (member) {
    case kLegs:
        legs.Slide(true, forward);
        legs.Slide(false, forward);
        break;
    case kLeftLeg:
    case kRightLeg:
        legs.Slide(member == kLeftLeg, forward);
        break;
    case kSwing:
        // The sign gives the direction and its size the share of speed: -0.5 slides back at half
        // speed.
        arrow0.slide.Slide(forward, speedRear_Arron * std::fabs(sign));
        break;
    case kSlide5:
        arrow5.slide.Slide(forward, speedRear_Arron5 * std::fabs(sign));
        break;
    default: {
        // The turned members are the last enumerators, in a row: kArrow3 minus kArrow1 gives index
        // 2. A new enumerator between them would shift the indices.
        TurnedPart& part = Arrow[size_t(member - kArrow1)];
        if (groundProbes.empty()) {
            part.Turn(sign);
            break;
        }
        const Vector3 before = part.angles;
        const float clearance = GroundClearance();
        part.Turn(sign);
        const float after = GroundClearance();
        // Undone only when the turn ends too low and also lower than it began. With a limit of
        // 0.15 m, going from 0.16 to 0.14 is undone but 0.10 to 0.12 stays, so a tool already too
        // deep can still be lifted out. With no ground found both heights are infinite and the
        // turn stands.
        if (after < groundClearance && after < clearance) {
            part.angles = before;
            // A turn by 0 writes the restored angles back to the part, which Turn has already
            // moved.
            ClampedTurn(part.angles, int32_t(part.axis), 0, part.minValue, part.maxValue, part.target.Get());
        }
    }
    }
}

float RearArron::GroundClearance() const {
    constexpr float kAbove = 1; // m: a probe already pressed in still finds the ground's top
    float least = std::numeric_limits<float>::infinity();
    for (const Ref<Transform>& probe : groundProbes) {
        if (!probe) {
            continue;
        }
        const Vector3 at = probe->Position();
        Vector3 from = at + Vector3::Up() * kAbove;
        // Loose pieces (the cargo, the machine's own body) are not ground: look on past them.
        for (int hits = 0; hits < 4; ++hits) {
            RaycastHit hit;
            if (!Physics::Raycast(from, Vector3::Down(), 30, &hit, nullptr)) {
                break;
            }
            if (hit.rigidbody == nullptr) {
                // Negative for a probe under the surface: at height 2.0 with the ground at 2.1 it
                // gives -0.1.
                least = std::min(least, at.y - hit.point.y);
                break;
            }
            // Starts just below the piece hit, so the next ray does not meet the same surface
            // again; after four loose pieces the probe adds no height.
            from = hit.point + Vector3::Down() * 0.01f;
        }
    }
    return least;
}

void RearArron::NamedMove(int i) {
    Move(kMoves[i].member, kMoves[i].sign);
}

void RearArron::KeyGroups() {
    // Later groups have the last word on the shared pitch: a lift key released sets 1, and a
    // turned part still held then sets 1.14 in the same frame.
    AudioSource* sound = audioF.Get();
    // Only the left lift part's forward keys restart the sound, every frame they are held.
    if (legs.left.Keys(legs.speed, sound) && sound) {
        // The lift part moves even without a sound source, because Keys is called before the
        // source is tested.
        sound->Play();
    }
    legs.right.Keys(legs.speed, sound);
    arrow0.Keys(speedRear_Arron, sound);
    for (TurnedPart& turned : Arrow) {
        turned.Keys(sound);
    }
    arrow5.Keys(speedRear_Arron5, sound);
}

void RearArron::FrameStep() {
    for (size_t i = 0; i < held_.size(); ++i) {
        if (held_[i]) {
            Move(kHolds[i].member, kHolds[i].sign);
        }
    }
    KeyGroups();
}

void RearArron::LateStep() {
    for (const CylinderPair& pair : pistons) {
        pair.Align();
    }
    for (const CylinderPair& pair : dets) {
        pair.Align();
    }
}

} // namespace kivrana
