#pragma once

// The game loop and the owner of scenes, clocks, input, sequences and engine modules.
//
// One frame, in this order:
//  1. input is polled (modules, then the scripted timeline);
//  2. fixed physics steps of 0.02 s of game time, as many as the accumulated time needs (capped):
//     each runs every component's PhysicsStep, then the modules' physics step (world step, triggers);
//  3. UI pointer events reach their handlers;
//  4. pending starts, then every FrameStep;
//  5. sequences waiting on time or the next frame resume;
//  6. every LateStep;
//  7. rendering;
//  8. sequences waiting for the end of the frame resume;
//  9. destroys, then a requested scene load (the store is flushed at every scene change).

#include "platform/core/Input.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/core/Sequence.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace kivrana {

class Component;
class GameObject;
class Transform;
class Collider;
class PrefabLibrary;
struct PointerEvent;

// Game time (scaled) and real time; in headless runs real time is virtual and advances per frame.
struct Clock {
    double gameTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    double realTime = 0;
    uint64_t frameCount = 0;
    bool inPhysicsStep = false;
    static constexpr float kPhysicsStep = 0.02f;
};

// A part of the engine outside the core (physics, canvas, renderer, audio, devices).
class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void PollInput(Input& input) { (void)input; }
    virtual void PhysicsStep(float stepTime) { (void)stepTime; }
    virtual void PointerEvents() {}
    virtual void Render() {}
    virtual void SceneLoaded(Scene& scene) { (void)scene; }
    virtual void SceneUnloading(Scene& scene) { (void)scene; }
};

// Receives pointer events: buttons, hold buttons, input fields.
struct PointerEvent {
    int pointerId = 0;
    int button = 0; // 0 primary (left mouse or touch), 1 right, 2 middle
    Vector2 position;
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent& e) { (void)e; }
    virtual void OnPointerUp(const PointerEvent& e) { (void)e; }
    // The pointer pressed on this object moved, wherever it is now.
    virtual void OnPointerDrag(const PointerEvent& e) { (void)e; }
    virtual void OnPointerClick(const PointerEvent& e) { (void)e; }
    virtual void OnTextInput(const std::string& text) { (void)text; }
};

class Engine {
public:
    struct Options {
        bool headless = true;
        std::string resourcesDir;
        uint32_t seed = 0;
    };

    explicit Engine(Options options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* CurrentOrNull();

    const Options& GetOptions() const { return options_; }
    Clock& GetClock() { return clock_; }
    Input& GetInput() { return input_; }
    std::mt19937& Random() { return random_; }
    PrefabLibrary& Prefabs() { return *prefabs_; }

    void AddModule(std::unique_ptr<EngineModule> module);
    template <class T> T* FindModule() const {
        for (const auto& m : modules_) {
            if (auto* t = dynamic_cast<T*>(m.get())) {
                return t;
            }
        }
        return nullptr;
    }

    // Scenes.
    Scene* LoadedScene() const { return loaded_.get(); }
    Scene& PersistentScene() { return persistent_; }
    Scene& AssetScene() { return assets_; }
    // Loads at once (start-up, tests); false with *error on a bad file.
    bool LoadSceneNow(const std::string& name, std::string* error);
    // Loads at the end of this frame.
    void RequestSceneLoad(const std::string& name) { pendingScene_ = name; }
    const std::string& PendingSceneLoad() const { return pendingScene_; }
    // Called after each scene change (the store flush).
    std::function<void()> onSceneChange;

    // Objects.
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Copies an object tree; references inside the tree point at the copies. Runs its lifecycle
    // at once when the copy is shown.
    GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);
    GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation);
    // Copies into a scene without running the lifecycle (scene loading).
    GameObject* CloneInto(GameObject* original, Scene& scene, Transform* parent, CloneMap* map);
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    void DontDestroyOnLoad(GameObject* object);
    GameObject* FindShown(std::string_view name) const;

    // Lifecycle (used by GameObject / Component).
    void ActivateTree(GameObject* root);   // object became active in the hierarchy
    void DeactivateTree(GameObject* root); // object became inactive in the hierarchy
    void OnComponentEnabledChanged(Component* c, bool enabled);
    void OnComponentAdded(Component* c);

    // Sequences.
    SequenceHandle StartSequence(Component* owner, Sequence sequence);
    void StopSequence(SequenceHandle handle);
    void StopSequencesOf(const Component* owner);
    size_t RunningSequenceCount() const;

    // Runs one frame. frameTime is real seconds since the last frame (ignored when headless).
    void Frame(float frameTime = 1.0f / 60.0f);
    bool QuitRequested() const { return quit_; }
    void RequestQuit() { quit_ = true; }
    // A fatal problem (bad scene at run time): the main loop stops and exits with status 2.
    void Fail(const std::string& message);
    const std::string& FailureMessage() const { return failure_; }

    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    int QualityLevel() const { return qualityLevel_; }
    void SetQualityLevel(int level);
    std::function<void(int)> onQualityChanged;

    // Test and tool hooks.
    std::function<void()> onAfterInput;    // scripted input runs here
    std::function<void()> onPointerEvents; // scripted UI events run here
    std::function<void()> onEndOfFrame;    // traces

private:
    struct RunningSequence {
        uint64_t id;
        const Component* owner;
        Sequence::Handle handle;
        bool stopped = false;
        bool running = false;
        bool dead = false;
    };

    void PhysicsSteps();
    void RunStarts();
    void ForEachLive(const std::function<void(Component*)>& fn);
    void ResumeSequences(bool endOfFrame);
    void Resume(RunningSequence* s);
    void List(Component* c);
    void CompactSequences();
    void ProcessDestroys();
    void ProcessSceneLoad();
    void DestroyNow(GameObject* object);
    void RunDestroyLifecycle(GameObject* root);
    void DestroyComponentNow(Component* component);
    void Unlist(Component* c);
    void UnloadScene();

    Options options_;
    Clock clock_;
    Input input_;
    std::mt19937 random_;
    std::unique_ptr<PrefabLibrary> prefabs_;
    std::vector<std::unique_ptr<EngineModule>> modules_;

    std::unique_ptr<Scene> loaded_;
    Scene persistent_{"DontDestroyOnLoad", Scene::Kind::Persistent};
    Scene assets_{"Assets", Scene::Kind::Assets};
    std::string pendingScene_;

    std::vector<Component*> live_; // enabled components on shown objects, created
    std::vector<Component*> pendingStart_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;

    std::vector<std::unique_ptr<RunningSequence>> sequences_;
    uint64_t nextSequenceId_ = 1;

    double physicsAccumulator_ = 0;
    bool quit_ = false;
    std::string failure_;
    int targetFrameRate_ = -1;
    int qualityLevel_ = 3;
};

// Short names for game code.
namespace Time {
inline float DeltaTime() {
    return Engine::Current().GetClock().deltaTime;
}
inline float FixedDeltaTime() {
    return Clock::kPhysicsStep;
}
inline double GameTime() {
    return Engine::Current().GetClock().gameTime;
}
inline double RealtimeSinceStartup() {
    return Engine::Current().GetClock().realTime;
}
inline uint64_t FrameCount() {
    return Engine::Current().GetClock().frameCount;
}
} // namespace Time

namespace RandomRange {
// Uniform integer in [minInclusive, maxExclusive).
int Int(int minInclusive, int maxExclusive);
// Uniform float in [0, 1].
float Value();
} // namespace RandomRange

namespace SceneManager {
inline void LoadScene(const std::string& name) {
    Engine::Current().RequestSceneLoad(name);
}
std::string LoadedSceneName();
} // namespace SceneManager

inline GameObject* Instantiate(GameObject* original) {
    return Engine::Current().Instantiate(original);
}
inline void Destroy(GameObject* object) {
    Engine::Current().Destroy(object);
}
inline void Destroy(Component* component) {
    Engine::Current().Destroy(component);
}
inline void DontDestroyOnLoad(GameObject* object) {
    Engine::Current().DontDestroyOnLoad(object);
}

} // namespace kivrana
