/*
 * Sells machine lines for coins and leads on to their level-select scenes. Each line's key,
 * objects and price are bundled into a Card, so ShowAffordable and Buy work the same way for
 * whichever line they get. Start and FrameStep keep the crane and forklift cards matched to the
 * coins and owned flags in the store. A purchase puts up the line's message; its dismissal shows
 * the opening text and starts the sequence that loads the scene.
 */
#include "progression/VehicleLockSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/Register.h"
#include "platform/store/PrefsStore.h"
#include "progression/SceneObjects.h"
#include "shell/Coins.h"
#include "shell/PrefsKeys.h"

namespace kivrana {

// Built anew for each use, so the price is the field's present value and the references lead to
// this component's own objects.
VehicleLockSystem::Card VehicleLockSystem::CraneCard() {
    return {kCraneBoughtKey, CraneBuy, CraneCoinShop, &CraneLevels, CraneSatinAlindi, CraneFiyati};
}

VehicleLockSystem::Card VehicleLockSystem::ForkliftCard() {
    return {kForkliftBoughtKey, ForkliftBuy,         ForkliftCoinShop,
            &ForkliftLevels,    ForkliftSatinAlindi, ForkliftFiyati};
}

// Has no levels entry, hence the null pointer; code that dereferences levels must not be given
// this card.
VehicleLockSystem::Card VehicleLockSystem::DemolitionShearCard() {
    return {kDemolitionShearBoughtKey,  DemolitionShearBuy,   DemolitionShearCoinShop, nullptr,
            DemolitionShearSatinAlindi, DemolitionShearFiyati};
}

// The price itself is enough: a balance equal to it shows the buy button, one coin less the
// coin-shop hint.
void VehicleLockSystem::ShowAffordable(const Card& card) const {
    bool shortOfCoins = PrefsStore::Current().Get(kCoinsKey) < card.price;
    SetShown(card.buy, !shortOfCoins);
    SetShown(card.coinShop, shortOfCoins);
}

void VehicleLockSystem::Start() {
    ShowCoins(CoinMiktari);
    // The demolition shear is left out: both branches below dereference levels, which is null on
    // its card.
    for (const Card& card : {CraneCard(), ForkliftCard()}) {
        if (PrefsStore::Current().Get(card.ownedKey) != 0) {
            SetShown(card.buy, false);
            SetShown(card.coinShop, false);
            SetShown(*card.levels, true);
        } else {
            ShowAffordable(card);
            SetShown(*card.levels, false);
        }
    }
}

// Follows coins gained or spent while the menu is open. Owned cards are left alone, so the buttons
// hidden by Buy stay hidden.
void VehicleLockSystem::FrameStep() {
    for (const Card& card : {CraneCard(), ForkliftCard()}) {
        if (PrefsStore::Current().Get(card.ownedKey) == 0) {
            ShowAffordable(card);
            SetShown(*card.levels, false);
        }
    }
}

// Checks the balance again at the tap instead of relying on the button being hidden. A refusal
// changes no stored value and only refreshes the card's two buttons.
void VehicleLockSystem::Buy(const Card& card) {
    PrefsStore& store = PrefsStore::Current();
    // A purchase the balance does not cover would drive the balance negative: refuse it.
    if (store.Get(kCoinsKey) < card.price) {
        ShowAffordable(card);
        return;
    }
    store.Set(kCoinsKey, SaturatingSubtract(store.Get(kCoinsKey), card.price));
    ShowCoins(CoinMiktari);
    SetShown(card.message, true);
    SetShown(card.buy, false);
    SetShown(card.coinShop, false);
    // Nothing in this class shows the panel's buttons again; the way on is the message's
    // dismissal, which leaves for another scene.
    SetShown(PanelButtons, false);
    // From here FrameStep skips the card. Without the flag the next frame would show the buy
    // button or the hint again.
    store.Set(card.ownedKey, 1);
}

void VehicleLockSystem::CraneBuyButton() {
    Buy(CraneCard());
}

// Start and FrameStep do not handle this card, so within this class its buy button and hint change
// only through Buy.
void VehicleLockSystem::DemolitionShearBuyButton() {
    Buy(DemolitionShearCard());
}

void VehicleLockSystem::ForkliftBuyButton() {
    Buy(ForkliftCard());
}

// Shared end of the purchase messages: the text goes up before the sequence is started, so it is
// there during the wait. The sequence is taken by value and moved on, as it is handed over to run
// once.
void VehicleLockSystem::Dismiss(const Ref<GameObject>& touch, const Ref<GameObject>& openingText,
                                Sequence opening) {
    SetShown(touch, false);
    SetShown(openingText, true);
    StartSequence(std::move(opening));
}

void VehicleLockSystem::CraneSatinAlindiKapat() {
    Dismiss(CraneSatinAlindiTouch, CraneSatinAlindiOpeningText, CraneBaslasin());
}

void VehicleLockSystem::DemolitionShearSatinAlindiKapat() {
    Dismiss(DemolitionShearSatinAlindiTouch, DemolitionShearSatinAlindiOpeningText,
            DemolitionShearBaslasin());
}

// The excavator has a dismissal but no card: nothing here sells it or reads an owned flag for it.
void VehicleLockSystem::ExcavatorSatinAlindiKapat() {
    Dismiss(ExcavatorSatinAlindiTouch, ExcavatorSatinAlindiOpeningText, ExcavatorBaslasin());
}

void VehicleLockSystem::ForkliftSatinAlindiKapat() {
    Dismiss(ForkliftSatinAlindiTouch, ForkliftSatinAlindiOpeningText, ForkliftBaslasin());
}

// The wait leaves the opening text up for kOpeningWait before the scene change is asked for. The
// other three sequences differ only in the line they open.
Sequence VehicleLockSystem::CraneBaslasin() {
    co_await WaitRealtime(kOpeningWait);
    SceneManager::LoadScene(LevelSelectScene(MachineLine::Crane));
}

Sequence VehicleLockSystem::DemolitionShearBaslasin() {
    co_await WaitRealtime(kOpeningWait);
    SceneManager::LoadScene(LevelSelectScene(MachineLine::DemolitionShear));
}

Sequence VehicleLockSystem::ExcavatorBaslasin() {
    co_await WaitRealtime(kOpeningWait);
    SceneManager::LoadScene(LevelSelectScene(MachineLine::Excavator));
}

Sequence VehicleLockSystem::ForkliftBaslasin() {
    co_await WaitRealtime(kOpeningWait);
    SceneManager::LoadScene(LevelSelectScene(MachineLine::Forklift));
}

KIVRANA_COMPONENT(VehicleLockSystem) {
    KV_FIELD(CraneBuy);
    KV_FIELD(DemolitionShearBuy);
    KV_FIELD(ForkliftBuy);
    KV_FIELD(CraneCoinShop);
    KV_FIELD(DemolitionShearCoinShop);
    KV_FIELD(ForkliftCoinShop);
    KV_FIELD(CraneLevels);
    KV_FIELD(ForkliftLevels);
    KV_FIELD(CraneSatinAlindi);
    KV_FIELD(DemolitionShearSatinAlindi);
    KV_FIELD(ForkliftSatinAlindi);
    KV_FIELD(CraneSatinAlindiTouch);
    KV_FIELD(DemolitionShearSatinAlindiTouch);
    KV_FIELD(ExcavatorSatinAlindiTouch);
    KV_FIELD(ForkliftSatinAlindiTouch);
    KV_FIELD(CraneSatinAlindiOpeningText);
    KV_FIELD(DemolitionShearSatinAlindiOpeningText);
    KV_FIELD(ExcavatorSatinAlindiOpeningText);
    KV_FIELD(ForkliftSatinAlindiOpeningText);
    KV_FIELD(CoinMiktari);
    KV_FIELD(CraneFiyati).Min(0);
    KV_FIELD(DemolitionShearFiyati).Min(0);
    KV_FIELD(ForkliftFiyati).Min(0);
    KV_FIELD(PanelButtons);
    KV_OP(CraneBuyButton);
    KV_OP(DemolitionShearBuyButton);
    KV_OP(ForkliftBuyButton);
    KV_OP(CraneSatinAlindiKapat);
    KV_OP(DemolitionShearSatinAlindiKapat);
    KV_OP(ExcavatorSatinAlindiKapat);
    KV_OP(ForkliftSatinAlindiKapat);
}

} // namespace kivrana
