/*
 * Fills the object's Image by the share of real time passed since it was enabled.
 */
#include "ui/WaitProgressBar.h"

#include "platform/canvas/Image.h"
#include "platform/core/GameObject.h"
#include "platform/core/Register.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace kivrana {

void WaitProgressBar::OnEnabled() {
    shownAt_ = Time::RealtimeSinceStartup();
    // Resets the fill at once, so a bar shown again doesn't start from its old fill.
    FrameStep();
}

float WaitProgressBar::Progress() const {
    // With seconds at 4, one second gives 0.25.
    return std::clamp(float(Time::RealtimeSinceStartup() - shownAt_) / seconds, 0.0f, 1.0f);
}

void WaitProgressBar::FrameStep() {
    if (auto* image = GetGameObject()->GetComponent<Image>()) {
        image->SetFillAmount(Progress());
    }
}

bool WaitProgressBar::Validate(std::string* problem) const {
    // The negated test also refuses NaN.
    if (!(seconds > 0)) {
        *problem = "seconds must be above 0";
        return false;
    }
    return true;
}

KIVRANA_COMPONENT(WaitProgressBar) {
    KV_FIELD(seconds);
}

} // namespace kivrana
