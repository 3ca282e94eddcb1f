#pragma once

#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/core/Component.h"

#include <cstdint>

namespace kivrana {

// The crane's panel: a slewing dial, a telescope gauge and a boom-angle gauge with their numbers.
// It counts frames of movement rather than measuring the crane.
class InfoPanelCrane : public Component {
public:
    Ref<Image> panelCraneIm;
    Ref<Image> panelCraneRot;
    Ref<Image> panelArrowPos1;
    Ref<Image> panelArrowPos2;
    Ref<Image> panelCraneImage;
    Ref<Image> panelCraneBot;
    float rotZ = 0;          // deg
    float speesRotation = 0; // deg/s
    Ref<Text> textRotation;
    Ref<Text> textPosition1;
    int32_t meterArrowPos1 = 0;
    float arrowPos1 = 0;      // canvas units
    float speesArrowPos1 = 0; // canvas units/s
    Ref<Text> textPosition2;
    int32_t meterArrowPos2 = 0;
    float arrowPos2 = 0;      // canvas units
    float speesArrowPos2 = 0; // canvas units/s
    bool OnOffHoohIndicator_Bool = false;
    bool panelCrane_Script = true;
    bool IconPanelPrane_Bool = true;
    Ref<Text> textStartCrane;
    bool startCraneText_Bool = true;

    void FrameStep() override;
    void OnOffHoohIndicator();
    void IndicatorCraneRot();
    void IndicatorCranePos1();
    void InMeter();
    void IndicatorCranePos2();
    void PanelCrane();
    void IconPanelCrane();
    void StartCraneText();
    // One frame of the crane's movements, counted on the dial and the gauges: slewing right (+1) or
    // left (-1), telescoping out (+1) or in (-1), luffing up (+1) or down (-1).
    void Slewed(float sign);
    void Telescoped(float sign);
    void Luffed(float sign);
};

} // namespace kivrana
