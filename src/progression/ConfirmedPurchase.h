#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "progression/PurchaseConfirmation.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kivrana {

// A shop button whose purchase is confirmed first: its tap asks `confirmation` when it would spend
// coins the balance covers, and runs `onBuy` at once when it costs nothing (`boughtKey` reads 1)
// or the coins fall short (the shop then says so itself).
class ConfirmedPurchase : public Component {
public:
    Ref<PurchaseConfirmation> confirmation;
    std::string item;      // what is bought, as the question names it ("the crane line")
    int32_t price = 0;     // coins
    std::string boughtKey; // set to 1 once owned; empty: never owned
    std::vector<OperationCall> onBuy;

    void Buy();
};

} // namespace kivrana
