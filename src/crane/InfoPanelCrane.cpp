/*
 * Turns the crane's movements into a dial, two sliding markers and three texts, and decides from
 * those texts whether the hook may be stowed. CraneController calls Slewed, Telescoped or Luffed
 * once for each movement step with a sign of 1 or -1, and they update the stored values and
 * redraw. The two meter counters tally steps; they don't measure the boom. FrameStep reads the
 * texts back into OnOffHoohIndicator_Bool, which StowHook checks.
 */
#include "crane/InfoPanelCrane.h"

#include "platform/core/Engine.h"
#include "platform/core/Register.h"
#include "platform/core/Transform.h"

#include <string>

namespace kivrana {
namespace {

const Color kWhite = Color::FromBytes(255, 255, 255, 255);
const Color kGreen = Color::FromBytes(0, 255, 2, 255);

bool ReadsZero(const Ref<Text>& text) {
    return text && text->text == "0";
}

void Paint(const Ref<Image>& image, bool green) {
    if (image) {
        image->color = green ? kGreen : kWhite;
    }
}

void Write(const Ref<Text>& text, std::string value) {
    if (text) {
        text->SetText(std::move(value));
    }
}

void Show(Component* element, bool shown) {
    if (element) {
        element->SetEnabled(shown);
    }
}

// A float shown as a whole number, truncated towards zero; out of range reads as the nearer bound.
std::string Truncated(float v) {
    // NaN is unequal to itself. Casting it to an integer is undefined, so it is caught before the
    // cast.
    if (!(v == v)) {
        return "0";
    }
    return std::to_string(int32_t(Mathf::Clamp(v, -2.0e9f, 2.0e9f)));
}

} // namespace

void InfoPanelCrane::FrameStep() {
    OnOffHoohIndicator();
}

void InfoPanelCrane::OnOffHoohIndicator() {
    // Compares the shown texts, so a missing text keeps this false, and a slew of 0.9 degrees,
    // truncated to "0", still counts as home.
    OnOffHoohIndicator_Bool = ReadsZero(textRotation) && ReadsZero(textPosition1) && ReadsZero(textPosition2);
}

void InfoPanelCrane::IndicatorCraneRot() {
    if (panelCraneRot) {
        Transform* dial = panelCraneRot->GetTransform();
        dial->SetRotation(Quaternion::AngleAxis(rotZ, Vector3::Forward()));
        float z = dial->Rotation().z;
        // The quaternion's z is the sine of half the angle: 1 degree gives about 0.0087 and paints
        // green, 2 degrees give about 0.0175 and paint white.
        Paint(panelCraneRot, z > -0.01f && z < 0.01f);
    }
    Write(textRotation, Truncated(rotZ));
}

void InfoPanelCrane::IndicatorCranePos1() {
    if (panelArrowPos1) {
        panelArrowPos1->GetTransform()->SetPosition({arrowPos1, 39.8f, 0});
    }
    arrowPos1 = Mathf::Clamp(arrowPos1, 113.6892f, 208.3227f);
    Write(textPosition1, std::to_string(meterArrowPos1));
}

void InfoPanelCrane::IndicatorCranePos2() {
    if (panelArrowPos2) {
        panelArrowPos2->GetTransform()->SetPosition({270.78f, arrowPos2, 0});
    }
    arrowPos2 = Mathf::Clamp(arrowPos2, 23.9f, 87.3f);
    Write(textPosition2, std::to_string(meterArrowPos2));
}

void InfoPanelCrane::InMeter() {
    // Clamped before painting, so a count left at -1 by the last step is 0 again and its marker
    // turns green.
    meterArrowPos1 = Mathf::Clamp(meterArrowPos1, int32_t(0), int32_t(1670));
    meterArrowPos2 = Mathf::Clamp(meterArrowPos2, int32_t(0), int32_t(1720));
    Paint(panelArrowPos1, meterArrowPos1 == 0);
    Paint(panelArrowPos2, meterArrowPos2 == 0);
}

void InfoPanelCrane::PanelCrane() {
    for (Component* element :
         {static_cast<Component*>(panelCraneIm.Get()), static_cast<Component*>(panelCraneRot.Get()),
          static_cast<Component*>(panelArrowPos1.Get()), static_cast<Component*>(panelArrowPos2.Get()),
          static_cast<Component*>(textRotation.Get()), static_cast<Component*>(textPosition1.Get()),
          static_cast<Component*>(textPosition2.Get()), static_cast<Component*>(textStartCrane.Get())}) {
        Show(element, panelCrane_Script);
    }
    // The flag holds what the next call will do, so it flips after use: a call that shows the
    // elements leaves it false, and the next one hides them.
    panelCrane_Script = !panelCrane_Script;
}

void InfoPanelCrane::IconPanelCrane() {
    Show(panelCraneImage.Get(), IconPanelPrane_Bool);
    Show(panelCraneBot.Get(), IconPanelPrane_Bool);
    IconPanelPrane_Bool = !IconPanelPrane_Bool;
}

void InfoPanelCrane::StartCraneText() {
    Write(textStartCrane, startCraneText_Bool ? "D" : "P");
    startCraneText_Bool = !startCraneText_Bool;
}

void InfoPanelCrane::Slewed(float sign) {
    // rotZ is not wrapped: a full turn leaves it 360 degrees away from where it began, and the
    // slew has to be undone before the text reads 0 again.
    rotZ -= sign * speesRotation * Time::DeltaTime();
    IndicatorCraneRot();
}

void InfoPanelCrane::Telescoped(float sign) {
    arrowPos1 += sign * speesArrowPos1 * Time::DeltaTime();
    InMeter();
    IndicatorCranePos1();
    // Counted after the text is written, so the text shows the tally before this step. An
    // overshoot to -1 or 1671 is clamped by InMeter on the next call, before it can be written.
    meterArrowPos1 += int32_t(sign);
}

void InfoPanelCrane::Luffed(float sign) {
    IndicatorCranePos2();
    arrowPos2 += sign * speesArrowPos2 * Time::DeltaTime();
    InMeter();
    IndicatorCranePos2();
    meterArrowPos2 += int32_t(sign);
}

KIVRANA_COMPONENT(InfoPanelCrane) {
    KV_FIELD(panelCraneIm);
    KV_FIELD(panelCraneRot);
    KV_FIELD(panelArrowPos1);
    KV_FIELD(panelArrowPos2);
    KV_FIELD(panelCraneImage);
    KV_FIELD(panelCraneBot);
    KV_FIELD(rotZ);
    KV_FIELD(speesRotation);
    KV_FIELD(textRotation);
    KV_FIELD(textPosition1);
    KV_FIELD(meterArrowPos1);
    KV_FIELD(arrowPos1);
    KV_FIELD(speesArrowPos1);
    KV_FIELD(textPosition2);
    KV_FIELD(meterArrowPos2);
    KV_FIELD(arrowPos2);
    KV_FIELD(speesArrowPos2);
    KV_FIELD(OnOffHoohIndicator_Bool);
    KV_FIELD(panelCrane_Script);
    KV_FIELD(IconPanelPrane_Bool);
    KV_FIELD(textStartCrane);
    KV_FIELD(startCraneText_Bool);
    KV_OP(OnOffHoohIndicator);
    KV_OP(IndicatorCraneRot);
    KV_OP(IndicatorCranePos1);
    KV_OP(InMeter);
    KV_OP(IndicatorCranePos2);
    KV_OP(PanelCrane);
    KV_OP(IconPanelCrane);
    KV_OP(StartCraneText);
}

} // namespace kivrana
