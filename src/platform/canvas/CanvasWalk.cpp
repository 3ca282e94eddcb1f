#include "platform/canvas/CanvasWalk.h"

#include "platform/canvas/Animator.h"
#include "platform/canvas/ButtonLook.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/InputField.h"
#include "platform/canvas/ScrollArea.h"
#include "platform/canvas/Text.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <algorithm>
#include <unordered_map>

namespace kivrana {
namespace {

// What a component type is to the canvas, worked out once per type: casts cost more than lookups.
struct TypeRole {
    enum class Kind { Other, Canvas, Rect, Image, Text, Field, Animator, Scroll } kind = Kind::Other;
    bool handler = false;
    bool look = false;
};

TypeRole RoleOf(Component* c) {
    static std::unordered_map<const TypeInfo*, TypeRole> roles;
    auto [it, added] = roles.try_emplace(&c->Type());
    if (added) {
        TypeRole& r = it->second;
        using K = TypeRole::Kind;
        r.kind = dynamic_cast<Canvas*>(c)          ? K::Canvas
                 : dynamic_cast<RectTransform*>(c) ? K::Rect
                 : dynamic_cast<Image*>(c)         ? K::Image
                 : dynamic_cast<Text*>(c)          ? K::Text
                 : dynamic_cast<InputField*>(c)    ? K::Field
                 : dynamic_cast<Animator*>(c)      ? K::Animator
                 : dynamic_cast<ScrollArea*>(c)    ? K::Scroll
                                                   : K::Other;
        r.handler = dynamic_cast<PointerHandler*>(c) != nullptr;
        r.look = dynamic_cast<ButtonLookSource*>(c) != nullptr;
    }
    return it->second;
}

// The canvas whose layer an object's elements are drawn in: the nearest enabled canvas at or above it
// that is a root or keeps its own order; null when no canvas is above.
Canvas* LayerOf(const GameObject& o) {
    Canvas* outermost = nullptr;
    for (const Transform* t = o.GetTransform(); t; t = t->Parent()) {
        if (Canvas* c = CanvasParts::Of(*t->GetGameObject()).canvas) {
            if (c->overrideSorting) {
                return c;
            }
            outermost = c;
        }
    }
    return outermost;
}

// An object's node given its parent's: its rectangle, and any running animation on top of the
// parents' own.
CanvasNode Enter(GameObject* o, const CanvasNode& parent) {
    CanvasNode node = parent;
    node.object = o;
    node.parts = CanvasParts::Of(*o);
    node.rect = node.parts.rect ? ElementRect{node.parts.rect->width, node.parts.rect->height,
                                              node.parts.rect->pivotX, node.parts.rect->pivotY}
                                : ElementRect{};
    if (Animator* a = node.parts.animator) {
        // Scaling about the object's pivot, after whatever the parents already do.
        Vector3 c = o->GetTransform()->Position();
        float s = a->VisualScale();
        Vector2 inner{c.x * (1 - s), c.y * (1 - s)};
        node.visualOffset = inner * node.visualScale + node.visualOffset;
        node.visualScale *= s;
        node.alpha *= a->VisualAlpha();
    }
    return node;
}

// What a node hands its children: a scroll area clips them to its viewport.
CanvasNode ForChildren(const CanvasNode& node) {
    CanvasNode children = node;
    if (node.parts.scroll) {
        auto corners = node.rect.WorldCorners(*node.object->GetTransform());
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
    return children;
}

// The state a canvas drawn in its own layer takes over from the objects above it.
CanvasNode Inherited(const GameObject& o) {
    std::vector<GameObject*> above;
    for (const Transform* t = o.GetTransform()->Parent(); t; t = t->Parent()) {
        above.push_back(t->GetGameObject());
    }
    CanvasNode state;
    for (auto it = above.rbegin(); it != above.rend(); ++it) {
        state = ForChildren(Enter(*it, state));
    }
    return state;
}

// Walks the layer of one canvas: a canvas below it that keeps its own order is left for its own turn.
void Walk(GameObject* o, const CanvasNode& parent, const GameObject* layer,
          const std::function<void(const CanvasNode&)>& fn) {
    if (!o->ActiveInHierarchy()) {
        return;
    }
    CanvasNode node = Enter(o, parent);
    if (o != layer && node.parts.canvas && node.parts.canvas->overrideSorting) {
        return;
    }
    fn(node);
    CanvasNode children = ForChildren(node);
    Transform* t = o->GetTransform();
    for (size_t i = 0; i < t->ChildCount(); ++i) {
        Walk(t->Child(i)->GetGameObject(), children, layer, fn);
    }
}

} // namespace

CanvasParts CanvasParts::Of(const GameObject& object) {
    CanvasParts p;
    for (const auto& owned : object.Components()) {
        Component* c = owned.get();
        if (c == object.GetTransform() || !c->IsActiveAndEnabled()) {
            continue;
        }
        TypeRole role = RoleOf(c);
        using K = TypeRole::Kind;
        switch (role.kind) {
        case K::Canvas:
            p.canvas = p.canvas ? p.canvas : static_cast<Canvas*>(c);
            break;
        case K::Rect:
            p.rect = p.rect ? p.rect : static_cast<RectTransform*>(c);
            break;
        case K::Image:
            p.image = p.image ? p.image : static_cast<Image*>(c);
            break;
        case K::Text:
            p.text = p.text ? p.text : static_cast<Text*>(c);
            break;
        case K::Field:
            p.field = p.field ? p.field : static_cast<InputField*>(c);
            break;
        case K::Animator:
            p.animator = p.animator ? p.animator : static_cast<Animator*>(c);
            break;
        case K::Scroll:
            p.scroll = p.scroll ? p.scroll : static_cast<ScrollArea*>(c);
            break;
        case K::Other:
            break;
        }
        p.hasHandler |= role.handler;
        if (role.look && !p.look) {
            p.look = dynamic_cast<const ButtonLookSource*>(c);
        }
    }
    return p;
}

bool CanvasParts::TakesTaps() const {
    return (image && image->raycastTarget) || (text && text->raycastTarget) || hasHandler;
}

namespace {

// Where a canvas stands among its equals: its scene (loaded first), then its path of sibling
// indices from the scene's root, which orders objects as the hierarchy lists them.
std::vector<size_t> HierarchyKey(const Engine& engine, const GameObject& o) {
    std::vector<size_t> key;
    const Transform* t = o.GetTransform();
    for (; t->Parent(); t = t->Parent()) {
        const Transform* p = t->Parent();
        size_t i = 0;
        while (i < p->ChildCount() && p->Child(i) != t) {
            ++i;
        }
        key.push_back(i);
    }
    const GameObject* root = t->GetGameObject();
    const auto& objects = root->GetScene()->Objects();
    auto at = std::find_if(objects.begin(), objects.end(), [&](const auto& p) { return p.get() == root; });
    key.push_back(size_t(at - objects.begin()));
    key.push_back(root->GetScene() == engine.LoadedScene() ? 0 : 1);
    std::reverse(key.begin(), key.end());
    return key;
}

} // namespace

void WalkCanvases(const std::function<void(const CanvasNode&)>& fn) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) {
        return;
    }
    struct Root {
        Canvas* canvas;
        std::vector<size_t> key;
    };
    std::vector<Root> roots;
    for (Canvas* c : Canvas::Enabled()) {
        GameObject* o = c->GetGameObject();
        if (c->IsActiveAndEnabled() && o->GetScene() && LayerOf(*o) == c) {
            roots.push_back({c, HierarchyKey(*engine, *o)});
        }
    }
    std::sort(roots.begin(), roots.end(), [](const Root& a, const Root& b) {
        if (a.canvas->sortOrder != b.canvas->sortOrder) {
            return a.canvas->sortOrder < b.canvas->sortOrder;
        }
        return a.key < b.key;
    });
    for (const Root& r : roots) {
        GameObject* o = r.canvas->GetGameObject();
        Walk(o, Inherited(*o), o, fn);
    }
}

} // namespace kivrana
