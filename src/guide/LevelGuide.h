#pragma once

#include "guide/GuideStep.h"
#include "platform/canvas/Text.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

#include <string>
#include <vector>

namespace kivrana {

class CargoIndicator;
class CargoSystem;
class CraneController;
class ONOFFTruckCrane;

// Walks a new player through a level one step at a time: the step at hand and its controls,
// pulsing, the steps to come listed; a step is ticked off when the machine's own state shows it
// done, in order, and stays ticked, but for the cargo's: a piece let go off the zone takes the
// guide back to the first of them, one carried off the zone back to bringing it there.
class LevelGuide : public Component {
public:
    std::vector<Ref<GuideStep>> steps;
    Ref<Text> stepText; // the step at hand
    Ref<Text> nextText; // the last one ticked and those to come
    std::string tip;    // how the controls work, above those to come while the first step is at hand
    Ref<CargoSystem> zone;
    std::string cargoTag;
    Ref<CraneController> crane;
    Ref<ONOFFTruckCrane> switches;
    Ref<CargoIndicator> indicator;
    float boomRaise = 8;     // degrees above its lowest that count as raised
    float liftHeight = 0.4f; // m a piece must rise above where it started
    float overReach = 0.8f;  // m between the free hook and a piece's middle, seen from above
    float offGrace = 0.5f;   // s a piece must stay off the zone before the guide goes back

    void Start() override;
    void FrameStep() override;
    bool Validate(std::string* problem) const override;

    int Ticked() const { return ticked_; }
    bool Done(const GuideStep& step) const;

private:
    bool AnyPiece(bool (LevelGuide::*test)(GameObject&, size_t) const) const;
    bool Lifted(GameObject& piece, size_t i) const;
    bool OverZone(GameObject& piece, size_t i) const;
    bool UnderHook(GameObject& piece, size_t i) const;
    bool Gripped(GameObject& piece, size_t i) const;
    int Undone() const;
    int TickedAt(GuideCheck check) const;
    void ShowStep();
    void Pulse(float amount);
    void StopPulse();
    std::vector<Ref<GameObject>> pieces_;
    std::vector<float> startHeights_;
    std::vector<Ref<GameObject>> pulsed_;
    std::vector<Vector3> pulsedScales_;
    int ticked_ = 0;
    float clock_ = 0;
    float offFor_ = 0;
};

} // namespace kivrana
