// Menus, level selection, shop and ads played on the real scenes with a scripted timeline, the
// simulated ad network and virtual time.

#include "app/ScriptedInput.h"
#include "platform/canvas/CanvasModule.h"
#include "platform/canvas/Text.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/ads/SimulatedAdNetwork.h"
#include "progression/ChangeColorMaterial.h"
#include "shell/AlertPopup.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kivrana::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class MetaScenario : public ::testing::Test {
protected:
    // Capped: the network's cap of a fresh install, as a player meets it.
    explicit MetaScenario(bool capped = false) {
        Assets::SetResourcesDir(KIVRANA_RESOURCES_DIR);
        AdsSettings ads;
        ads.fillRate = 1.0;
        ads.loadSeconds = 1.5;
        ads.interstitialSeconds = 5;
        ads.rewardedSeconds = 15;
        if (!capped) { // the level starts here close the ad of every start
            ads.interstitialSkippedStarts = 0;
            ads.interstitialIntervalSeconds = 0;
        }
        te.engine().AddModule(std::make_unique<CanvasModule>());
        network = &SimulatedAdNetwork::InstallDesktop(te.engine(), ads);
        logToken_ = Log::AddSink([this](std::string_view line) {
            char scene[64];
            double t = 0;
            if (std::sscanf(std::string(line).c_str(), "scene \"%63[^\"]\" loaded at t=%lf", scene, &t) ==
                2) {
                loaded.push_back({scene, t});
            }
            lines.emplace_back(line);
        });
    }
    ~MetaScenario() override { Log::RemoveSink(logToken_); }

    // Loads the first scene and attaches the timeline: [[t, "click", NAME], ...].
    void Start(const std::string& scene, const std::vector<std::pair<double, std::string>>& clicks) {
        std::string json = "{\"events\": [";
        for (size_t i = 0; i < clicks.size(); ++i) {
            json += (i ? ", " : "") + std::string("{\"t\": ") + std::to_string(clicks[i].first) +
                    ", \"click\": \"" + clicks[i].second + "\"}";
        }
        json += "]}";
        std::string error;
        script = ScriptedInput::FromText(json, "scenario", &error);
        ASSERT_TRUE(script) << error;
        script->Attach(te.engine());
        ASSERT_TRUE(te.engine().LoadSceneNow(scene, &error)) << error;
    }
    void RunTo(double t) {
        while (te.engine().GetClock().realTime + 1e-9 < t) {
            te.engine().Frame();
            ASSERT_EQ(te.engine().FailureMessage(), "");
        }
    }
    PrefsStore& store() { return te.store(); }
    GameObject* Shown(const std::string& name) { return te.engine().FindShown(name); }
    // Seconds from `from` to the load of `scene`, or -1.
    double LoadedAfter(const std::string& scene, double from) const {
        for (const auto& [name, t] : loaded) {
            if (name == scene && t >= from) {
                return t - from;
            }
        }
        return -1;
    }
    // The purchase question is on screen with these words.
    void ExpectAsked(const std::string& item, const std::string& price, const std::string& balance) {
        ASSERT_NE(Shown("PurchaseConfirmation"), nullptr);
        EXPECT_EQ(Shown("PurchaseItem")->GetComponent<Text>()->text, item);
        EXPECT_EQ(Shown("PurchasePrice")->GetComponent<Text>()->text, price);
        EXPECT_EQ(Shown("PurchaseBalance")->GetComponent<Text>()->text, balance);
    }
    int Count(const std::string& line) const { return int(std::count(lines.begin(), lines.end(), line)); }
    // The colour the painted parts of a menu model wear (its first painted part's).
    Color Paint(const std::string& model) {
        GameObject* o = Shown(model);
        ChangeColorMaterial* paint = o ? o->GetComponentInChildren<ChangeColorMaterial>() : nullptr;
        return paint ? paint->GetGameObject()->GetComponent<MeshRenderer>()->DrawMaterial(0).color : Color();
    }

    TestEngine te;
    SimulatedAdNetwork* network = nullptr;
    std::unique_ptr<ScriptedInput> script;
    std::vector<std::pair<std::string, double>> loaded;
    std::vector<std::string> lines;

private:
    int logToken_ = 0;
};

TEST_F(MetaScenario, MenuToCraneLevelOneWithTheInterstitial) {
    store().Set("Cranedurumu", 1);
    store().Set("ForkliftLevelAc", 4);
    store().Set("FreeRideLevelAc", 100);
    Start("Menu", {{0.5, "LevelCraneButton"}, {4.0, "Level1Button"}});
    RunTo(0.5 + kFrame);
    EXPECT_NE(Shown("LoadingText"), nullptr); // the button puts the loading label on screen
    RunTo(4.0);
    EXPECT_NEAR(LoadedAfter("CraneLevelSelect", 0.5), 2.27, 2 * kFrame);
    RunTo(4.0 + 2.0);
    EXPECT_EQ(Count("Gecis Reklam Kodları Çalıştı"), 1);
    EXPECT_EQ(store().Get("CraneLevelAc"), 1);
    for (const char* key :
         {"ExcavatorLevelAc", "ForkliftLevelAc", "DemolitionShearLevelAc", "FreeRideLevelAc"}) {
        EXPECT_EQ(store().Get(key), 0) << key;
    }
    RunTo(4.0 + 3.0);
    EXPECT_NEAR(LoadedAfter("Levels", 4.0), 2.70, 2 * kFrame);
    // The interstitial shown 0.05 s before the load stays on screen.
    EXPECT_EQ(network->OnScreen(), SimulatedAdNetwork::Screen::Interstitial);
    EXPECT_NE(Shown("CraneLevel1"), nullptr);
    EXPECT_NE(Shown("CraneDownPanel1"), nullptr);
    EXPECT_NE(Shown("CraneNextLevelButton"), nullptr);
    for (const char* line : {"Crane", "Excavator", "Forklift"}) {
        for (int n = 1; n <= 20; ++n) {
            if (std::string(line) != "Crane" || n != 1) {
                EXPECT_EQ(Shown(line + std::string("Level") + std::to_string(n)), nullptr) << line << n;
                EXPECT_EQ(Shown(line + std::string("DownPanel") + std::to_string(n)), nullptr) << line << n;
            }
        }
    }
    EXPECT_EQ(Shown("ExcavatorNextLevelButton"), nullptr);
    EXPECT_EQ(Shown("ForkliftNextLevelButton"), nullptr);
    EXPECT_EQ(Shown("FreeRideLevel"), nullptr);
}

TEST_F(MetaScenario, APaidVideoSkipsToLevelFiveAndStartsIt) {
    for (int n = 1; n <= 4; ++n) {
        store().Set("CraneLevel" + std::to_string(n) + "durumu", 1);
    }
    // The video is asked 3.34 s after the press and can be closed once it has played 15 s.
    Start("CraneLevelSelect", {{0.5, "SkipNextLevelButton"}, {3.84 + 15.2, "AdCloseButton"}});
    RunTo(3.84 + 15.2 + 1);
    EXPECT_EQ(store().Get("CraneLevel5durumu"), 1);
    EXPECT_EQ(store().Get("CraneLevelAc"), 5);
    EXPECT_EQ(store().Get("CraneSkipNextLevel"), 0);
    EXPECT_GT(LoadedAfter("Levels", 19.0), 0);
    EXPECT_NE(Shown("CraneLevel5"), nullptr);
}

TEST_F(MetaScenario, AVideoClosedEarlyPaysNothingAndTheScreenComesBack) {
    for (int n = 1; n <= 4; ++n) {
        store().Set("CraneLevel" + std::to_string(n) + "durumu", 1);
    }
    store().Set("Coins", 40);
    Start("CraneLevelSelect", {{0.5, "SkipNextLevelButton"}, {6.0, "AdSkipButton"}});
    RunTo(0.5 + 8.59 + 2 * kFrame);
    EXPECT_EQ(store().Get("CraneSkipNextLevel"), 1);
    EXPECT_EQ(store().Get("CraneLevel5durumu"), 0);
    EXPECT_EQ(store().Get("Coins"), 40);
    EXPECT_EQ(LoadedAfter("Levels", 0), -1);
    EXPECT_NE(Shown("BackButton"), nullptr);
    EXPECT_NE(Shown("SkipNextLevelButton"), nullptr);
}

TEST_F(MetaScenario, APaidVideoWithNoSkipPendingPaysCoinsAndSaysSo) {
    store().Set("Coins", 30);
    Start("Menu", {{2.0, "RewardReklamGoster"}, {17.2, "AdCloseButton"}});
    RunTo(18.0);
    EXPECT_EQ(store().Get("Coins"), 130);
    GameObject* popup = Shown("AlertPopup");
    ASSERT_NE(popup, nullptr);
    AlertPopup* alert = popup->GetComponent<AlertPopup>();
    EXPECT_EQ(alert->title->text, "Reward");
    EXPECT_EQ(alert->text->text, "You earned 100 coins!");
    EXPECT_EQ(Shown("CoinMiktari")->GetComponent<Text>()->text, "130");
    EXPECT_EQ(LoadedAfter("Levels", 0), -1);
}

TEST_F(MetaScenario, ALineCardWithCoinsEqualToThePriceBuysTheLineAndOpensIt) {
    store().Set("Coins", 500);
    Start("Menu", {{0.5, "CraneBuyButton"}, {0.8, "BuyButton"}, {1.5, "CraneSatinAlindiKapat"}});
    RunTo(0.5 + 2 * kFrame);
    ExpectAsked("Buy the crane line?", "Price: 500 coins", "Balance after: 0 coins");
    EXPECT_EQ(store().Get("Coins"), 500);
    EXPECT_EQ(store().Get("Cranedurumu"), 0);
    RunTo(1.0);
    EXPECT_EQ(Shown("PurchaseConfirmation"), nullptr);
    EXPECT_EQ(store().Get("Coins"), 0);
    EXPECT_EQ(store().Get("Cranedurumu"), 1);
    EXPECT_EQ(Shown("CoinMiktari")->GetComponent<Text>()->text, "0");
    EXPECT_EQ(Shown("PanelButtons"), nullptr);
    RunTo(2.0);
    EXPECT_NEAR(LoadedAfter("CraneLevelSelect", 1.5), 0.25, 2 * kFrame);
}

// The banner goes the moment the ad-free mode is bought, with the one the ads SDK kept from the
// scene before; the card says it is owned, no later scene brings a banner back, and the rewarded
// video still plays and pays.
TEST_F(MetaScenario, TheAdFreePurchaseTakesTheBannersAwayAtOnceAndForGood) {
    store().Set("Coins", 5000);
    Start("ExcavatorLevelSelect", {{2.0, "BackButton"},
                                   {3.8, "RemoveAdsBuyButton"},
                                   {4.0, "BuyButton"},
                                   {4.5, "ReklamsizSatinAlindiKapat"},
                                   {5.0, "RewardReklamGoster"},
                                   {20.3, "AdCloseButton"},
                                   {20.8, "OnButtonPressed"},
                                   {22.0, "LevelExcavatorButton"}});
    RunTo(2.0 + kFrame);
    ASSERT_GT(LoadedAfter("Menu", 2.0), -1);
    RunTo(4.0 - kFrame);
    ASSERT_TRUE(network->BannerShown());
    ASSERT_NE(Shown("AdBanner"), nullptr);
    RunTo(4.0 + kFrame);
    EXPECT_EQ(store().Get("RemoveAdsdurumu"), 1);
    EXPECT_EQ(store().Get("Coins"), 4000);
    EXPECT_FALSE(network->BannerShown()) << "gone in the frame of the purchase";
    EXPECT_EQ(Shown("Reklam"), nullptr);
    RunTo(4.0 + 2 * kFrame);
    EXPECT_EQ(Shown("AdBanner"), nullptr) << "off the screen from the next frame";
    EXPECT_NE(Shown("RemoveAdsOwned"), nullptr);
    EXPECT_EQ(Shown("RemoveAdsBuyButton"), nullptr);
    RunTo(5.5);
    EXPECT_EQ(network->OnScreen(), SimulatedAdNetwork::Screen::Rewarded);
    RunTo(20.6);
    EXPECT_EQ(store().Get("Coins"), 4100);
    RunTo(28.0);
    ASSERT_GT(LoadedAfter("ExcavatorLevelSelect", 22.0), 0);
    EXPECT_EQ(Shown("Reklam"), nullptr);
    EXPECT_FALSE(network->BannerShown());
    EXPECT_EQ(Shown("AdBanner"), nullptr);
}

TEST_F(MetaScenario, TheColourShopBuysRefusesAndChoosesAnOwnedColourForFree) {
    const Color red = Color::FromBytes(200, 40, 35);
    const Color craneYellow = Color::FromBytes(245, 190, 30);
    store().Set("Coins", 250);
    Start("Menu", {{0.3, "CranePreviewButton3"},
                   {0.5, "CraneRenk3"},
                   {0.6, "BuyButton"},
                   {0.8, "ExcavatorPreviewButton2"},
                   {1.0, "ExcavatorRenk2"},
                   {1.5, "CloseColorPanelButton"},
                   {2.0, "CraneRenk1"}});
    RunTo(0.3 + 2 * kFrame);
    EXPECT_EQ(Paint("CraneModel"), red) << "tried on the machine";
    EXPECT_NE(Shown("CranePaintPrompt"), nullptr);
    EXPECT_EQ(store().Get("Coins"), 250) << "not bought by trying it";
    EXPECT_EQ(store().Get("CraneColor"), 1);
    EXPECT_EQ(store().Get("CraneColor3Open"), 0);
    RunTo(0.5 + 2 * kFrame);
    ExpectAsked("Buy the red paint for the crane?", "Price: 250 coins", "Balance after: 0 coins");
    EXPECT_EQ(Paint("CraneModel"), red) << "still tried while the question is open";
    EXPECT_EQ(store().Get("Coins"), 250);
    RunTo(0.6 + 2 * kFrame);
    EXPECT_EQ(store().Get("Coins"), 0);
    EXPECT_EQ(store().Get("CraneColor"), 3);
    EXPECT_EQ(store().Get("CraneColor3Open"), 1);
    EXPECT_EQ(Shown("CraneColor3LockIcon"), nullptr);
    EXPECT_NE(Shown("CraneColor3"), nullptr); // the marker follows the choice
    EXPECT_EQ(Paint("CraneModel"), red);      // the model made anew wears the new colour
    EXPECT_EQ(Shown("CranePaintPrompt"), nullptr) << "nothing left to buy";

    RunTo(1.0 + 2 * kFrame);
    EXPECT_EQ(Shown("PurchaseConfirmation"), nullptr) << "coins short: the shop says so, nothing is asked";
    EXPECT_NE(Shown("LockVehiclesColorPanel"), nullptr);
    EXPECT_NE(Shown("LockVehiclesColorExcavator"), nullptr);
    EXPECT_EQ(Shown("LockVehiclesColorCraneText"), nullptr);
    EXPECT_EQ(Shown("VehiclesColorButton"), nullptr);
    EXPECT_EQ(store().Get("ExcavatorColor2Open"), 0);
    EXPECT_EQ(store().Get("ExcavatorColor"), 1);

    RunTo(2.0 + 2 * kFrame);
    EXPECT_EQ(Shown("LockVehiclesColorPanel"), nullptr);
    EXPECT_EQ(store().Get("Coins"), 0);
    EXPECT_EQ(store().Get("CraneColor"), 1);
    EXPECT_EQ(Paint("CraneModel"), craneYellow);
}

// Every purchase for coins asks first, naming the price and the balance it leaves; Cancel leaves
// every key as it was and the shop as it stood, and a later Buy goes through.
TEST_F(MetaScenario, EveryCoinPurchaseAsksFirstAndCancelChangesNothing) {
    store().Set("Coins", 1234);
    struct Ask {
        double at;
        std::vector<std::string> taps; // 0.1 s apart, the last one asks
        std::string item, price;
    };
    const std::vector<Ask> asks = {
        {0.3,
         {"ForkliftPreviewButton4", "ForkliftRenk4"},
         "Buy the blue paint for the forklift?",
         "Price: 250 coins"},
        {1.0, {"CraneBuyButton"}, "Buy the crane line?", "Price: 500 coins"},
        {1.5, {"ForkliftBuyButton"}, "Buy the forklift line?", "Price: 800 coins"},
        {2.0, {"RemoveAdsBuyButton"}, "Buy play without ads?", "Price: 1000 coins"}};
    std::vector<std::pair<double, std::string>> clicks;
    for (const Ask& a : asks) {
        for (size_t i = 0; i < a.taps.size(); ++i) {
            clicks.push_back({a.at + 0.1 * double(i), a.taps[i]});
        }
        clicks.push_back({a.at + 0.1 * double(a.taps.size()) + 0.1, "CancelButton"});
    }
    clicks.push_back({3.0, "CraneBuyButton"});
    clicks.push_back({3.2, "BuyButton"});
    Start("Menu", clicks);
    RunTo(0.2);
    const auto before = store().All();
    for (const Ask& a : asks) {
        SCOPED_TRACE(a.item);
        RunTo(a.at + 0.1 * double(a.taps.size() - 1) + 2 * kFrame);
        const std::string price = a.price.substr(std::string("Price: ").size());
        const int32_t cost = std::stoi(price);
        ExpectAsked(a.item, a.price, "Balance after: " + std::to_string(1234 - cost) + " coins");
        RunTo(a.at + 0.1 * double(a.taps.size()) + 0.1 + 2 * kFrame);
        EXPECT_EQ(Shown("PurchaseConfirmation"), nullptr);
        EXPECT_EQ(store().All(), before);
        EXPECT_EQ(Shown("CoinMiktari")->GetComponent<Text>()->text, "1234");
    }
    EXPECT_NE(Shown("CraneBuyButton"), nullptr) << "the card still offers the line";
    EXPECT_NE(Shown("RemoveAdsBuyButton"), nullptr);
    RunTo(3.2 + 2 * kFrame);
    EXPECT_EQ(store().Get("Coins"), 734);
    EXPECT_EQ(store().Get("Cranedurumu"), 1);
    EXPECT_NE(Shown("CraneSatinAlindiKapat"), nullptr); // the purchase message
}

// The ads of a fresh install, as a player meets them: the game asks at every level start and writes
// its line, the network declines the first two and then keeps two minutes between ads; a declined
// start loads the level as usual and nothing stays on screen over its controls.
class CappedAdsScenario : public MetaScenario {
protected:
    CappedAdsScenario() : MetaScenario(true) {}
};

TEST_F(CappedAdsScenario, NoAdOnTheFirstTwoLevelStartsThenOneEveryTwoMinutes) {
    store().Set("Cranedurumu", 1);
    store().Set("isAppRated", 1); // the rating window of the third opening stays away
    // Each round: the menu's crane card, the first level, 3.2 s later the level, home again.
    std::vector<std::pair<double, std::string>> clicks;
    const double rounds[] = {0.5, 10.5, 20.5, 40.5};
    for (double at : rounds) {
        clicks.push_back({at, "LevelCraneButton"});
        clicks.push_back({at + 3.0, "Level1Button"});
        if (at == 20.5) {
            clicks.push_back({at + 12.0, "AdCloseButton"});
        }
        clicks.push_back({at + (at == 20.5 ? 12.5 : 7.0), "StartCrane"});
        clicks.push_back({at + (at == 20.5 ? 13.5 : 8.0), "HomeButton"});
    }
    Start("Menu", clicks);
    const char* const declined[] = {"request 1 of the first 2 after install",
                                    "request 2 of the first 2 after install", nullptr,
                                    "the last one 20 s ago, at most one every 120 s"};
    for (size_t i = 0; i < std::size(rounds); ++i) {
        const double at = rounds[i];
        SCOPED_TRACE(at);
        RunTo(at + 3.0 + 2.70 + 0.5);
        EXPECT_EQ(Count("Gecis Reklam Kodları Çalıştı"), int(i) + 1);
        EXPECT_GT(LoadedAfter("Levels", at + 3.0), 2.6);
        if (declined[i]) {
            EXPECT_EQ(network->OnScreen(), SimulatedAdNetwork::Screen::None);
            EXPECT_EQ(Count("ad interstitial not shown unit \"kivrana-interstitial\": capped, " +
                            std::string(declined[i])),
                      1);
        } else {
            EXPECT_EQ(network->OnScreen(), SimulatedAdNetwork::Screen::Interstitial);
        }
        // StartCrane and HomeButton are clicked through hit testing: an ad over them fails the run.
        RunTo(at + 14.0);
        EXPECT_GT(LoadedAfter("Menu", at + 7.5), 0);
    }
    EXPECT_EQ(Count("ad interstitial shown unit \"kivrana-interstitial\""), 1);
}

// Each line's screens are wired to that line's keys: card, selection, level start.
class MetaLineScenario : public MetaScenario, public ::testing::WithParamInterface<const char*> {};

TEST_P(MetaLineScenario, CardOpensTheSelectionWhoseThirdLevelStartsTheLevelScene) {
    std::string line = GetParam();
    store().Set("Cranedurumu", 1);
    store().Set("Forkliftdurumu", 1);
    store().Set(line + "Level3durumu", 1);
    Start("Menu", {{0.5, "Level" + line + "Button"}, {4.0, "Level2Button"}, {4.5, "Level3Button"}});
    RunTo(4.0 + kFrame);
    EXPECT_NEAR(LoadedAfter(line + "LevelSelect", 0.5), 2.27, 2 * kFrame);
    EXPECT_EQ(store().Get(line + "Level1durumu"), 1);
    EXPECT_FALSE(store().Has(line + "LevelAc")); // level 2 is locked
    EXPECT_EQ(Shown("LockIcon3"), nullptr);
    EXPECT_NE(Shown("LockIcon4"), nullptr);
    RunTo(4.5 + 3.0);
    EXPECT_EQ(store().Get(line + "LevelAc"), 3);
    EXPECT_NEAR(LoadedAfter("Levels", 4.5), 2.70, 2 * kFrame);
    // Every line shows its level group, the demolition shear through its own set-up component.
    EXPECT_NE(Shown(line + "Level3"), nullptr);
}

// Each paint row, clicked where the player sees it, buys, refuses and chooses on its line's keys,
// shows its line's message when the coins are short, and makes its model anew in the colour.
TEST_P(MetaLineScenario, ThePaintRowBuysRefusesAndChoosesOnTheLinesKeys) {
    const std::string line = GetParam();
    struct Row {
        std::string message; // shown when the coins are short
        Color own;           // colour 1
    };
    const std::map<std::string, Row> rows = {
        {"Crane", {"LockVehiclesColorCraneText", Color::FromBytes(245, 190, 30)}},
        {"Excavator", {"LockVehiclesColorExcavator", Color::FromBytes(235, 120, 25)}},
        {"Forklift", {"LockVehiclesColorForklift", Color::FromBytes(205, 50, 40)}},
        {"DemolitionShear", {"LockVehiclesColorDemolitionShear", Color::FromBytes(80, 100, 125)}}};
    const Color white = Color::FromBytes(235, 235, 230);
    store().Set("Coins", 250);
    Start("Menu", {{0.3, line + "PreviewButton2"},
                   {0.5, line + "Renk2"},
                   {0.6, "BuyButton"},
                   {0.8, line + "PreviewButton5"},
                   {1.0, line + "Renk5"},
                   {1.5, "CloseColorPanelButton"},
                   {2.0, line + "Renk1"}});
    RunTo(0.5 + 2 * kFrame);
    EXPECT_EQ(store().Get(line + "Color2Open"), 0) << "asked first";
    RunTo(0.6 + 2 * kFrame);
    EXPECT_EQ(store().Get("Coins"), 0);
    EXPECT_EQ(store().Get(line + "Color"), 2);
    EXPECT_EQ(store().Get(line + "Color2Open"), 1);
    EXPECT_EQ(store().Get("ChangeColor" + line + "MaterialUpdate"), 0);
    EXPECT_EQ(Shown(line + "Color2LockIcon"), nullptr);
    EXPECT_NE(Shown(line + "Color2"), nullptr);
    EXPECT_EQ(Shown(line + "Color1"), nullptr);
    EXPECT_EQ(Paint(line + "Model"), white);

    RunTo(1.0 + 2 * kFrame);
    EXPECT_NE(Shown("LockVehiclesColorPanel"), nullptr);
    for (const auto& [other, row] : rows) {
        EXPECT_EQ(Shown(row.message) != nullptr, other == line) << row.message;
    }
    EXPECT_EQ(Shown("VehiclesColorButton"), nullptr);
    EXPECT_EQ(store().Get(line + "Color5Open"), 0);
    EXPECT_EQ(store().Get(line + "Color"), 2);

    RunTo(2.0 + 2 * kFrame);
    EXPECT_EQ(Shown("PurchaseConfirmation"), nullptr) << "an owned colour is chosen without a question";
    EXPECT_EQ(Shown("LockVehiclesColorPanel"), nullptr);
    EXPECT_EQ(store().Get("Coins"), 0);
    EXPECT_EQ(store().Get(line + "Color"), 1);
    EXPECT_NE(Shown(line + "Color1"), nullptr);
    EXPECT_EQ(Paint(line + "Model"), rows.at(line).own);
}

INSTANTIATE_TEST_SUITE_P(MetaLines, MetaLineScenario,
                         ::testing::Values("Crane", "Excavator", "Forklift", "DemolitionShear"));

} // namespace
} // namespace kivrana::test
