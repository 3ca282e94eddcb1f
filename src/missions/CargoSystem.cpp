#include "missions/CargoSystem.h"

#include "missions/SceneObjects.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"
#include "platform/store/PrefsStore.h"
#include "shell/Coins.h"

#include <string>
#include <string_view>

namespace kivrana {
namespace {

bool IsDeliveryTag(std::string_view tag) {
    return tag == "kargo" || tag == "kargo2" || tag == "tas" || tag == "Cargo";
}

void OpenNextLevel(std::string_view line) {
    PrefsStore& store = PrefsStore::Current();
    const std::string prefix(line);
    int32_t level = store.Get(prefix + "LevelAc");
    if (level < 1 || level > 19) {
        return;
    }
    store.Set(prefix + "Level" + std::to_string(level + 1) + "durumu", 1);
    store.Set("Coins", SaturatingAdd(store.Get("Coins", 0), store.Get(prefix + "LevelForReward", 0)));
}

} // namespace

void CargoSystem::Start() {
    PrefsStore& store = PrefsStore::Current();
    store.Delete("sayi");
    sayi = store.Get("sayi");
}

void CargoSystem::OnTriggerEnter(Collider& other) {
    GameObject* piece = other.GetGameObject();
    const std::string tag = piece->Tag();
    if (!IsDeliveryTag(tag)) {
        return;
    }
    PrefsStore& store = PrefsStore::Current();
    int32_t n = SaturatingAdd(store.Get("sayi"), 1);
    sayi = n;
    store.Set("sayi", n);
    store.Save();
    Log::Info("Kargo Bırakıldı" + std::to_string(store.Get("sayi")));
    if (tag != "tas") {
        Destroy(piece);
    }
    int64_t target = tag == "Cargo" ? 2 * int64_t(kargosayisi) : int64_t(kargosayisi);
    if (store.Get("sayi") < target) {
        return;
    }
    if (tag == "tas") {
        // A later stone completion finds the plane already gone.
        if (GameObject* plane = LoaderKargoNoktasiPlane.Get()) {
            Destroy(plane);
        }
    }
    CompleteLevel();
}

void CargoSystem::CompleteLevel() {
    Log::Info("Level Tamamlandı");
    missions::Show(finish, true);
    // The panels hidden by the first completion are what keep a later one from paying again.
    GameObject* downPanel = GameObject::Find("DownPanel");
    if (!downPanel) {
        return;
    }
    downPanel->SetActive(false);
    GameObject* carPanel = GameObject::Find("CarPanel");
    if (!carPanel) {
        return;
    }
    carPanel->SetActive(false);
    for (std::string_view line : missions::kLineOrder) {
        OpenNextLevel(line);
    }
}

KIVRANA_COMPONENT(CargoSystem) {
    KV_FIELD(kargosayisi).Min(0);
    KV_FIELD(sayi);
    KV_FIELD(finish);
    KV_FIELD(arackontrol);
    KV_FIELD(vinckontrol);
    KV_FIELD(LoaderKargoNoktasiPlane);
}

} // namespace kivrana
