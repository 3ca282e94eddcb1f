#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Reflection.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace kivrana {

class Scene;
class Transform;

template <class T> bool IsInstanceOf(const Component* c) {
    return dynamic_cast<const T*>(c) != nullptr;
}

// A scene object: name, tag, shown or hidden, a transform and its components.
class GameObject final : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Shows or hides the object and its children; lifecycle calls happen at once.
    void SetActive(bool active);

    Transform* GetTransform() const { return transform_; }
    Scene* GetScene() const { return scene_; }
    // "Root/Child/Grandchild".
    std::string Path() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    Component* GetComponent(const TypeInfo& type, int index = 0) const;
    template <class T> T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T> T* GetComponentAt(int index) const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_ && index-- == 0) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) {
                out.push_back(t);
            }
        }
        return out;
    }
    // This object's, else the first found depth-first among its children.
    template <class T> T* GetComponentInChildren(bool includeHidden = false) const;

    // Adds a component at run time; it is created and enabled at once when the object is shown.
    Component* AddComponent(const TypeInfo& type);
    template <class T> T* AddComponent() {
        const TypeInfo& type = TypeRegistry::Get().FindOrAddAnonymous(
            typeid(T), typeid(T).name(), [] { return std::unique_ptr<Component>(new T()); },
            &IsInstanceOf<T>);
        return static_cast<T*>(AddComponent(type));
    }

    bool IsDestroyPending() const { return destroyPending_; }

    // The first shown object of the loaded scenes with this name (or "A/B" path from a root).
    static GameObject* Find(std::string_view name);

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;

    void AttachComponent(std::unique_ptr<Component> component, const TypeInfo& type);
    void RefreshActiveInHierarchy(bool parentActive);

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false; // set when placed in a live scene
    bool destroyPending_ = false;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class Fn> void ForEachInTree(GameObject* root, Fn&& fn);

} // namespace kivrana

#include "platform/core/Transform.h"

namespace kivrana {

template <class Fn> void ForEachInTree(GameObject* root, Fn&& fn) {
    fn(root);
    Transform* t = root->GetTransform();
    for (size_t i = 0; i < t->ChildCount(); ++i) {
        ForEachInTree(t->Child(i)->GetGameObject(), fn);
    }
}

template <class T> T* GameObject::GetComponentInChildren(bool includeHidden) const {
    if (!includeHidden && !activeInHierarchy_) {
        return nullptr;
    }
    if (T* own = GetComponent<T>()) {
        return own;
    }
    for (size_t i = 0; i < transform_->ChildCount(); ++i) {
        if (T* found = transform_->Child(i)->GetGameObject()->GetComponentInChildren<T>(includeHidden)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace kivrana
