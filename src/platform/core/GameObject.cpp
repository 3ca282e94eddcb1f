/*
 * Builds and tears down scene objects, owns their components and works out when an object counts
 * as shown. The constructor attaches a transform, and the other methods then use transform_
 * unchecked. SetActive finds the parent's state and passes it to RefreshActiveInHierarchy, which
 * hands a real change to the engine. AddComponent also tells the engine, but the constructor's
 * transform is attached without that call.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace kivrana {

GameObject::GameObject(std::string name) : name_(std::move(name)) {
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    const TypeInfo& type = TypeRegistry::Get().FindOrAddAnonymous(
        typeid(Transform), "Transform", [] { return std::unique_ptr<Component>(new Transform()); },
        &IsInstanceOf<Transform>);
    AttachComponent(std::move(transform), type);
}

GameObject::~GameObject() {
    // Children were deleted first; detach from a parent that may still live.
    if (Transform* parent = transform_->Parent()) {
        auto& siblings = parent->children_;
        std::erase(siblings, transform_);
    }
    // Surviving children would otherwise keep a pointer to the transform freed below.
    for (Transform* child : transform_->children_) {
        child->parent_ = nullptr;
    }
    // Components go in reverse order, the transform last.
    while (!components_.empty()) {
        components_.pop_back();
    }
}

std::string GameObject::Path() const {
    std::string path = name_;
    for (Transform* p = transform_->Parent(); p; p = p->Parent()) {
        path = p->GetGameObject()->Name() + "/" + path;
    }
    return path;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    Transform* parent = transform_->Parent();
    // A root has no parent to ask, so its scene decides; without a scene it stays hidden.
    bool parentActive = parent ? parent->GetGameObject()->ActiveInHierarchy() : (scene_ && scene_->IsLive());
    RefreshActiveInHierarchy(parentActive);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    bool now = activeSelf_ && parentActive && scene_ && scene_->IsLive();
    if (now == activeInHierarchy_) {
        return;
    }
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) {
        // With no engine only this object's flag changes: children are not visited and no
        // lifecycle runs.
        activeInHierarchy_ = now;
        return;
    }
    if (now) {
        engine->ActivateTree(this);
    } else {
        engine->DeactivateTree(this);
    }
}

Component* GameObject::GetComponent(const TypeInfo& type, int index) const {
    for (const auto& c : components_) {
        // The index drops only on a match, since && stops earlier. With index 1 the first match
        // lowers it to 0 and the second is returned.
        if (!c->destroyPending_ && type.isInstance && type.isInstance(c.get()) && index-- == 0) {
            return c.get();
        }
    }
    return nullptr;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component, const TypeInfo& type) {
    component->gameObject_ = this;
    component->type_ = &type;
    components_.push_back(std::move(component));
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    std::unique_ptr<Component> component = type.create();
    Component* raw = component.get();
    AttachComponent(std::move(component), type);
    // Attached first, so the engine sees a component with its object and type set.
    if (Engine* engine = Engine::CurrentOrNull()) {
        engine->OnComponentAdded(raw);
    }
    return raw;
}

GameObject* GameObject::Find(std::string_view name) {
    return Engine::Current().FindShown(name);
}

} // namespace kivrana
