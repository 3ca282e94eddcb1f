#pragma once

#include "platform/core/Component.h"

namespace kivrana {

// A framework button whose one operation does nothing: a button bound to it has no effect.
class RewardedAdButton : public Component {
public:
    void ShowRewardedAd() {}
};

} // namespace kivrana
