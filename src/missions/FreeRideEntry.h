/*
 * Holds the common half of two scene components. A derived class passes its target scene and
 * whether to clear the level keys, starts the protected sequence from its own button handler, and
 * registers the shared fields through the template below.
 */
#pragma once

#include "platform/canvas/Text.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Register.h"
#include "platform/core/Sequence.h"

#include <string>
#include <utility>

namespace kivrana {

// What the two free-ride entries share: their fields, the coin label and the start sequence.
class FreeRideEntry : public Component {
public:
    // Held for the scenes; nothing here acts on them.
    Ref<GameObject> FreeRideBuy;
    Ref<GameObject> FreeRideCoinShop;
    Ref<GameObject> FreeRidePlay;
    Ref<GameObject> FreeRideSatinAlindi;
    Ref<GameObject> FreeRideSatinAlindiTouch;
    Ref<GameObject> FreeRideSatinAlindiOpeningText;

    Ref<Text> CoinMiktari;
    Ref<GameObject> PanelButtons;
    // Visible during the first 2.64 s of the start sequence.
    Ref<GameObject> LoadingText;
    // Shown after a gap of 0.35 s and left on until the scene loads.
    Ref<GameObject> WaitText;

    void Start() override;

protected:
    FreeRideEntry(std::string sceneToLoad, bool clearsLineLevelKeys)
        : sceneToLoad_(std::move(sceneToLoad)), clearsLineLevelKeys_(clearsLineLevelKeys) {}

    Sequence FreeRideBaslasin();

private:
    std::string sceneToLoad_;
    bool clearsLineLevelKeys_;
};

// T must have its own FreeRidePlayButton, because the base class declares none and the
// registration names it.
template <class T> void RegisterFreeRideEntryFields(TypeBuilder<T>& type) {
    KV_FIELD(FreeRideBuy);
    KV_FIELD(FreeRideCoinShop);
    KV_FIELD(FreeRidePlay);
    KV_FIELD(FreeRideSatinAlindi);
    KV_FIELD(FreeRideSatinAlindiTouch);
    KV_FIELD(FreeRideSatinAlindiOpeningText);
    KV_FIELD(CoinMiktari);
    KV_FIELD(PanelButtons);
    KV_FIELD(LoadingText);
    KV_FIELD(WaitText);
    KV_OP(FreeRidePlayButton);
}

} // namespace kivrana
