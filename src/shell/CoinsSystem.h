#pragma once

#include "platform/core/Component.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace kivrana {

// The coin service: the one coin-adding operation, with balance listeners.
class CoinsSystem : public Component {
public:
    using Listener = std::function<void(int32_t balance)>;

    // Adds to the balance (saturating) and tells every listener the new balance, in subscription order.
    void BuyCoins(int32_t amount);
    // Returns a token for Unsubscribe.
    int Subscribe(Listener listener);
    void Unsubscribe(int token);

    std::vector<std::pair<int, Listener>> onCoinsUpdated;

private:
    int nextToken_ = 1;
};

} // namespace kivrana
