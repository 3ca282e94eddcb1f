#pragma once

#include "platform/canvas/Text.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Reflection.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kivrana {

// The question before coins are spent: what is bought, its price and the balance it leaves, with
// Buy and Cancel. Buy runs the purchase it was asked for; Cancel runs nothing.
class PurchaseConfirmation : public Component {
public:
    Ref<GameObject> dialog;
    Ref<Text> itemLabel;
    Ref<Text> priceLabel;
    Ref<Text> balanceLabel;

    void Start() override;
    void Ask(const std::string& item, int32_t price, std::vector<OperationCall> purchase);
    void BuyButton();
    void CancelButton();

    bool Asking() const { return asking_; }

private:
    void Close();

    bool asking_ = false;
    std::vector<OperationCall> purchase_;
};

} // namespace kivrana
