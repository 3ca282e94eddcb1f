#pragma once

// Scene and template files (JSON under resources/, format in docs/scenes.md).

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace kivrana {

class Engine;
class GameObject;
class Scene;

// Templates from resources/prefabs/<path>.json, loaded once into the engine's asset scene.
class PrefabLibrary {
public:
    explicit PrefabLibrary(Engine& engine) : engine_(engine) {}
    ~PrefabLibrary();

    // The template's root object, or null with *error naming the file and the JSON path.
    GameObject* Get(const std::string& path, std::string* error);
    // Ids of the objects inside a loaded template ("wheel", "boom/hook").
    const std::unordered_map<std::string, GameObject*>* Ids(const std::string& path) const;

private:
    struct Prefab {
        GameObject* root = nullptr;
        std::unordered_map<std::string, GameObject*> ids;
    };
    Engine& engine_;
    std::unordered_map<std::string, std::unique_ptr<Prefab>> prefabs_;
    std::vector<std::string> loadOrder_; // paths of prefabs_, in the order they were cached
    std::vector<std::string> loading_;
};

// The resource path of a scene's file ("scenes/Menu.json"); false with *error for a name that has
// no file or is no name of one (outside the resources folder).
bool FindSceneFile(const std::string& sceneName, std::string* file, std::string* error);
// Builds the objects of resources/scenes/<name>.json into a scene that is not live yet. The
// children of an object marked "deferred" are left for BuildDeferredChildren.
bool LoadSceneFile(Engine& engine, const std::string& sceneName, Scene& into, std::string* error);
// Builds the deferred children of `parent`, hidden as long as it is; a no-op once they are built or
// when it has none. The engine calls it the first time the parent is shown. False with *error (the
// file and JSON path) on a bad file, and nothing of it is kept.
bool BuildDeferredChildren(Engine& engine, GameObject* parent, std::string* error);

} // namespace kivrana
