/*
 * Owns game objects and the table of children still to be built. Objects sit in one vector with
 * parents before children, and removal relies on that order: it runs from the back, so a child is
 * destroyed before its parent. The deferred table is keyed by object address, which is why
 * adopting, erasing and clearing update it along with the vector.
 */
#include "platform/core/Scene.h"

#include "platform/core/GameObject.h"

#include <algorithm>
#include <unordered_set>

namespace kivrana {

Scene::Scene(std::string name, Kind kind) : name_(std::move(name)), kind_(kind) {}

Scene::~Scene() {
    Clear();
}

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_) {
        if (!o->GetTransform()->Parent()) {
            roots.push_back(o.get());
        }
    }
    return roots;
}

GameObject* Scene::Create(std::string name) {
    auto object = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = object.get();
    raw->scene_ = this;
    // The vector may reallocate as it grows, but the object itself stays at its address, so raw
    // remains good.
    objects_.push_back(std::move(object));
    return raw;
}

void Scene::Adopt(GameObject* root, Scene& from) {
    std::unordered_set<GameObject*> moving;
    ForEachInTree(root, [&](GameObject* o) { moving.insert(o); });
    auto& src = from.objects_;
    // Keep the original order: parents stay before children.
    auto split =
        std::stable_partition(src.begin(), src.end(), [&](const auto& o) { return !moving.count(o.get()); });
    // Here from must be another scene, since objects_ grows while src is being walked.
    for (auto it = split; it != src.end(); ++it) {
        (*it)->scene_ = this;
        if (auto children = from.TakeDeferred(it->get())) {
            deferred_[it->get()] = std::move(children);
        }
        objects_.push_back(std::move(*it));
    }
    src.erase(split, src.end());
}

void Scene::Erase(const std::vector<GameObject*>& doomed) {
    if (doomed.empty()) {
        return;
    }
    // The set makes duplicates in doomed harmless. Children of a listed object are not added, so
    // the caller has to list whole subtrees.
    std::unordered_set<GameObject*> set(doomed.begin(), doomed.end());
    // Children go before parents so that no transform outlives its parent.
    std::vector<std::unique_ptr<GameObject>> removed;
    auto split = std::stable_partition(objects_.begin(), objects_.end(),
                                       [&](const auto& o) { return !set.count(o.get()); });
    for (auto it = split; it != objects_.end(); ++it) {
        removed.push_back(std::move(*it));
    }
    objects_.erase(split, objects_.end());
    for (auto it = removed.rbegin(); it != removed.rend(); ++it) {
        // Done before the object is freed, since a new object at the same address would otherwise
        // inherit the entry.
        deferred_.erase(it->get());
        it->reset();
    }
}

void Scene::Clear() {
    deferred_.clear();
    while (!objects_.empty()) {
        objects_.pop_back();
    }
}

void Scene::Defer(const GameObject* parent, std::unique_ptr<DeferredChildren> children) {
    deferred_[parent] = std::move(children);
}

std::unique_ptr<DeferredChildren> Scene::TakeDeferred(const GameObject* parent) {
    auto it = deferred_.find(parent);
    if (it == deferred_.end()) {
        return nullptr;
    }
    std::unique_ptr<DeferredChildren> children = std::move(it->second);
    deferred_.erase(it);
    return children;
}

} // namespace kivrana
