/*
 * Registers the RewardedAdButton component and its ShowRewardedAd operation.
 */
#include "ads/RewardedAdButton.h"

#include "platform/core/Register.h"

namespace kivrana {

KIVRANA_COMPONENT(RewardedAdButton) {
    KV_OP(ShowRewardedAd);
}

} // namespace kivrana
