#include "guide/LevelGuide.h"

#include "crane/CraneController.h"
#include "crane/ONOFFTruckCrane.h"
#include "crane/Props.h"
#include "demolition/ShearGrip.h"
#include "guide/CargoIndicator.h"
#include "guide/LevelPieces.h"
#include "missions/CargoSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Register.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace kivrana {

namespace {
constexpr float kPulsePeriod = 0.9f; // s
// A pulse shrinks the control and lets it back: grown, it covered its neighbours in the panels.
constexpr float kPulseDepth = 0.1f;

bool NeedsCrane(GuideCheck c) {
    switch (c) {
    case GuideCheck::BeamsOut:
    case GuideCheck::JacksDown:
    case GuideCheck::CraneWorkOn:
    case GuideCheck::HookFree:
    case GuideCheck::BoomRaised:
    case GuideCheck::HookOverCargo:
        return true;
    default:
        return false;
    }
}

// A step about a piece of cargo rather than the machine.
bool IsCargoStep(GuideCheck c) {
    switch (c) {
    case GuideCheck::HookOverCargo:
    case GuideCheck::HookAtCargo:
    case GuideCheck::CargoAttached:
    case GuideCheck::CargoHeld:
    case GuideCheck::CargoGripped:
    case GuideCheck::CargoLifted:
    case GuideCheck::CargoOverZone:
        return true;
    default:
        return false;
    }
}
} // namespace

void LevelGuide::Start() {
    pieces_ = TaggedPieces(LevelRoot(*GetGameObject()), cargoTag);
    startHeights_.clear();
    for (const Ref<GameObject>& piece : pieces_) {
        startHeights_.push_back(piece->GetTransform()->Position().y);
    }
    ticked_ = 0;
    ShowStep();
}

bool LevelGuide::AnyPiece(bool (LevelGuide::*test)(GameObject&, size_t) const) const {
    for (size_t i = 0; i < pieces_.size(); ++i) {
        GameObject* piece = pieces_[i].Get();
        if (piece && piece->ActiveInHierarchy() && std::invoke(test, *this, *piece, i)) {
            return true;
        }
    }
    return false;
}

// Lifted in the tool: a stone pushed up onto a slab, or one fallen out of the bucket, is not.
bool LevelGuide::Lifted(GameObject& piece, size_t i) const {
    const CargoIndicator* tool = indicator.Get();
    return piece.GetTransform()->Position().y > startHeights_[i] + liftHeight &&
           (!tool || tool->Piece() == &piece);
}

bool LevelGuide::OverZone(GameObject& piece, size_t) const {
    return zone->Over(piece);
}

bool LevelGuide::UnderHook(GameObject& piece, size_t) const {
    const Vector3 hook = crane->stow.hook->GetTransform()->Position();
    const Vector3 at = piece.GetTransform()->Position();
    return at.y < hook.y && Vector3::Distance({hook.x, 0, hook.z}, {at.x, 0, at.z}) <= overReach;
}

bool LevelGuide::Gripped(GameObject& piece, size_t) const {
    return ShearGrip::Holds(piece);
}

bool LevelGuide::Done(const GuideStep& step) const {
    auto props = [this](bool (Props::*state)() const) {
        for (const Ref<GameObject>& piece : pieces_) {
            const Props* p = piece ? piece->GetComponent<Props>() : nullptr;
            if (p && (p->*state)()) {
                return true;
            }
        }
        return false;
    };
    switch (step.check) {
    case GuideCheck::CraneEngineOn:
        return switches->CraneEngineRuns();
    case GuideCheck::BeamsOut:
        return crane->BeamsOut();
    case GuideCheck::JacksDown:
        return crane->JacksDown();
    case GuideCheck::CraneWorkOn:
        return crane->WorkOn();
    case GuideCheck::HookFree:
        return crane->HookFree();
    case GuideCheck::BoomRaised:
        return crane->BoomRaise() >= boomRaise;
    case GuideCheck::HookOverCargo:
        return crane->HookFree() && crane->stow.hook && AnyPiece(&LevelGuide::UnderHook);
    case GuideCheck::HookAtCargo:
        return props(&Props::HookInside) || props(&Props::Captured);
    case GuideCheck::CargoAttached:
        return props(&Props::Captured);
    case GuideCheck::CargoHeld:
        return indicator->Shows();
    case GuideCheck::CargoGripped:
        return AnyPiece(&LevelGuide::Gripped);
    case GuideCheck::CargoLifted:
        return AnyPiece(&LevelGuide::Lifted);
    case GuideCheck::CargoOverZone:
        return AnyPiece(&LevelGuide::OverZone);
    case GuideCheck::Delivered:
        return zone->sayi > 0;
    case GuideCheck::Shown: {
        for (GameObject* o : NamedObjects(LevelRoot(*GetGameObject()), step.Shown())) {
            if (o->ActiveInHierarchy()) {
                return true;
            }
        }
        return false;
    }
    }
    return false;
}

int LevelGuide::TickedAt(GuideCheck check) const {
    for (int i = 0; i < ticked_; ++i) {
        if (steps[size_t(i)] && steps[size_t(i)]->check == check) {
            return i;
        }
    }
    return -1;
}

// The step to go back to when the cargo is no longer where the ticked steps left it; ticked_ when
// it still is.
int LevelGuide::Undone() const {
    if (ticked_ >= int(steps.size()) || !zone || zone->sayi > 0 || AnyPiece(&LevelGuide::OverZone)) {
        return ticked_;
    }
    // A hold ticked and no longer done. Cargo out of the tool (fallen from the bucket or the forks,
    // pushed from the jaws) goes back to the first step no longer done, so the guide asks again for
    // the mode it needs; cargo off the hook or out of closed jaws back to the first cargo step.
    for (GuideCheck hold : {GuideCheck::CargoHeld, GuideCheck::CargoAttached, GuideCheck::CargoGripped}) {
        const int at = TickedAt(hold);
        if (at < 0 || Done(*steps[size_t(at)])) {
            continue;
        }
        for (int i = 0; i < at; ++i) {
            const GuideStep& step = *steps[size_t(i)];
            if (hold == GuideCheck::CargoHeld ? !Done(step) : IsCargoStep(step.check)) {
                return i;
            }
        }
        return at;
    }
    const int over = TickedAt(GuideCheck::CargoOverZone);
    return over >= 0 ? over : ticked_;
}

void LevelGuide::FrameStep() {
    const int before = ticked_;
    const int count = int(steps.size());
    // A crate swinging over the zone's edge, or one still sliding, is not yet off it.
    const int back = Undone();
    offFor_ = back < ticked_ ? offFor_ + Time::DeltaTime() : 0;
    if (back < ticked_ && offFor_ >= offGrace) {
        Log::Info("Guide back to step " + std::to_string(back + 1) + ": " + steps[size_t(back)]->text);
        ticked_ = back;
        offFor_ = 0;
    }
    // The job done ends the guide, whatever steps it was back at.
    for (int i = ticked_; i < count; ++i) {
        if (steps[size_t(i)] && steps[size_t(i)]->check == GuideCheck::Delivered && Done(*steps[size_t(i)])) {
            ticked_ = i;
        }
    }
    // A step already done when it comes up (jacks set before the beams) is ticked at once.
    while (ticked_ < count && steps[size_t(ticked_)] && Done(*steps[size_t(ticked_)])) {
        Log::Info("Guide step " + std::to_string(ticked_ + 1) + " done: " + steps[size_t(ticked_)]->text);
        ++ticked_;
    }
    if (ticked_ != before) {
        ShowStep();
    }
    clock_ = std::fmod(clock_ + Time::DeltaTime(), kPulsePeriod);
    Pulse(-kPulseDepth * (0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * clock_ / kPulsePeriod)));
}

void LevelGuide::ShowStep() {
    StopPulse();
    const int count = int(steps.size());
    // Two short lines fit the panel: the last one ticked, then the next; "How to play" lists all.
    std::string next = ticked_ > 0 ? "✓ " + steps[size_t(ticked_ - 1)]->text : tip;
    if (ticked_ >= count) {
        stepText->SetText("All steps done");
        nextText->SetText(next);
        return;
    }
    const GuideStep& step = *steps[size_t(ticked_)];
    stepText->SetText("Step " + std::to_string(ticked_ + 1) + " of " + std::to_string(count) + ": " +
                      step.text);
    if (ticked_ + 1 < count) {
        next += (next.empty() ? "Then: " : "\nThen: ") + steps[size_t(ticked_ + 1)]->text;
    }
    if (const int more = count - ticked_ - 2; more > 0) {
        next += " (+" + std::to_string(more) + " more)";
    }
    nextText->SetText(next);
    GameObject& root = LevelRoot(*GetGameObject());
    for (const std::string& name : step.Controls()) {
        for (GameObject* control : NamedObjects(root, name)) {
            pulsed_.emplace_back(control);
            pulsedScales_.push_back(control->GetTransform()->LocalScale());
        }
    }
    clock_ = 0;
}

void LevelGuide::Pulse(float amount) {
    for (size_t i = 0; i < pulsed_.size(); ++i) {
        if (GameObject* control = pulsed_[i].Get()) {
            control->GetTransform()->SetLocalScale(pulsedScales_[i] * (1 + amount));
        }
    }
}

void LevelGuide::StopPulse() {
    Pulse(0);
    pulsed_.clear();
    pulsedScales_.clear();
}

bool LevelGuide::Validate(std::string* problem) const {
    if (steps.empty() || !stepText || !nextText) {
        *problem = "steps, stepText and nextText are needed";
        return false;
    }
    GameObject& root = LevelRoot(*GetGameObject());
    for (size_t i = 0; i < steps.size(); ++i) {
        const GuideStep* step = steps[i].Get();
        const std::string where = "steps/" + std::to_string(i) + ": ";
        if (!step) {
            *problem = where + "not a step";
            return false;
        }
        const GuideCheck c = step->check;
        const char* missing = NeedsCrane(c) && !crane                       ? "crane"
                              : c == GuideCheck::CraneEngineOn && !switches ? "switches"
                              : c == GuideCheck::CargoHeld && !indicator    ? "indicator"
                              : (c == GuideCheck::CargoOverZone || c == GuideCheck::Delivered) && !zone
                                  ? "zone"
                                  : nullptr;
        if (missing) {
            *problem = where + "its check needs " + missing;
            return false;
        }
        // Both layouts' controls are in the level until it starts and drops the other's.
        for (const std::vector<std::string>* names : {&step->controls, &step->buttonControls}) {
            for (const std::string& name : *names) {
                if (NamedObjects(root, name).empty()) {
                    *problem = where + "no control \"" + name + "\" in the level";
                    return false;
                }
            }
        }
        for (const std::string* name : {&step->shown, &step->buttonShown}) {
            if (c == GuideCheck::Shown && !name->empty() && NamedObjects(root, *name).empty()) {
                *problem = where + "no object \"" + *name + "\" in the level";
                return false;
            }
        }
    }
    if (cargoTag.empty()) {
        *problem = "cargoTag: the tag of the level's cargo";
        return false;
    }
    return true;
}

KIVRANA_COMPONENT(LevelGuide) {
    KV_FIELD(steps);
    KV_FIELD(stepText);
    KV_FIELD(nextText);
    KV_FIELD(tip);
    KV_FIELD(zone);
    KV_FIELD(cargoTag);
    KV_FIELD(crane);
    KV_FIELD(switches);
    KV_FIELD(indicator);
    KV_FIELD(boomRaise);
    KV_FIELD(liftHeight);
    KV_FIELD(overReach);
    KV_FIELD(offGrace);
}

} // namespace kivrana
