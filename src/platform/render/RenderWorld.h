#pragma once

#include <algorithm>
#include <vector>

namespace kivrana {

class Camera;
class Light;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class RenderSettings;

// The drawable components that are enabled on shown objects; each joins on enable, leaves on disable.
class RenderWorld {
public:
    static RenderWorld& Get();

    std::vector<MeshRenderer*> meshes;
    std::vector<Light*> lights;
    std::vector<LineRenderer*> lines;
    std::vector<ParticleSystem*> particles;
    std::vector<Camera*> cameras;
    std::vector<RenderSettings*> settings;

    template <class T> static void Join(std::vector<T*>& list, T* item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) {
            list.push_back(item);
        }
    }
    template <class T> static void Leave(std::vector<T*>& list, T* item) { std::erase(list, item); }
};

} // namespace kivrana
