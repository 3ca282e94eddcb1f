/*
 * Turns button presses in the menu and level scenes into scene loads, web pages, a share sheet,
 * quality changes or a quit. Replay and line buttons start a sequence that waits in real time,
 * swaps the two text objects and loads its target last; the home and next-level buttons load at
 * once. A next-level button hands the level to highlight to the selection scene through the
 * preferences store, not through the load itself.
 */
#include "shell/SimulatorGameManager.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Register.h"
#include "platform/services/Services.h"
#include "platform/store/PrefsStore.h"

namespace kivrana {
namespace {

// An unset reference is skipped, so a scene may leave either text object unassigned.
void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) {
        o->SetActive(shown);
    }
}

// Takes a pointer to a Settings member, so one helper serves both the store and the privacy
// address. Without an opener or settings the press does nothing.
void OpenPage(const std::string Settings::*address) {
    Services& services = Services::Current();
    if (services.urlOpener && services.settings) {
        services.urlOpener->Open(services.settings->*address);
    }
}

// The selection shows the level after the one just played, which the finish has opened.
void OpenNextLevel(const std::string& line) {
    PrefsStore& store = PrefsStore::Current();
    const int32_t played = store.Get(line + "LevelAc");
    // Levels 1 to 19 have a successor: after level 7 the highlight becomes 8, after 19 it becomes
    // 20. For any other value, such as 0 or 20, no highlight is written and the selection still
    // opens.
    if (played >= 1 && played <= 19) {
        store.Set(SimulatorGameManager::HighlightKey(line), played + 1);
    }
    SceneManager::LoadScene(line + "LevelSelect");
}

} // namespace

void SimulatorGameManager::HomeButton() {
    SceneManager::LoadScene("Menu");
}

void SimulatorGameManager::ExitButton() {
    Engine::Current().RequestQuit();
}

void SimulatorGameManager::ReplayButton() {
    StartSequence(ReplaySequence("Levels"));
}

void SimulatorGameManager::ReplayFreeRideSceneButton() {
    StartSequence(ReplaySequence("FreeRide"));
}

void SimulatorGameManager::RateButton() {
    OpenPage(&Settings::storeUrl);
}

void SimulatorGameManager::PrivacyPolicyButton() {
    OpenPage(&Settings::privacyUrl);
}

void SimulatorGameManager::ShareButton() {
    StartSequence(ShareSequence());
}

void SimulatorGameManager::LevelCraneButton() {
    StartSequence(LineSequence("CraneLevelSelect"));
}

void SimulatorGameManager::LevelExcavatorButton() {
    StartSequence(LineSequence("ExcavatorLevelSelect"));
}

void SimulatorGameManager::LevelForkliftButton() {
    StartSequence(LineSequence("ForkliftLevelSelect"));
}

void SimulatorGameManager::LevelDemolitionShearButton() {
    StartSequence(LineSequence("DemolitionShearLevelSelect"));
}

void SimulatorGameManager::CraneNextLevelButton() {
    OpenNextLevel("Crane");
}

void SimulatorGameManager::ExcavatorNextLevelButton() {
    OpenNextLevel("Excavator");
}

void SimulatorGameManager::ForkliftNextLevelButton() {
    OpenNextLevel("Forklift");
}

void SimulatorGameManager::DemolitionShearNextLevelButton() {
    OpenNextLevel("DemolitionShear");
}

// Deletes the key instead of storing a zero, so the store no longer holds an entry for it.
void SimulatorGameManager::sayacsil() {
    PrefsStore::Current().Delete("sayi");
}

void SimulatorGameManager::Hight() {
    SetQuality(3);
}

void SimulatorGameManager::Medium() {
    SetQuality(2);
}

void SimulatorGameManager::Low() {
    SetQuality(0);
}

void SimulatorGameManager::SetQuality(int level) {
    Engine::Current().SetQualityLevel(level);
    // The next start applies it again (TolvanManager).
    PrefsStore::Current().Set("quality_level", level);
}

// Loads the target 1.75 + 0.35 + 0.17 = 2.27 seconds after the press. The name is taken by value
// because the sequence outlives the button's call: a reference would dangle after the first wait.
Sequence SimulatorGameManager::LineSequence(std::string target) {
    co_await WaitRealtime(1.75f);
    SetShown(LoadingText, false);
    co_await WaitRealtime(0.35f);
    SetShown(WaitText, true);
    co_await WaitRealtime(0.17f);
    SceneManager::LoadScene(target);
}

// Same stages as LineSequence with longer waits: 2.64 + 0.35 + 0.21 = 3.2 seconds until the load.
Sequence SimulatorGameManager::ReplaySequence(std::string target) {
    co_await WaitRealtime(2.64f);
    SetShown(LoadingText, false);
    co_await WaitRealtime(0.35f);
    SetShown(WaitText, true);
    co_await WaitRealtime(0.21f);
    SceneManager::LoadScene(target);
}

Sequence SimulatorGameManager::ShareSequence() {
    // The rest runs once the frame has ended, so subject and body are read then and not at the
    // moment of the press.
    co_await EndOfFrame();
    Services& services = Services::Current();
    ShareIntent intent;
    intent.action = "android.intent.action.SEND";
    intent.type = "text/plain";
    intent.subject = subject;
    intent.title = "TITLE";
    // A body that is set wins over the store address. With an empty body and no settings, the text
    // stays empty.
    intent.text = body.empty() && services.settings ? services.settings->storeUrl : body;
    intent.chooserTitle = "Kivrana";
    if (services.shareSheet) {
        services.shareSheet->Share(intent);
    }
}

// Each public button handler has its KV_OP line here; a new handler needs one too to be exposed
// like the others.
KIVRANA_COMPONENT(SimulatorGameManager) {
    KV_FIELD(LoadingText);
    KV_FIELD(WaitText);
    KV_FIELD(subject);
    KV_FIELD(body);
    KV_OP(HomeButton);
    KV_OP(ExitButton);
    KV_OP(ReplayButton);
    KV_OP(ReplayFreeRideSceneButton);
    KV_OP(RateButton);
    KV_OP(PrivacyPolicyButton);
    KV_OP(ShareButton);
    KV_OP(LevelCraneButton);
    KV_OP(LevelExcavatorButton);
    KV_OP(LevelForkliftButton);
    KV_OP(LevelDemolitionShearButton);
    KV_OP(CraneNextLevelButton);
    KV_OP(ExcavatorNextLevelButton);
    KV_OP(ForkliftNextLevelButton);
    KV_OP(DemolitionShearNextLevelButton);
    KV_OP(sayacsil);
    KV_OP(Hight);
    KV_OP(Medium);
    KV_OP(Low);
}

} // namespace kivrana
