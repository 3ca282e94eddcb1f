/*
 * Declares the menu component that sells machine lines and opens their level selection. Its
 * objects come in parallel sets, one per line, which the private Card gathers for the shared
 * helpers. The sets are uneven: the demolition shear has no levels entry, and the excavator has
 * only the objects for dismissing a message.
 */
#pragma once

#include "platform/canvas/Text.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kivrana {

// The machine-line cards of the menu: levels entry when owned, else a buy button or a coin-shop hint.
class VehicleLockSystem : public Component {
public:
    // Seconds between a message's dismissal and the scene load.
    static constexpr float kOpeningWait = 0.25f;

    Ref<GameObject> CraneBuy, DemolitionShearBuy, ForkliftBuy;
    Ref<GameObject> CraneCoinShop, DemolitionShearCoinShop, ForkliftCoinShop;
    Ref<GameObject> CraneLevels, ForkliftLevels;
    // Messages shown by a completed purchase.
    Ref<GameObject> CraneSatinAlindi, DemolitionShearSatinAlindi, ForkliftSatinAlindi;
    // Hidden when the message is dismissed, while the opening text of the same line is shown.
    Ref<GameObject> CraneSatinAlindiTouch, DemolitionShearSatinAlindiTouch, ExcavatorSatinAlindiTouch,
        ForkliftSatinAlindiTouch;
    Ref<GameObject> CraneSatinAlindiOpeningText, DemolitionShearSatinAlindiOpeningText,
        ExcavatorSatinAlindiOpeningText, ForkliftSatinAlindiOpeningText;
    Ref<Text> CoinMiktari;
    int32_t CraneFiyati = 0; // coins
    int32_t DemolitionShearFiyati = 0;
    int32_t ForkliftFiyati = 0;
    // Hidden by a purchase so that the message stands alone.
    Ref<GameObject> PanelButtons;

    void Start() override;
    void FrameStep() override;

    void CraneBuyButton();
    void DemolitionShearBuyButton();
    void ForkliftBuyButton();
    void CraneSatinAlindiKapat();
    void DemolitionShearSatinAlindiKapat();
    void ExcavatorSatinAlindiKapat();
    void ForkliftSatinAlindiKapat();
    Sequence CraneBaslasin();
    Sequence DemolitionShearBaslasin();
    Sequence ExcavatorBaslasin();
    Sequence ForkliftBaslasin();

private:
    // A short-lived view of one line's fields. It holds references and a pointer into the
    // component, so it must not outlive it; only the price is a copy.
    struct Card {
        // Store key of the owned flag; zero means not owned. The view does not own its characters,
        // so it must be given a key that lasts.
        std::string_view ownedKey;
        Ref<GameObject>& buy;
        Ref<GameObject>& coinShop;
        Ref<GameObject>* levels; // none for the demolition shear
        Ref<GameObject>& message;
        int32_t price;
    };
    Card CraneCard();
    Card ForkliftCard();
    Card DemolitionShearCard();
    void ShowAffordable(const Card& card) const;
    void Buy(const Card& card);
    void Dismiss(const Ref<GameObject>& touch, const Ref<GameObject>& openingText, Sequence opening);
};

} // namespace kivrana
