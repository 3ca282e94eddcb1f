/*
 * Holds one pending purchase while its question is on screen. Ask fills the labels, stores the
 * calls and opens the dialog; BuyButton runs them and CancelButton drops them, both closing
 * through Close.
 */
#include "progression/PurchaseConfirmation.h"

#include "platform/core/Register.h"
#include "platform/store/PrefsStore.h"
#include "progression/SceneObjects.h"
#include "shell/Coins.h"

namespace kivrana {
namespace {

void Say(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.Get()) {
        t->SetText(text);
    }
}

} // namespace

// An Ask that came before Start keeps its dialog open.
void PurchaseConfirmation::Start() {
    if (!asking_) {
        SetShown(dialog, false);
    }
}

void PurchaseConfirmation::Ask(const std::string& item, int32_t price, std::vector<OperationCall> purchase) {
    // A forecast for the label; no coins are spent here.
    const int32_t after = SaturatingSubtract(PrefsStore::Current().Get("Coins"), price);
    Say(itemLabel, "Buy " + item + "?");
    Say(priceLabel, "Price: " + std::to_string(price) + " coins");
    Say(balanceLabel, "Balance after: " + std::to_string(after) + " coins");
    purchase_ = std::move(purchase);
    asking_ = true;
    SetShown(dialog, true);
}

void PurchaseConfirmation::Close() {
    asking_ = false;
    SetShown(dialog, false);
}

void PurchaseConfirmation::BuyButton() {
    if (!asking_) {
        return;
    }
    // Taken out and closed before it runs: a purchase that calls Ask again would otherwise have
    // its new question closed, and a second tap finds asking_ already false.
    std::vector<OperationCall> purchase = std::move(purchase_);
    Close();
    InvokeAll(purchase);
}

void PurchaseConfirmation::CancelButton() {
    purchase_.clear();
    Close();
}

KIVRANA_COMPONENT(PurchaseConfirmation) {
    KV_FIELD(dialog);
    KV_FIELD(itemLabel);
    KV_FIELD(priceLabel);
    KV_FIELD(balanceLabel);
    KV_OP(BuyButton);
    KV_OP(CancelButton);
}

} // namespace kivrana
