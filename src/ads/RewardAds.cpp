/*
 * Keeps a rewarded video requested, shows it on demand and pays out the reward. A load is
 * requested at Start and again whenever a video closes; a show request plays a loaded video at
 * once or starts a sequence that waits for one. The reward event runs the caller's callback, if
 * there is one, then grants a level skip if a line's flag in PrefsStore asks for it, and otherwise
 * pays coins.
 */
#include "ads/RewardAds.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Register.h"
#include "platform/store/PrefsStore.h"
#include "shell/AlertPopup.h"
#include "shell/PopupScene.h"
#include "shell/PrefsKeys.h"

namespace kivrana {
namespace {

float Now() {
    return float(Time::RealtimeSinceStartup());
}

RewardedVideoAd* SharedVideo() {
    AdsSdk* sdk = AdsSdk::Current();
    return sdk ? &sdk->RewardedVideo() : nullptr;
}

} // namespace

void RewardAds::Start() {
    RewardedReklamYukle();
}

void RewardAds::RewardedReklamYukle() {
    AdsSdk* sdk = AdsSdk::Current();
    // An empty rewardedVideoID turns requests off, in test mode too, although the test unit would
    // be used there.
    if (rewardedVideoID.empty() || !sdk) {
        return;
    }
    rewardedReklam = &sdk->RewardedVideo();
    rewardedReklam->closed.Subscribe(
        this, "RewardedVideoDelegate",
        [this](const void* sender, const auto& args) { RewardedVideoDelegate(sender, args); });
    rewardedReklam->rewarded.Subscribe(
        this, "RewardedVideoOdullendir",
        [this](const void* sender, const auto& reward) { RewardedVideoOdullendir(sender, reward); });
    AdRequest request = ReklamIstegiOlustur(testMod);
    rewardedReklam->Load(request, testMod ? sdk->TestUnitRewarded() : rewardedVideoID);
    // Until this time the request counts as pending: one made at 100 s holds back a repeat from
    // RewardedReklamGoster until 105 s.
    rewardedVideoIstekTimeoutZamani = Now() + kRequestTimeout;
}

AdRequest RewardAds::ReklamIstegiOlustur(bool testModu) const {
    AdRequestBuilder builder;
    if (testModu) {
        builder.AddTestDevice("SIMULATOR").AddTestDevice(testDeviceID);
    }
    if (cocuklaraYonelikReklamGoster) {
        builder.TagForChildDirectedTreatment(true).AddExtra("is_designed_for_families", "true");
    }
    return builder.Build();
}

void RewardAds::RewardedVideoDelegate(const void* sender, const AdEventArgs& args) {
    (void)sender;
    (void)args;
    RewardedReklamYukle();
}

void RewardAds::RewardReklamGoster() {
    RewardedReklamGoster(nullptr);
}

void RewardAds::RewardedReklamGoster(RewardedVideoOdul odulFonksiyonu) {
    // Ends the wait of an earlier call, so that two waiting sequences do not both show a video.
    StopSequence(rewardedVideoGosterCoroutine);
    odulDelegate = std::move(odulFonksiyonu);
    if (RewardedReklamHazirMi()) {
        // Needs no null check, since RewardedReklamHazirMi returns true only when there is a
        // shared video.
        SharedVideo()->Show();
        return;
    }
    // The time starts at 0, so if no request was ever made this loads at once.
    if (Now() >= rewardedVideoIstekTimeoutZamani) {
        RewardedReklamYukle();
    }
    rewardedVideoGosterCoroutine = StartSequence(RewardedVideoGosterCoroutine());
}

bool RewardAds::RewardedReklamHazirMi() const {
    RewardedVideoAd* video = SharedVideo();
    return video && video->IsLoaded();
}

void RewardAds::RewardedReklamAl() {
    if (!RewardedReklamHazirMi()) {
        RewardedReklamYukle();
    }
}

Sequence RewardAds::RewardedVideoGosterCoroutine() {
    RewardedVideoAd* video = SharedVideo();
    float deadline = Now() + kShowWaitLimit;
    for (;;) {
        // Tested before the deadline, so a video that is ready on the last pass is still shown.
        // Without an SDK video is null, and the sequence just runs out after kShowWaitLimit.
        if (video && video->IsLoaded()) {
            video->Show();
            co_return;
        }
        if (Now() > deadline) {
            co_return;
        }
        co_await NextFrame();
    }
}

void RewardAds::RewardedVideoOdullendir(const void* sender, const AdReward& reward) {
    (void)sender;
    if (odulDelegate) {
        // The callback is moved out and the member cleared before the call, so it runs once per
        // show request, and a callback that asks for another video can set a new delegate without
        // losing it. The skip or coins below are given in addition to it.
        RewardedVideoOdul callback = std::move(odulDelegate);
        odulDelegate = nullptr;
        callback(reward);
    }
    if (!GrantSkip()) {
        PayCoins();
    }
}

bool RewardAds::GrantSkip() {
    PrefsStore& store = PrefsStore::Current();
    // Only the first line with its flag at 1 is served; flags of later lines stay set for the next
    // reward.
    for (MachineLine line : kMachineLines) {
        if (store.Get(SkipKey(line), 0) != 1) {
            continue;
        }
        store.Set(SkipKey(line), 0);
        // Every K is tested, so a gap in the open flags opens more than one level.
        for (int k = 19; k >= 1; --k) {
            // Counting down keeps a level opened here from opening the one after it in the same
            // loop; counting up would run on to level 20. With levels 1 to 3 and 7 open, k = 7
            // opens 8, then k = 3 opens 4, and LevelKey ends at 4, the last one written.
            if (store.Get(LevelOpenKey(line, k), 0) != 0 && store.Get(LevelOpenKey(line, k + 1), 0) == 0) {
                if (CoinMiktari) {
                    CoinMiktari->SetText(std::to_string(store.Get(kCoinsKey)));
                }
                store.Set(LevelOpenKey(line, k + 1), 1);
                store.Set(LevelKey(line), k + 1);
            }
        }
        SceneManager::LoadScene("Levels");
        store.Save();
        return true;
    }
    return false;
}

void RewardAds::PayCoins() {
    if (TolvanManager* manager = TolvanManager::instance.Get(); manager && manager->coinsSystem) {
        manager->coinsSystem->BuyCoins(rewardcoins);
    }
    OpenRewardPopup();
    PrefsStore::Current().Save();
}

void RewardAds::OpenRewardPopup() const {
    GameObject* host = GameObject::Find("PopupScene");
    PopupScene* popups = host ? host->GetComponent<PopupScene>() : nullptr;
    if (!popups) {
        return;
    }
    std::string body = "You earned " + std::to_string(rewardcoins) + " coins!";
    // The lambda holds its own copy of body, so it stays valid even if it runs after this method
    // has returned.
    popups->OpenPopup(
        "Popups/AlertPopup",
        [body](Popup& popup) {
            if (auto* alert = dynamic_cast<AlertPopup*>(&popup)) {
                alert->SetTitle("Reward");
                alert->SetText(body);
            }
        },
        false);
}

KIVRANA_COMPONENT(RewardAds) {
    KV_FIELD(rewardedVideoID);
    KV_FIELD(testMod);
    KV_FIELD(testDeviceID);
    KV_FIELD(cocuklaraYonelikReklamGoster);
    KV_FIELD(CoinMiktari);
    KV_FIELD(gameManager);
    KV_FIELD(rewardcoins);
    KV_OP(RewardedReklamYukle);
    KV_OP(RewardReklamGoster);
    KV_OP(RewardedReklamAl);
}

} // namespace kivrana
