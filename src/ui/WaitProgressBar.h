#pragma once

#include "platform/core/Component.h"

#include <string>

namespace kivrana {

// The bar of a loading label: its Image fills over the staged wait the label stands for, counted
// in real time from when the label shows.
class WaitProgressBar : public Component {
public:
    float seconds = 1; // the wait's length

    void OnEnabled() override;
    void FrameStep() override;
    bool Validate(std::string* problem) const override;

    float Progress() const; // 0 when shown, 1 once the wait is over

private:
    double shownAt_ = 0;
};

} // namespace kivrana
