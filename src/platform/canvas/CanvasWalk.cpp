#include "platform/canvas/CanvasWalk.h"

#include "platform/canvas/Animator.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/ScrollArea.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <algorithm>

namespace kivrana {
namespace {

template <class T> T* Live(const GameObject& o) {
    T* c = o.GetComponent<T>();
    return c && c->IsActiveAndEnabled() ? c : nullptr;
}

bool HasCanvasAbove(const GameObject& o) {
    for (Transform* t = o.GetTransform()->Parent(); t; t = t->Parent()) {
        if (Live<Canvas>(*t->GetGameObject())) {
            return true;
        }
    }
    return false;
}

void Walk(GameObject* o, CanvasNode node, const std::function<void(const CanvasNode&)>& fn) {
    if (!o->ActiveInHierarchy()) {
        return;
    }
    node.object = o;
    node.rect = ElementRect::Of(*o);
    if (Animator* a = Live<Animator>(*o)) {
        // Scaling about the object's pivot, after whatever the parents already do.
        Vector3 c = o->GetTransform()->Position();
        float s = a->VisualScale();
        Vector2 inner{c.x * (1 - s), c.y * (1 - s)};
        node.visualOffset = inner * node.visualScale + node.visualOffset;
        node.visualScale *= s;
        node.alpha *= a->VisualAlpha();
    }
    fn(node);

    CanvasNode children = node;
    if (Live<ScrollArea>(*o)) {
        auto corners = node.rect.WorldCorners(*o->GetTransform());
        Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
        for (Vector2 p : corners) {
            Vector2 v = node.Visual(p);
            lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
            hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
        }
        if (children.clipped) {
            lo = {std::max(lo.x, children.clipMin.x), std::max(lo.y, children.clipMin.y)};
            hi = {std::min(hi.x, children.clipMax.x), std::min(hi.y, children.clipMax.y)};
        }
        children.clipped = true;
        children.clipMin = lo;
        children.clipMax = hi;
    }
    Transform* t = o->GetTransform();
    for (size_t i = 0; i < t->ChildCount(); ++i) {
        Walk(t->Child(i)->GetGameObject(), children, fn);
    }
}

} // namespace

void WalkCanvases(const std::function<void(const CanvasNode&)>& fn) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) {
        return;
    }
    std::vector<Canvas*> roots;
    Scene* scenes[] = {engine->LoadedScene(), &engine->PersistentScene()};
    for (Scene* scene : scenes) {
        if (!scene) {
            continue;
        }
        for (const auto& o : scene->Objects()) {
            if (Canvas* c = Live<Canvas>(*o); c && !HasCanvasAbove(*o)) {
                roots.push_back(c);
            }
        }
    }
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    for (Canvas* c : roots) {
        Walk(c->GetGameObject(), CanvasNode{}, fn);
    }
}

} // namespace kivrana
