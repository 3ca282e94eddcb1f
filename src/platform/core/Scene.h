#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace kivrana {

class GameObject;

// Children a scene file leaves unbuilt until their parent is first shown (the scene loader's).
class DeferredChildren {
public:
    virtual ~DeferredChildren() = default;
};

// Owns its game objects. The engine keeps the loaded scene, the scene of objects kept across loads,
// and a scene of template assets that never runs.
class Scene {
public:
    enum class Kind { Loaded, Persistent, Assets };

    Scene(std::string name, Kind kind);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    Kind GetKind() const { return kind_; }
    bool Runs() const { return kind_ != Kind::Assets; }
    // Objects of a live scene run their lifecycle; a scene being loaded is not live yet.
    bool IsLive() const { return live_; }
    void SetLive(bool live) { live_ = live && Runs(); }

    // Every object, parents before their children, in creation order.
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }
    std::vector<GameObject*> Roots() const;

    GameObject* Create(std::string name);
    // Moves an object (already detached from its parent) and its subtree into this scene.
    void Adopt(GameObject* root, Scene& from);
    // Deletes the listed objects (the engine has run their lifecycle already).
    void Erase(const std::vector<GameObject*>& doomed);
    void Clear();

    void Defer(const GameObject* parent, std::unique_ptr<DeferredChildren> children);
    bool HasDeferred(const GameObject* parent) const { return deferred_.count(parent) != 0; }
    // The parent's unbuilt children, handed over once; null when it has none.
    std::unique_ptr<DeferredChildren> TakeDeferred(const GameObject* parent);

private:
    std::string name_;
    Kind kind_;
    bool live_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::unordered_map<const GameObject*, std::unique_ptr<DeferredChildren>> deferred_;
};

} // namespace kivrana
