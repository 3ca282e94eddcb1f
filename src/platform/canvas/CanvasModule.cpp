/*
 * Queues device events as they arrive and replays them in order in PointerEvents. A press is
 * hit-tested against the elements WalkCanvases visits, and its target, points and scroll area stay
 * in pressed_ under the pointer id until the release. Moves and releases use that record, so a
 * drag stays with the object it began on; only the click tests the point again. The queries walk
 * the canvases afresh on each call, while DrawList keeps its result for the frame.
 */
#include "platform/canvas/CanvasModule.h"

#include "platform/canvas/CanvasWalk.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/ScrollArea.h"
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace kivrana {
namespace {

bool HasHandler(const GameObject& o) {
    return CanvasParts::Of(o).hasHandler;
}

// Starts at the object itself and gives null for null, so a missed HitTest can be passed straight
// in. A disabled component does not end the search; it goes on to the parents.
template <class T> T* NearestUp(GameObject* o) {
    for (Transform* t = o ? o->GetTransform() : nullptr; t; t = t->Parent()) {
        if (T* c = t->GetGameObject()->GetComponent<T>(); c && c->IsActiveAndEnabled()) {
            return c;
        }
    }
    return nullptr;
}

GameObject* HandlerAbove(GameObject* o) {
    for (Transform* t = o ? o->GetTransform() : nullptr; t; t = t->Parent()) {
        if (HasHandler(*t->GetGameObject())) {
            return t->GetGameObject();
        }
    }
    return nullptr;
}

// Calls fn on every live pointer handler of an object; a handler may hide or destroy others.
template <class Fn> void EachHandler(GameObject* o, Fn&& fn) {
    if (!o) {
        return;
    }
    // Gathered before the first call, because a handler that adds or removes components would
    // upset a loop over Components().
    std::vector<Ref<Component>> handlers;
    for (const auto& c : o->Components()) {
        if (dynamic_cast<PointerHandler*>(c.get())) {
            handlers.emplace_back(c.get());
        }
    }
    for (const Ref<Component>& ref : handlers) {
        Component* c = ref.Get();
        if (c && c->IsActiveAndEnabled()) {
            fn(*dynamic_cast<PointerHandler*>(c));
        }
    }
}

// Bounds of the possibly rotated rectangle, cut to the clip. An element wholly clipped away ends
// with min above max: x 100..200 under a clip of 250..400 gives min 250, max 200, which TapTargets
// drops. The centre is not cut, so it can lie outside the box.
ElementBox BoxOfNode(const CanvasNode& node) {
    const Transform& t = *node.object->GetTransform();
    ElementBox box{node.object, {1e30f, 1e30f}, {-1e30f, -1e30f}, {}};
    for (Vector2 p : node.rect.WorldCorners(t)) {
        box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
        box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
    }
    Vector2 middle = (node.rect.LocalMin() + node.rect.LocalMax()) * 0.5f;
    Vector3 c = t.TransformPoint({middle.x, middle.y, 0});
    box.centre = {c.x, c.y};
    if (node.clipped) {
        box.min = {std::max(box.min.x, node.clipMin.x), std::max(box.min.y, node.clipMin.y)};
        box.max = {std::min(box.max.x, node.clipMax.x), std::min(box.max.y, node.clipMax.y)};
    }
    return box;
}

} // namespace

void CanvasModule::PointerDown(int pointerId, int button, Vector2 canvasPoint) {
    queue_.push_back({Event::Kind::Down, pointerId, button, canvasPoint});
}

void CanvasModule::PointerMove(int pointerId, Vector2 canvasPoint) {
    queue_.push_back({Event::Kind::Move, pointerId, 0, canvasPoint});
}

void CanvasModule::PointerUp(int pointerId, int button, Vector2 canvasPoint) {
    queue_.push_back({Event::Kind::Up, pointerId, button, canvasPoint});
}

void CanvasModule::Wheel(Vector2 canvasPoint, float notches) {
    Event e{Event::Kind::Wheel};
    e.point = canvasPoint;
    e.amount = notches;
    queue_.push_back(std::move(e));
}

void CanvasModule::TextInput(const std::string& text) {
    Event e{Event::Kind::Text};
    e.text = text;
    queue_.push_back(std::move(e));
}

void CanvasModule::Key(EditKey key) {
    Event e{Event::Kind::Key};
    e.key = key;
    queue_.push_back(std::move(e));
}

GameObject* CanvasModule::HitTest(Vector2 canvasPoint) {
    GameObject* top = nullptr;
    WalkCanvases([&](const CanvasNode& node) {
        // The point is tested against the rectangle without visualScale and visualOffset, so a
        // running animation does not move the tap area.
        if (node.InsideClip(canvasPoint) && node.parts.TakesTaps() &&
            node.rect.Contains(*node.object->GetTransform(), canvasPoint)) {
            top = node.object; // later nodes are drawn above earlier ones
        }
    });
    return top;
}

bool CanvasModule::Covers(Vector2 canvasPoint) const {
    bool covered = false;
    WalkCanvases([&](const CanvasNode& node) {
        const Image* image = node.parts.image;
        bool drawn = image && image->color.a * node.alpha > 0;
        covered = covered || (node.InsideClip(canvasPoint) && (drawn || node.parts.TakesTaps()) &&
                              node.rect.Contains(*node.object->GetTransform(), canvasPoint));
    });
    return covered;
}

bool CanvasModule::Scrolls(Vector2 canvasPoint) const {
    return NearestUp<ScrollArea>(HitTest(canvasPoint)) != nullptr;
}

GameObject* CanvasModule::HandlerAt(Vector2 canvasPoint) {
    return HandlerAbove(HitTest(canvasPoint));
}

std::optional<ElementBox> CanvasModule::BoxOf(const GameObject& object) {
    std::optional<ElementBox> box;
    WalkCanvases([&](const CanvasNode& node) {
        if (node.object == &object) {
            box = BoxOfNode(node);
        }
    });
    return box;
}

std::vector<ElementBox> CanvasModule::TapTargets() {
    std::vector<ElementBox> boxes;
    WalkCanvases([&](const CanvasNode& node) {
        if (!node.parts.TakesTaps()) {
            return;
        }
        ElementBox box = BoxOfNode(node);
        if (box.min.x < box.max.x && box.min.y < box.max.y) {
            boxes.push_back(box);
        }
    });
    return boxes;
}

const CanvasDrawList& CanvasModule::DrawList() {
    uint64_t frame = Engine::Current().GetClock().frameCount;
    // The stamp starts at the largest uint64_t, so the first call builds even in frame 0. Changes
    // made after that call show in the next frame's list.
    if (frame != drawListFrame_) {
        BuildCanvasDrawList(drawList_);
        drawListFrame_ = frame;
    }
    return drawList_;
}

void CanvasModule::PointerEvents() {
    // Taken out whole before the loop, so an event fed in by a handler waits for the next call
    // instead of growing the vector being walked.
    auto events = std::move(queue_);
    queue_.clear();
    for (const Event& e : events) {
        switch (e.kind) {
        case Event::Kind::Down:
            Down(e);
            break;
        case Event::Kind::Move:
            Move(e);
            break;
        case Event::Kind::Up:
            Up(e);
            break;
        case Event::Kind::Wheel:
            if (ScrollArea* area = NearestUp<ScrollArea>(HitTest(e.point))) {
                area->Wheel(e.amount);
            }
            break;
        case Event::Kind::Text:
            // Focus is read for each event, so a press earlier in the batch already counts; text
            // with no focused field is dropped.
            if (PointerHandler* field = FocusedTextReceiver()) {
                field->OnTextInput(e.text);
            }
            break;
        case Event::Kind::Key:
            if (InputField* field = InputField::Focused()) {
                field->Key(e.key);
            }
            break;
        }
    }
}

void CanvasModule::Down(const Event& e) {
    // A pointer id holds one press at a time, so a second Down, such as another mouse button,
    // first ends the earlier one with the button it began with. This comes before HitTest because
    // the release handlers may change what is shown.
    if (pressed_.count(e.pointerId)) {
        Up(Event{Event::Kind::Up, e.pointerId, pressed_[e.pointerId].button, e.point});
    }
    GameObject* hit = HitTest(e.point);
    GameObject* target = HandlerAbove(hit);
    InputField* focused = InputField::Focused();
    if (focused && (!target || !target->GetComponent<InputField>())) {
        focused->Blur();
    }
    // Stored even when target is null, and the area is searched from hit, so dragging an element
    // without handlers still scrolls.
    pressed_[e.pointerId] = Pressed{target, e.button, e.point, e.point, NearestUp<ScrollArea>(hit), false};
    PointerEvent pe{e.pointerId, e.button, e.point};
    EachHandler(target, [&](PointerHandler& h) { h.OnPointerDown(pe); });
}

void CanvasModule::Move(const Event& e) {
    auto it = pressed_.find(e.pointerId);
    if (it == pressed_.end()) {
        return;
    }
    Pressed& p = it->second;
    ScrollArea* area = p.scroll.Get();
    // Measured from the start, so slow moves add up. With steps of 4 units the distances are 4, 8
    // and 12: the third passes the threshold of 10 and scrolls by its own 4, without making up the
    // first 8.
    if (area && !p.dragging && std::hypot(e.point.x - p.start.x, e.point.y - p.start.y) > kDragThreshold) {
        p.dragging = true;
    }
    if (area && p.dragging) {
        area->ScrollBy(e.point - p.last);
    }
    p.last = e.point;
    PointerEvent pe{e.pointerId, p.button, e.point};
    EachHandler(p.target.Get(), [&](PointerHandler& h) { h.OnPointerDrag(pe); });
}

void CanvasModule::Up(const Event& e) {
    auto it = pressed_.find(e.pointerId);
    if (it == pressed_.end()) {
        return;
    }
    // Copied and erased before any handler runs, so the press is already over for whatever a
    // handler does, and p does not depend on the map.
    Pressed p = it->second;
    pressed_.erase(it);
    GameObject* target = p.target.Get();
    // Null when the press reached no handler or the target is gone since.
    if (!target) {
        return;
    }
    PointerEvent pe{e.pointerId, p.button, e.point};
    EachHandler(target, [&](PointerHandler& h) { h.OnPointerUp(pe); });
    // The target is read again because OnPointerUp may have destroyed it, and HandlerAt walks
    // again, so one that was just hidden gets no click.
    if (!p.dragging && p.target.Get() && HandlerAt(e.point) == p.target.Get()) {
        EachHandler(p.target.Get(), [&](PointerHandler& h) { h.OnPointerClick(pe); });
    }
}

} // namespace kivrana
