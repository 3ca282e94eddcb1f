#include "missions/CargoSystem.h"

#include "crane/Props.h"
#include "demolition/ShearGrip.h"
#include "missions/SceneObjects.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Register.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/PrefsStore.h"
#include "shell/Coins.h"
#include "shell/PrefsKeys.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace kivrana {
namespace {

bool IsDeliveryTag(std::string_view tag) {
    return tag == "kargo" || tag == "kargo2" || tag == "tas" || tag == "Cargo";
}

void OpenNextLevel(MachineLine line) {
    PrefsStore& store = PrefsStore::Current();
    int32_t level = store.Get(LevelKey(line));
    if (level < 1 || level > 19) {
        return;
    }
    store.Set(LevelOpenKey(line, level + 1), 1);
    store.Set(kCoinsKey, SaturatingAdd(store.Get(kCoinsKey, 0), store.Get(RewardKey(line), 0)));
}

// On the crane's hook or in the shear's jaws: a piece still carried is not set down.
bool Held(const GameObject& piece) {
    const Props* props = piece.GetComponent<Props>();
    return (props && !props->cargoCapture_Bool) || ShearGrip::Holds(piece);
}

// The tagged piece a collider belongs to: its own object, or the body it is part of.
GameObject* PieceOf(const Collider& collider) {
    GameObject* own = collider.GetGameObject();
    if (IsDeliveryTag(own->Tag())) {
        return own;
    }
    const Rigidbody* body = collider.AttachedRigidbody();
    GameObject* root = body ? body->GetGameObject() : nullptr;
    return root && IsDeliveryTag(root->Tag()) ? root : nullptr;
}

} // namespace

void CargoSystem::Start() {
    PrefsStore& store = PrefsStore::Current();
    store.Delete(kDeliveryCountKey);
    sayi = store.Get(kDeliveryCountKey);
    volume_ = GetGameObject()->GetComponent<BoxCollider>();
}

// A compound piece's colliders come and go in the trigger's reports while it stays inside, so an
// entry only makes the piece a candidate; whether it is still in the zone is measured each step.
void CargoSystem::OnTriggerEnter(Collider& other) {
    GameObject* piece = PieceOf(other);
    if (!piece ||
        std::any_of(inside_.begin(), inside_.end(), [&](const Stay& s) { return s.piece.Get() == piece; })) {
        return;
    }
    inside_.push_back(Stay{piece});
}

void CargoSystem::PhysicsStep() {
    const float dt = Time::FixedDeltaTime();
    // Deliver destroys pieces at the end of the frame, so the list does not change under the walk.
    for (auto stay = inside_.begin(); stay != inside_.end();) {
        Placement at;
        if (!stay->piece || !Measure(*stay->piece.Get(), &at) || !at.touches) {
            // Gone from the zone: coming back and resting again is a new delivery.
            stay = inside_.erase(stay);
            continue;
        }
        if (!stay->counted) {
            stay->stillFor = at.rests ? stay->stillFor + dt : 0;
            if (at.rests && stay->stillFor + 1e-4f >= kStillSeconds) {
                stay->counted = true;
                Deliver(stay->piece.Get());
            }
        }
        ++stay;
    }
}

bool CargoSystem::Measure(GameObject& piece, Placement* at) const {
    const BoxCollider* volume = volume_.Get();
    if (!volume) {
        return false;
    }
    // The box round the piece's solid colliders, in the zone's frame around the volume's centre.
    const Vector3 half = volume->size * 0.5f;
    Vector3 lo, hi;
    bool any = false, still = true;
    ForEachInTree(&piece, [&](GameObject* o) {
        for (const Collider* c : o->GetComponents<Collider>()) {
            Vector3 min, max;
            if (c->isTrigger || !c->WorldBounds(&min, &max)) {
                continue;
            }
            for (int corner = 0; corner < 8; ++corner) {
                const Vector3 world{corner & 1 ? max.x : min.x, corner & 2 ? max.y : min.y,
                                    corner & 4 ? max.z : min.z};
                const Vector3 p = GetTransform()->InverseTransformPoint(world) - volume->center;
                lo = any ? Vector3{std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)} : p;
                hi = any ? Vector3{std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)} : p;
                any = true;
            }
            if (const Rigidbody* body = c->AttachedRigidbody()) {
                still = still && body->Velocity().Magnitude() < kStillSpeed;
            }
        }
    });
    if (!any) {
        return false;
    }
    const Vector3 centre = (lo + hi) * 0.5f;
    at->touches = lo.x <= half.x && hi.x >= -half.x && lo.y <= half.y && hi.y >= -half.y && lo.z <= half.z &&
                  hi.z >= -half.z;
    at->over = std::fabs(centre.x) <= half.x && std::fabs(centre.z) <= half.z;
    at->rests = still && !Held(piece) && at->over && lo.y + half.y <= kCeiling;
    return true;
}

bool CargoSystem::Over(GameObject& piece) const {
    Placement at;
    return Measure(piece, &at) && at.over;
}

void CargoSystem::Deliver(GameObject* piece) {
    const std::string tag = piece->Tag();
    PrefsStore& store = PrefsStore::Current();
    int32_t n = SaturatingAdd(store.Get(kDeliveryCountKey), 1);
    sayi = n;
    store.Set(kDeliveryCountKey, n);
    store.Save();
    Log::Info("Kargo Bırakıldı" + std::to_string(store.Get(kDeliveryCountKey)));
    if (tag != "tas") {
        Destroy(piece);
    }
    int64_t target = tag == "Cargo" ? 2 * int64_t(kargosayisi) : int64_t(kargosayisi);
    if (store.Get(kDeliveryCountKey) < target) {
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
    const int64_t before = PrefsStore::Current().Get(kCoinsKey, 0);
    for (MachineLine line : kMachineLines) {
        OpenNextLevel(line);
    }
    ShowReward(PrefsStore::Current().Get(kCoinsKey, 0) - before);
}

void CargoSystem::ShowReward(int64_t paid) {
    if (Text* text = RewardText.Get()) {
        text->SetText(paid > 0 ? "+" + std::to_string(paid) + " coins" : "No coins for this level");
    }
}

KIVRANA_COMPONENT(CargoSystem) {
    KV_FIELD(kargosayisi).Min(0);
    KV_FIELD(sayi);
    KV_FIELD(finish);
    KV_FIELD(arackontrol);
    KV_FIELD(vinckontrol);
    KV_FIELD(LoaderKargoNoktasiPlane);
    KV_FIELD(RewardText);
}

} // namespace kivrana
