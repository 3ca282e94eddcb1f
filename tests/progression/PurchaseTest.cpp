/*
 * Exercises the coin purchases of the vehicle cards and of the ad-free mode by reading the saved
 * store, the shown state of plain objects and the coin label. Each test first writes the balance
 * and ownership keys to the store, then calls its fixture's Build, which wires a system and runs
 * one frame, so the store has to be filled before Build for the first display to reflect it.
 * Button handlers are then called directly, and further frames are stepped where the per-frame
 * update is what matters. The last test drives the ad control against a fake ads SDK in the same
 * way.
 */
#include "progression/RemoveAdsControl.h"
#include "progression/RemoveAdsSystem.h"
#include "progression/VehicleLockSystem.h"

#include "platform/services/ads/TestAdsSdk.h"
#include "progression/MetaTestSupport.h"

namespace kivrana::test {
namespace {

class VehicleLockTest : public MetaTest {
protected:
    // Prices and references are assigned after AddComponent but before the single frame, so the
    // system has them when that frame runs. The three prices differ, which lets a test pick a
    // balance that separates one card from another.
    VehicleLockSystem* Build() {
        VehicleLockSystem* v = Object("VehicleLockSystem")->AddComponent<VehicleLockSystem>();
        v->CraneFiyati = 500;
        v->ForkliftFiyati = 800;
        v->DemolitionShearFiyati = 1000;
        v->CoinMiktari = coins = Label("CoinMiktari");
        v->PanelButtons = Object("PanelButtons");
        // Pairs the address of each reference field with an object name, so one loop can fill them
        // all. The objects are created hidden; a card part that a test later finds shown must
        // therefore have been switched on after Build made it.
        for (auto [field, name] : std::vector<std::pair<Ref<GameObject>*, const char*>>{
                 {&v->CraneBuy, "CraneBuyButton"},
                 {&v->CraneCoinShop, "CraneCoinShop"},
                 {&v->CraneLevels, "CraneLevels"},
                 {&v->CraneSatinAlindi, "CraneSatinAlindi"},
                 {&v->CraneSatinAlindiTouch, "CraneSatinAlindiTouch"},
                 {&v->CraneSatinAlindiOpeningText, "CraneSatinAlindiOpeningText"},
                 {&v->ForkliftBuy, "ForkliftBuyButton"},
                 {&v->ForkliftCoinShop, "ForkliftCoinShop"},
                 {&v->ForkliftLevels, "ForkliftLevels"},
                 {&v->ForkliftSatinAlindi, "ForkliftSatinAlindi"},
                 {&v->DemolitionShearBuy, "DemolitionShearBuyButton"},
                 {&v->DemolitionShearCoinShop, "DemolitionShearCoinShop"},
                 {&v->DemolitionShearSatinAlindi, "DemolitionShearSatinAlindi"},
                 {&v->ExcavatorSatinAlindiTouch, "ExcavatorSatinAlindiTouch"},
                 {&v->ExcavatorSatinAlindiOpeningText, "ExcavatorSatinAlindiOpeningText"},
             }) {
            *field = Object(name, false);
        }
        te.Frames(1);
        return v;
    }
    static bool Shown(const Ref<GameObject>& o) { return o->ActiveSelf(); }
    // Replaced by each Build call, so in a test that builds repeatedly it is the label of the
    // latest system.
    Text* coins = nullptr;
};

TEST_F(VehicleLockTest, CardsShowLevelsBuyOrCoinShopByOwnershipAndBalance) {
    struct Case {
        int32_t coins, craneOwned;
        bool buy, coinShop, levels;
    };
    // The crane costs 500, so 499 and 500 sit on either side of the price: one coin short gives
    // the coin shop hint, the exact amount gives the buy button. The owned rows use 0 and 9999 to
    // show that ownership decides before the balance does.
    for (const Case& c : std::vector<Case>{{499, 0, false, true, false},
                                           {500, 0, true, false, false},
                                           {0, 1, false, false, true},
                                           {9999, 1, false, false, true}}) {
        store().Set("Coins", c.coins);
        store().Set("Cranedurumu", c.craneOwned);
        VehicleLockSystem* v = Build();
        EXPECT_EQ(Shown(v->CraneBuy), c.buy) << c.coins;
        EXPECT_EQ(Shown(v->CraneCoinShop), c.coinShop) << c.coins;
        EXPECT_EQ(Shown(v->CraneLevels), c.levels) << c.coins;
        EXPECT_EQ(coins->text, std::to_string(c.coins));
        // The shear card offers neither a purchase nor the hint at any of these balances, not even
        // at 9999 against its price of 1000.
        EXPECT_FALSE(Shown(v->DemolitionShearBuy));
        EXPECT_FALSE(Shown(v->DemolitionShearCoinShop));
    }
}

TEST_F(VehicleLockTest, ABalanceRisingToThePriceTurnsTheHintIntoABuyButtonNextFrame) {
    store().Set("Coins", 799);
    VehicleLockSystem* v = Build();
    EXPECT_TRUE(Shown(v->ForkliftCoinShop));
    store().Set("Coins", 800);
    te.Frames(1);
    EXPECT_TRUE(Shown(v->ForkliftBuy));
    EXPECT_FALSE(Shown(v->ForkliftCoinShop));
    EXPECT_FALSE(Shown(v->ForkliftLevels));
    EXPECT_EQ(coins->text, "799"); // the frame step leaves the display alone
}

TEST_F(VehicleLockTest, BuyingWithTheExactPriceLeavesZeroAndShowsTheMessage) {
    store().Set("Coins", 500);
    VehicleLockSystem* v = Build();
    v->CraneBuyButton();
    EXPECT_EQ(store().Get("Coins"), 0);
    EXPECT_EQ(store().Get("Cranedurumu"), 1);
    EXPECT_EQ(coins->text, "0");
    EXPECT_TRUE(Shown(v->CraneSatinAlindi));
    EXPECT_FALSE(Shown(v->CraneBuy));
    EXPECT_FALSE(Shown(v->PanelButtons));
    // Further frames make sure the per-frame card update does not undo what the purchase hid.
    te.Frames(3);
    EXPECT_FALSE(Shown(v->PanelButtons));
    EXPECT_FALSE(Shown(v->CraneBuy)); // an owned card is no longer touched
}

TEST_F(VehicleLockTest, APurchaseTheBalanceDoesNotCoverIsRefused) {
    for (auto buy : {&VehicleLockSystem::CraneBuyButton, &VehicleLockSystem::DemolitionShearBuyButton,
                     &VehicleLockSystem::ForkliftBuyButton}) {
        // 499 is below all three prices (500, 800 and 1000), so one balance serves every handler.
        store().Set("Coins", 499);
        // With the key removed, the Has check below also catches a refused purchase that writes a
        // 0, which reading the value could not tell from a missing key.
        store().Delete("Cranedurumu");
        VehicleLockSystem* v = Build();
        (v->*buy)();
        EXPECT_EQ(store().Get("Coins"), 499);
        EXPECT_FALSE(store().Has("Cranedurumu"));
        EXPECT_FALSE(store().Has("Forkliftdurumu"));
        EXPECT_FALSE(store().Has("DemolitionSheardurumu"));
        EXPECT_TRUE(Shown(v->PanelButtons));
    }
}

TEST_F(VehicleLockTest, DismissingAMessageOpensTheLineAfterAQuarterSecond) {
    VehicleLockSystem* v = Build();
    struct Case {
        void (VehicleLockSystem::*dismiss)();
        const char* scene;
    };
    for (const Case& c : std::vector<Case>{
             {&VehicleLockSystem::CraneSatinAlindiKapat, "CraneLevelSelect"},
             {&VehicleLockSystem::ExcavatorSatinAlindiKapat, "ExcavatorLevelSelect"},
             {&VehicleLockSystem::ForkliftSatinAlindiKapat, "ForkliftLevelSelect"},
             {&VehicleLockSystem::DemolitionShearSatinAlindiKapat, "DemolitionShearLevelSelect"}}) {
        // Dropping the earlier records makes the size check count only the load caused by this
        // dismissal, since one system serves all four cases.
        loads.clear();
        double pressed = Now();
        (v->*c.dismiss)();
        RunUntil(pressed, 0.25 + 2 * kFrame);
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_EQ(loads[0].scene, c.scene);
        // Loads happen on frame steps, so the delay may miss 0.25 s by up to a frame; the small
        // extra absorbs rounding.
        EXPECT_NEAR(loads[0].realTime - pressed, 0.25, kFrame + 1e-6);
    }
    EXPECT_FALSE(Shown(v->ExcavatorSatinAlindiTouch));
    // This text was created hidden, so finding it shown proves it was switched on during the test.
    EXPECT_TRUE(Shown(v->ExcavatorSatinAlindiOpeningText));
}

class RemoveAdsTest : public MetaTest {
protected:
    RemoveAdsSystem* Build() {
        RemoveAdsSystem* r = Object("RemoveAdsSystem")->AddComponent<RemoveAdsSystem>();
        r->RemoveAdsFiyati = 300;
        r->RemoveAdsBuy = Object("RemoveAdsBuyButton", false);
        r->RemoveAdsCoinShop = Object("RemoveAdsCoinShop", false);
        r->ReklamsizSatinAlindi = Object("ReklamsizSatinAlindi", false);
        r->CoinMiktari = Label("CoinMiktari");
        r->RemoveAdsOwned = Object("RemoveAdsOwned", false);
        te.Frames(1);
        return r;
    }
};

TEST_F(RemoveAdsTest, BuyingTakesThePriceOnceAndTheCardSaysItIsOwned) {
    store().Set("Coins", 300);
    RemoveAdsSystem* r = Build();
    EXPECT_TRUE(r->RemoveAdsBuy->ActiveSelf());
    EXPECT_FALSE(r->RemoveAdsOwned->ActiveSelf());
    r->RemoveAdsBuyButton();
    // Read before another frame runs, so the handler itself must update the card, not the next
    // per-frame step.
    EXPECT_TRUE(r->RemoveAdsOwned->ActiveSelf());
    EXPECT_EQ(store().Get("Coins"), 0);
    EXPECT_EQ(store().Get("RemoveAdsdurumu"), 1);
    EXPECT_EQ(r->CoinMiktari->text, "0");
    EXPECT_TRUE(r->ReklamsizSatinAlindi->ActiveSelf());
    te.Frames(2);
    EXPECT_FALSE(r->RemoveAdsBuy->ActiveSelf());
    EXPECT_FALSE(r->RemoveAdsCoinShop->ActiveSelf());
    r->ReklamsizSatinAlindiKapat();
    EXPECT_FALSE(r->ReklamsizSatinAlindi->ActiveSelf());
}

TEST_F(RemoveAdsTest, ShortOfCoinsShowsTheHintAndRefusesTheBuy) {
    // One coin under the price of 300.
    store().Set("Coins", 299);
    RemoveAdsSystem* r = Build();
    EXPECT_FALSE(r->RemoveAdsBuy->ActiveSelf());
    EXPECT_TRUE(r->RemoveAdsCoinShop->ActiveSelf());
    r->RemoveAdsBuyButton();
    EXPECT_EQ(store().Get("Coins"), 299);
    EXPECT_FALSE(store().Has("RemoveAdsdurumu"));
}

TEST_F(RemoveAdsTest, AnOwnedModeSaysSoOnTheCardFromTheStart) {
    // 5000 would easily cover the price, so the missing buy button can only come from ownership.
    store().Set("Coins", 5000);
    store().Set("RemoveAdsdurumu", 1);
    RemoveAdsSystem* r = Build();
    EXPECT_TRUE(r->RemoveAdsOwned->ActiveSelf());
    EXPECT_FALSE(r->RemoveAdsBuy->ActiveSelf());
    EXPECT_FALSE(r->RemoveAdsCoinShop->ActiveSelf());
}

// The ad object and every banner the SDK still shows, also one made in an earlier scene, go at the
// start of a scene when the mode is owned, and in the frame it is bought otherwise.
TEST_F(RemoveAdsTest, TheControlHidesTheAdObjectAndTheBannersWhenOwnedAtItsStartOrOnceBought) {
    TestAdsSdk ads;
    for (int owned : {0, 1}) {
        SCOPED_TRACE(owned);
        // Made before the control exists, standing for a banner left by an earlier scene. The SDK
        // object outlives the loop and keeps collecting banners, which is why the checks look at
        // the last one.
        std::shared_ptr<BannerView> kept = ads.CreateBanner("banner", kStandardBanner, AdPosition::Top);
        kept->Show();
        store().Set("RemoveAdsdurumu", owned);
        // Starts hidden, so in the unowned pass the control has to switch it on for the first
        // check to hold.
        GameObject* adObject = Object("Reklam", false);
        Object("Control")->AddComponent<RemoveAdsControl>()->ReklamNesnesi = adObject;
        te.Frames(1);
        EXPECT_EQ(adObject->ActiveSelf(), owned == 0);
        EXPECT_EQ(ads.banners.back()->shown, owned == 0);
        // In the unowned pass this is the purchase; in the owned pass the value is already 1, and
        // the checks confirm that everything stays hidden.
        store().Set("RemoveAdsdurumu", 1);
        te.Frames(1);
        EXPECT_FALSE(adObject->ActiveSelf()) << "bought while the scene runs: hidden at once";
        EXPECT_FALSE(ads.banners.back()->shown);
    }
}

} // namespace
} // namespace kivrana::test
