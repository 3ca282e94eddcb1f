#pragma once

// What a player meets on a screen, checked the way a pointer meets it: hit testing at the centre
// of each element, and the draw list for what covers what. Each check returns its problems, one
// line each, naming the elements.

#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasDrawList.h"
#include "platform/canvas/CanvasModule.h"
#include "platform/canvas/CanvasWalk.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

#include <algorithm>
#include <string>
#include <vector>

namespace kivrana::test {

inline bool IsWithin(const GameObject* o, const GameObject* root) {
    for (const Transform* t = o ? o->GetTransform() : nullptr; t; t = t->Parent()) {
        if (t->GetGameObject() == root) {
            return true;
        }
    }
    return false;
}

inline std::string NameOf(const GameObject* o) {
    return o ? o->Name() : "nothing";
}

// The ad network's screen is kept across scene loads and lies over every scene, as a real one does.
inline bool IsAdScreen(const GameObject* o) {
    return o && o->GetScene() != Engine::Current().LoadedScene();
}

inline bool Contains(const CanvasDrawItem& item, Vector2 p) {
    float x0 = item.corners[0].x, x1 = x0, y0 = item.corners[0].y, y1 = y0;
    for (const Vector2& c : item.corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
}

// A pointer at the centre of every shown button of the scene reaches that button.
inline std::vector<std::string> UnreachableButtons() {
    std::vector<std::string> problems;
    for (const ElementBox& box : CanvasModule::TapTargets()) {
        if (IsAdScreen(box.object) || !CanvasParts::Of(*box.object).hasHandler) {
            continue;
        }
        if (GameObject* at = CanvasModule::HandlerAt(box.centre); at != box.object) {
            problems.push_back(box.object->Name() + " is under " + NameOf(CanvasModule::HitTest(box.centre)));
        }
    }
    return problems;
}

// No shown label lies under an element drawn after it, other than a part of the button it labels
// (the lock drawn over a level's number is the button's own look).
inline std::vector<std::string> CoveredLabels() {
    std::vector<std::string> problems;
    const auto& items = Engine::Current().FindModule<CanvasModule>()->DrawList().items;
    for (size_t i = 0; i < items.size(); ++i) {
        const CanvasDrawItem& label = items[i];
        if (label.kind != CanvasDrawItem::Kind::Text || label.text.empty() || IsAdScreen(label.object)) {
            continue;
        }
        const Transform* parent = label.object->GetTransform()->Parent();
        const GameObject* own = parent && CanvasParts::Of(*parent->GetGameObject()).hasHandler
                                    ? parent->GetGameObject()
                                    : label.object;
        for (size_t k = i + 1; k < items.size(); ++k) {
            const CanvasDrawItem& over = items[k];
            if (over.kind == CanvasDrawItem::Kind::Image && over.color.a >= 0.5f &&
                !IsAdScreen(over.object) && !IsWithin(over.object, own) && Contains(over, label.center)) {
                problems.push_back(label.object->Name() + " (\"" + label.text + "\") is under " +
                                   over.object->Name());
                break;
            }
        }
    }
    return problems;
}

// A shown overlay, everything below the object of its own canvas: a pointer at the centre of each
// of its buttons reaches that button and one at the centre of anything else lands on the overlay.
// A modal one (a dialog, not a loading label on a dimmed screen) has buttons, and its labels lie on
// its own boxes, drawn opaque enough that nothing behind reads through.
inline std::vector<std::string> OverlayProblems(const GameObject& layer, bool modal = true) {
    std::vector<std::string> problems;
    int buttons = 0;
    for (const ElementBox& box : CanvasModule::TapTargets()) {
        if (IsAdScreen(box.object)) {
            continue;
        }
        if (IsWithin(box.object, &layer)) {
            if (CanvasParts::Of(*box.object).hasHandler) {
                ++buttons;
                if (GameObject* at = CanvasModule::HandlerAt(box.centre); at != box.object) {
                    problems.push_back(box.object->Name() + " of the overlay is under " + NameOf(at));
                }
            }
            continue;
        }
        GameObject* hit = CanvasModule::HitTest(box.centre);
        if (!IsAdScreen(hit) && !IsWithin(hit, &layer)) {
            problems.push_back(box.object->Name() + " is still reached through the overlay" +
                               (hit != box.object ? " (" + NameOf(hit) + " takes it)" : ""));
        }
    }
    if (!modal) {
        return problems;
    }
    if (buttons == 0) {
        problems.push_back(layer.Name() + " shows no button");
    }
    const auto& items = Engine::Current().FindModule<CanvasModule>()->DrawList().items;
    for (size_t i = 0; i < items.size(); ++i) {
        const CanvasDrawItem& label = items[i];
        if (label.kind != CanvasDrawItem::Kind::Text || label.text.empty() ||
            !IsWithin(label.object, &layer)) {
            continue;
        }
        float through = 1; // how much of what lies behind the overlay still shows
        for (size_t k = 0; k < i; ++k) {
            const CanvasDrawItem& under = items[k];
            if (under.kind == CanvasDrawItem::Kind::Image && IsWithin(under.object, &layer) &&
                Contains(under, label.center)) {
                through *= 1 - under.color.a;
            }
        }
        if (through > 0.01f) {
            problems.push_back(label.object->Name() + " (\"" + label.text + "\") shows " +
                               std::to_string(int(through * 100 + 0.5f)) + "% of what lies behind it");
        }
    }
    return problems;
}

// What the player's controls take of the screen: every shown element that takes the pointer, and
// every image of the machines' panel layer (their instruments too).
inline std::vector<ElementBox> ControlBoxes() {
    constexpr int kMachineLayer = 10; // MACHINE of tools/screen.py
    std::vector<ElementBox> boxes;
    for (const ElementBox& box : CanvasModule::TapTargets()) {
        if (!IsAdScreen(box.object)) {
            boxes.push_back(box);
        }
    }
    for (const CanvasDrawItem& item : Engine::Current().FindModule<CanvasModule>()->DrawList().items) {
        const Canvas* canvas = nullptr;
        for (const Transform* t = item.object->GetTransform(); t && !canvas; t = t->Parent()) {
            canvas = t->GetGameObject()->GetComponent<Canvas>();
        }
        if (item.kind != CanvasDrawItem::Kind::Image || !canvas || canvas->sortOrder != kMachineLayer) {
            continue;
        }
        ElementBox box{const_cast<GameObject*>(item.object), item.corners[0], item.corners[0], item.center};
        for (const Vector2& c : item.corners) {
            box.min = {std::min(box.min.x, c.x), std::min(box.min.y, c.y)};
            box.max = {std::max(box.max.x, c.x), std::max(box.max.y, c.y)};
        }
        boxes.push_back(box);
    }
    return boxes;
}

// The share of the screen the boxes cover together, each point counted once.
inline double CoveredShare(const std::vector<ElementBox>& boxes) {
    std::vector<float> xs{0, kCanvasWidth}, ys{0, kCanvasHeight};
    for (const ElementBox& b : boxes) {
        xs.insert(xs.end(),
                  {std::clamp(b.min.x, 0.0f, kCanvasWidth), std::clamp(b.max.x, 0.0f, kCanvasWidth)});
        ys.insert(ys.end(),
                  {std::clamp(b.min.y, 0.0f, kCanvasHeight), std::clamp(b.max.y, 0.0f, kCanvasHeight)});
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    double covered = 0;
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        for (size_t k = 0; k + 1 < ys.size(); ++k) {
            const Vector2 mid{(xs[i] + xs[i + 1]) / 2, (ys[k] + ys[k + 1]) / 2};
            if (std::any_of(boxes.begin(), boxes.end(), [&](const ElementBox& b) {
                    return mid.x >= b.min.x && mid.x <= b.max.x && mid.y >= b.min.y && mid.y <= b.max.y;
                })) {
                covered += double(xs[i + 1] - xs[i]) * (ys[k + 1] - ys[k]);
            }
        }
    }
    return covered / (double(kCanvasWidth) * kCanvasHeight);
}

// A click the way a player makes it: a pointer down and up at the centre of the shown element,
// which must be the one reached there.
inline bool ClickAt(const std::string& name, std::string* problem) {
    GameObject* o = Engine::Current().FindShown(name);
    auto box = o ? CanvasModule::BoxOf(*o) : std::nullopt;
    if (!box) {
        *problem = "no shown " + name;
        return false;
    }
    if (GameObject* at = CanvasModule::HandlerAt(box->centre); at != o) {
        *problem = name + " is under " + NameOf(at);
        return false;
    }
    CanvasModule* canvas = Engine::Current().FindModule<CanvasModule>();
    canvas->PointerDown(7, 0, box->centre);
    canvas->PointerUp(7, 0, box->centre);
    Engine::Current().Frame();
    return true;
}

} // namespace kivrana::test
