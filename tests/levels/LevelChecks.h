#pragma once

// The consistency rules every level of the "Levels" scene keeps, as a checker that names the level
// in each problem it finds.

#include "missions/CargoSystem.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace kivrana::test {

struct LevelRefs {
    std::string name; // "CraneLevel3"
    GameObject* group = nullptr;
    GameObject* panel = nullptr; // the level's bottom panel with its target
    std::string tag;             // the tag its cargo carries
    std::string machine;         // root name of the machine
};

inline void Walk(GameObject* o, const std::function<void(GameObject*)>& visit) {
    visit(o);
    Transform* t = o->GetTransform();
    for (size_t i = 0; i < t->ChildCount(); ++i) {
        Walk(t->Child(i)->GetGameObject(), visit);
    }
}

// Deliveries a level needs before it completes: "Cargo" counts against twice the target.
inline int Needed(const std::string& tag, int target) {
    const int n = tag == "Cargo" ? 2 * target : target;
    return n < 1 ? 1 : n;
}

// Farthest the zone may be from the machine's start and still be seen from it.
constexpr float kVisibleMetres = 70.0f;

inline std::vector<std::string> CheckLevel(const LevelRefs& level) {
    std::vector<std::string> problems;
    auto problem = [&](const std::string& what) { problems.push_back(level.name + ": " + what); };
    if (!level.group) {
        problem("no group");
        return problems;
    }
    std::vector<CargoSystem*> zones;
    std::vector<GameObject*> cargo;
    GameObject* machine = nullptr;
    bool downPanel = false, carPanel = false;
    Walk(level.group, [&](GameObject* o) {
        for (CargoSystem* c : o->GetComponents<CargoSystem>()) {
            zones.push_back(c);
        }
        if (o->CompareTag(level.tag)) {
            cargo.push_back(o);
        }
        if (!machine && o->Name() == level.machine) {
            machine = o;
        }
        // Shown within the group, so on screen as soon as the group is.
        downPanel = downPanel || (o->Name() == "DownPanel" && o->ActiveSelf());
        carPanel = carPanel || (o->Name() == "CarPanel" && o->ActiveSelf());
    });
    if (!downPanel) {
        problem("no shown \"DownPanel\"");
    }
    if (!carPanel) {
        problem("no shown \"CarPanel\"");
    }
    if (!machine) {
        problem("no " + level.machine);
    }
    if (zones.size() != 1) {
        problem(zones.empty() ? "no delivery zone" : std::to_string(zones.size()) + " delivery zones");
        return problems;
    }
    CargoSystem* zone = zones[0];
    const int needed = Needed(level.tag, zone->kargosayisi);
    if (!zone->finish.Get()) {
        problem("no finish panel");
    } else if (zone->finish->ActiveSelf()) {
        problem("the finish panel is shown at start");
    }
    if (int(cargo.size()) < needed + 1) {
        problem("holds " + std::to_string(cargo.size()) + " pieces tagged " + level.tag + ", needs " +
                std::to_string(needed) + " plus a spare");
    }
    bool shown = false;
    if (level.panel) {
        Walk(level.panel, [&](GameObject* o) {
            if (Text* text = o->GetComponent<Text>()) {
                shown =
                    shown || text->GetText().find(" " + std::to_string(needed) + " ") != std::string::npos;
            }
        });
    }
    if (!shown) {
        problem("the level panel does not show the target " + std::to_string(needed));
    }
    const Vector3 z = zone->GetGameObject()->GetTransform()->Position();
    const BoxCollider* box = zone->GetGameObject()->GetComponent<BoxCollider>();
    if (!box || !box->isTrigger) {
        problem("the zone has no trigger volume");
    } else {
        for (GameObject* piece : cargo) {
            const Vector3 p = piece->GetTransform()->Position() - (z + box->center);
            if (std::fabs(p.x) <= box->size.x / 2 && std::fabs(p.y) <= box->size.y / 2 &&
                std::fabs(p.z) <= box->size.z / 2) {
                problem("a " + piece->Name() + " starts inside the zone");
            }
        }
    }
    if (machine) {
        const Vector3 m = machine->GetTransform()->Position();
        const float d = std::hypot(z.x - m.x, z.z - m.z);
        if (d > kVisibleMetres) {
            problem("the zone is " + std::to_string(int(d)) + " m from the machine");
        }
    }
    return problems;
}

} // namespace kivrana::test
