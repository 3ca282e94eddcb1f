/*
 * Owns the scenes and drives each frame: time, input, physics steps, pointer events, frame steps,
 * sequences, late steps and rendering, in that order. Components enter the live list when they are
 * enabled on an active object, get Start from a queue, and are then stepped through ForEachLive.
 * Callbacks may add, hide or destroy things while lists are being walked, so removal leaves holes,
 * and destruction and pending scene loads wait for the end of the frame. Loading replaces the
 * loaded scene, while the persistent scene lasts as long as the engine.
 */
#include "platform/core/Engine.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace kivrana {
namespace {

Engine* gCurrent = nullptr;
constexpr int kMaxPhysicsStepsPerFrame = 5;
// Absorbs rounding in summed times: a wait until 1 ends at 0.9999999999 and not a frame later.
constexpr double kTimeEpsilon = 1e-9;

std::string TwoDecimals(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

} // namespace

// options_ must be declared before random_ in the class, since members are initialised in that
// order and the seed is read from options_. The persistent scene is live from the start, so
// objects created with no scene loaded can become active.
Engine::Engine(Options options) : options_(std::move(options)), random_(options_.seed) {
    gCurrent = this;
    prefabs_ = std::make_unique<PrefabLibrary>(*this);
    persistent_.SetLive(true);
}

// Lifecycle calls come first, while modules, prefabs and assets still exist. Coroutines left over
// are destroyed next, before the persistent scene is cleared.
Engine::~Engine() {
    UnloadScene();
    for (GameObject* root : persistent_.Roots()) {
        RunDestroyLifecycle(root);
    }
    for (auto& s : sequences_) {
        if (!s->dead && s->handle) {
            s->handle.destroy();
        }
    }
    sequences_.clear();
    persistent_.Clear();
    prefabs_.reset();
    assets_.Clear();
    modules_.clear();
    if (gCurrent == this) {
        gCurrent = nullptr;
    }
}

Engine& Engine::Current() {
    if (!gCurrent) {
        std::fprintf(stderr, "no engine is running\n");
        std::abort();
    }
    return *gCurrent;
}

Engine* Engine::CurrentOrNull() {
    return gCurrent;
}

void Engine::AddModule(std::unique_ptr<EngineModule> module) {
    modules_.push_back(std::move(module));
}

// ---- scenes ----

bool Engine::LoadSceneNow(const std::string& name, std::string* error) {
    // The new scene is read in full before the old one is unloaded, so on a failure this returns
    // with loaded_ unchanged.
    auto next = std::make_unique<Scene>(name, Scene::Kind::Loaded);
    if (!LoadSceneFile(*this, name, *next, error)) {
        return false;
    }
    UnloadScene();
    loaded_ = std::move(next);
    for (auto& m : modules_) {
        m->SceneLoaded(*loaded_);
    }
    // ActivateTree skips objects of a scene that is not live, so this must come before the roots
    // are refreshed. The modules have been told by then.
    loaded_->SetLive(true);
    for (GameObject* root : loaded_->Roots()) {
        root->RefreshActiveInHierarchy(true);
    }
    if (onSceneChange) {
        onSceneChange();
    }
    Log::Info("scene \"" + name + "\" loaded at t=" + TwoDecimals(clock_.realTime));
    return true;
}

void Engine::UnloadScene() {
    if (!loaded_) {
        return;
    }
    for (auto& m : modules_) {
        m->SceneUnloading(*loaded_);
    }
    for (GameObject* root : loaded_->Roots()) {
        RunDestroyLifecycle(root);
    }
    loaded_->SetLive(false);
    loaded_.reset();
}

void Engine::ProcessSceneLoad() {
    if (pendingScene_.empty()) {
        return;
    }
    // Taken out before the load, so that a scene requested by a callback of the new scene stays
    // pending until the end of the next frame.
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    std::string error;
    if (!LoadSceneNow(name, &error)) {
        Fail(error);
    }
}

void Engine::Fail(const std::string& message) {
    if (failure_.empty()) {
        failure_ = message;
    }
    quit_ = true;
}

void Engine::SetQualityLevel(int level) {
    qualityLevel_ = std::clamp(level, 0, 5);
    if (onQualityChanged) {
        onQualityChanged(qualityLevel_);
    }
}

// ---- objects ----

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
    Scene* scene = parent ? parent->GetGameObject()->GetScene() : (loaded_ ? loaded_.get() : &persistent_);
    GameObject* object = scene->Create(std::move(name));
    object->activeSelf_ = true;
    if (parent) {
        object->GetTransform()->parent_ = parent;
        parent->children_.push_back(object->GetTransform());
        object->GetTransform()->Invalidate();
    }
    bool parentActive = parent ? parent->GetGameObject()->ActiveInHierarchy() : scene->IsLive();
    object->RefreshActiveInHierarchy(parentActive);
    return object;
}

// Copies a tree in two passes. The first creates nodes and components and maps the originals to
// their copies; the second copies fields with the finished map, so a reference to another part of
// the tree can be turned to the matching copy even if that part was built later. The new
// components are not yet created in the lifecycle sense: the caller must refresh the root's
// activity for that to begin.
GameObject* Engine::CloneInto(GameObject* original, Scene& scene, Transform* parent, CloneMap* map) {
    std::vector<std::pair<Component*, Component*>> pairs;
    CloneMap localMap;
    CloneMap& m = map ? *map : localMap;

    auto cloneNode = [&](auto& self, GameObject* src, Transform* newParent) -> GameObject* {
        GameObject* copy = scene.Create(src->Name());
        copy->tag_ = src->tag_;
        copy->activeSelf_ = src->activeSelf_;
        Transform* t = copy->GetTransform();
        Transform* st = src->GetTransform();
        t->localPosition_ = st->localPosition_;
        t->localRotation_ = st->localRotation_;
        t->localScale_ = st->localScale_;
        if (newParent) {
            t->parent_ = newParent;
            newParent->children_.push_back(t);
        }
        t->Invalidate();
        m.Add(src, copy);
        m.Add(st, t);
        for (const auto& c : src->components_) {
            if (c.get() == st || c->destroyPending_) {
                continue;
            }
            std::unique_ptr<Component> cc = c->type_->create();
            Component* raw = cc.get();
            raw->enabled_ = c->enabled_;
            copy->AttachComponent(std::move(cc), *c->type_);
            m.Add(c.get(), raw);
            pairs.emplace_back(raw, c.get());
        }
        for (size_t i = 0; i < st->ChildCount(); ++i) {
            self(self, st->Child(i)->GetGameObject(), t);
        }
        return copy;
    };

    // The root stays hidden while its tree is built, so no lifecycle call sees half a copy.
    bool rootActive = original->activeSelf_;
    GameObject* root = cloneNode(cloneNode, original, parent);
    root->activeSelf_ = false;
    for (auto& [dst, src] : pairs) {
        for (const FieldInfo& f : src->type_->fields) {
            f.copy(dst, src, m);
        }
    }
    root->activeSelf_ = rootActive;
    return root;
}

GameObject* Engine::Instantiate(GameObject* original, Transform* parent) {
    if (!original) {
        return nullptr;
    }
    Scene* scene = parent ? parent->GetGameObject()->GetScene() : (loaded_ ? loaded_.get() : &persistent_);
    GameObject* copy = CloneInto(original, *scene, parent, nullptr);
    bool parentActive = parent ? parent->GetGameObject()->ActiveInHierarchy() : scene->IsLive();
    copy->RefreshActiveInHierarchy(parentActive);
    return copy;
}

GameObject* Engine::Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation) {
    if (!original) {
        return nullptr;
    }
    Scene* scene = loaded_ ? loaded_.get() : &persistent_;
    GameObject* copy = CloneInto(original, *scene, nullptr, nullptr);
    // Placed before activation, so that OnCreated and OnEnabled already find the final position.
    copy->GetTransform()->SetPositionAndRotation(position, rotation);
    copy->RefreshActiveInHierarchy(scene->IsLive());
    return copy;
}

void Engine::Destroy(GameObject* object) {
    if (!object || object->destroyPending_) {
        return;
    }
    // The work waits for ProcessDestroys at the end of the frame, so callbacks still running can
    // use the object. The flag keeps a second call from queueing it again.
    object->destroyPending_ = true;
    destroyQueue_.emplace_back(object);
}

void Engine::Destroy(Component* component) {
    if (!component || component->destroyPending_ || component == component->GetTransform()) {
        return;
    }
    component->destroyPending_ = true;
    componentDestroyQueue_.emplace_back(component);
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object) {
        return;
    }
    // The whole tree moves, even when a child is passed.
    GameObject* root = object->GetTransform()->Root()->GetGameObject();
    Scene* from = root->GetScene();
    if (from == &persistent_ || !from || !from->Runs()) {
        return;
    }
    persistent_.Adopt(root, *from);
}

// Looks in the loaded scene before the persistent one and returns shown objects. A plain name
// matches at any depth; "Canvas/Panel/Title" needs a root "Canvas" and passes "Panel/Title" to
// Transform::Find. When one root has no shown match, the next root of that name is tried.
GameObject* Engine::FindShown(std::string_view name) const {
    const Scene* scenes[] = {loaded_.get(), &persistent_};
    size_t slash = name.find('/');
    for (const Scene* scene : scenes) {
        if (!scene) {
            continue;
        }
        if (slash == std::string_view::npos) {
            for (const auto& o : scene->Objects()) {
                if (o->ActiveInHierarchy() && o->Name() == name) {
                    return o.get();
                }
            }
            continue;
        }
        for (GameObject* root : scene->Roots()) {
            if (root->Name() != name.substr(0, slash)) {
                continue;
            }
            Transform* found = root->GetTransform()->Find(name.substr(slash + 1));
            if (found && found->GetGameObject()->ActiveInHierarchy()) {
                return found->GetGameObject();
            }
        }
    }
    return nullptr;
}

// ---- lifecycle ----

void Engine::List(Component* c) {
    c->listed_ = true;
    c->liveIndex_ = live_.size();
    live_.push_back(c);
}

// Leaves a null in the slot, since ForEachLive may be walking the list and erasing would shift the
// components after it. Frame closes the holes and renumbers liveIndex_.
void Engine::Unlist(Component* c) {
    if (!c->listed_) {
        return;
    }
    c->listed_ = false;
    if (c->liveIndex_ < live_.size() && live_[c->liveIndex_] == c) {
        live_[c->liveIndex_] = nullptr;
    }
}

// Works in two passes: the newly shown tree is marked active first, then callbacks run, so an
// OnCreated sees its shown children as active already. A node that is itself hidden is left out
// together with its children, and so is one already active.
void Engine::ActivateTree(GameObject* root) {
    std::vector<GameObject*> nodes;
    auto collect = [&](auto& self, GameObject* o, bool parentActive) -> void {
        bool active = o->activeSelf_ && parentActive && o->scene_ && o->scene_->IsLive();
        if (!active || o->activeInHierarchy_) {
            return;
        }
        // Built while the object still counts as hidden, so that nothing of it runs half made.
        if (std::string error; !BuildDeferredChildren(*this, o, &error)) {
            Fail(error);
        }
        o->activeInHierarchy_ = true;
        nodes.push_back(o);
        Transform* t = o->GetTransform();
        for (size_t i = 0; i < t->ChildCount(); ++i) {
            self(self, t->Child(i)->GetGameObject(), true);
        }
    };
    Transform* parent = root->GetTransform()->Parent();
    collect(collect, root, parent ? parent->GetGameObject()->activeInHierarchy_ : true);

    for (GameObject* o : nodes) {
        // Indexed, with the size read anew, because a callback may add components and move the
        // vector's storage.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            if (!o->activeInHierarchy_) {
                break; // a callback hid it again
            }
            Component* c = o->components_[i].get();
            if (c == o->transform_ || c->destroyPending_) {
                continue;
            }
            if (!c->created_) {
                // Set before the call, so that SetEnabled(true) inside OnCreated lists the
                // component at once; the listed_ test below then prevents a second OnEnabled.
                c->created_ = true;
                c->OnCreated();
                if (!o->activeInHierarchy_) {
                    break;
                }
            }
            if (c->enabled_ && !c->listed_) {
                List(c);
                c->OnEnabled();
                if (!c->started_) {
                    pendingStart_.push_back(c);
                }
            }
        }
    }
}

// Marks the tree hidden before OnDisabled calls begin. Sequences are ended, not paused, so showing
// the object again does not bring them back. Disabling a component alone goes through
// OnComponentEnabledChanged, which leaves its sequences running.
void Engine::DeactivateTree(GameObject* root) {
    std::vector<GameObject*> nodes;
    auto collect = [&](auto& self, GameObject* o) -> void {
        if (!o->activeInHierarchy_) {
            return;
        }
        o->activeInHierarchy_ = false;
        nodes.push_back(o);
        Transform* t = o->GetTransform();
        for (size_t i = 0; i < t->ChildCount(); ++i) {
            self(self, t->Child(i)->GetGameObject());
        }
    };
    collect(collect, root);
    for (GameObject* o : nodes) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            StopSequencesOf(c);
            if (c->listed_) {
                Unlist(c);
                c->OnDisabled();
            }
        }
    }
}

void Engine::OnComponentEnabledChanged(Component* c, bool enabled) {
    if (!c->created_ || !c->gameObject_ || !c->gameObject_->activeInHierarchy_ || c->destroyPending_) {
        return;
    }
    if (enabled && !c->listed_) {
        List(c);
        c->OnEnabled();
        if (!c->started_) {
            pendingStart_.push_back(c);
        }
    } else if (!enabled && c->listed_) {
        Unlist(c);
        c->OnDisabled();
    }
}

void Engine::OnComponentAdded(Component* c) {
    GameObject* o = c->gameObject_;
    if (!o->activeInHierarchy_) {
        return;
    }
    c->created_ = true;
    c->OnCreated();
    if (c->enabled_ && o->activeInHierarchy_ && !c->listed_) {
        List(c);
        c->OnEnabled();
        pendingStart_.push_back(c);
    }
}

// The size is read anew, so components queued by a Start are started in the same pass. A component
// enabled, disabled and enabled again is queued twice, and started_ turns the second entry into
// nothing.
void Engine::RunStarts() {
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (c && c->listed_ && !c->started_) {
            c->started_ = true;
            c->Start();
        }
    }
    pendingStart_.clear();
}

void Engine::ForEachLive(const std::function<void(Component*)>& fn) {
    // Fixed at the start: components listed during the pass wait for a later one. Those without
    // Start yet are skipped, so a component added in FrameStep gets its first step in the next
    // frame.
    size_t n = live_.size();
    for (size_t i = 0; i < n && i < live_.size(); ++i) {
        Component* c = live_[i];
        if (c && c->started_) {
            fn(c);
        }
    }
}

void Engine::RunDestroyLifecycle(GameObject* root) {
    if (root->activeInHierarchy_) {
        DeactivateTree(root);
    }
    std::vector<GameObject*> nodes;
    ForEachInTree(root, [&](GameObject* o) { nodes.push_back(o); });
    for (GameObject* o : nodes) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            StopSequencesOf(c);
            Unlist(c);
            // pendingStart_ holds plain pointers, so the component must leave it before it is
            // freed.
            std::erase(pendingStart_, c);
            if (c->created_) {
                // Cleared first, so that OnDestroyed runs once, and not at all for a component
                // that was never created.
                c->created_ = false;
                c->OnDestroyed();
            }
        }
    }
}

void Engine::DestroyNow(GameObject* object) {
    RunDestroyLifecycle(object);
    std::vector<GameObject*> nodes;
    ForEachInTree(object, [&](GameObject* o) { nodes.push_back(o); });
    object->GetScene()->Erase(nodes);
}

void Engine::DestroyComponentNow(Component* c) {
    StopSequencesOf(c);
    if (c->listed_) {
        Unlist(c);
        c->OnDisabled();
    }
    std::erase(pendingStart_, c);
    if (c->created_) {
        c->created_ = false;
        c->OnDestroyed();
    }
    auto& list = c->gameObject_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
    if (it != list.end()) {
        list.erase(it);
    }
}

void Engine::ProcessDestroys() {
    // Callbacks can queue more, so this repeats until both queues are empty, working on a
    // moved-out batch each time. The null test covers an object already gone with its parent.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& ref : components) {
            if (Component* c = ref.Get()) {
                DestroyComponentNow(c);
            }
        }
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : objects) {
            if (GameObject* o = ref.Get()) {
                DestroyNow(o);
            }
        }
    }
}

// ---- sequences ----

SequenceHandle Engine::StartSequence(Component* owner, Sequence sequence) {
    // The engine owns the coroutine from here, so a refused one must be destroyed by hand.
    Sequence::Handle h = sequence.Release();
    if (!h) {
        return {};
    }
    if (!owner || !owner->gameObject_ || !owner->gameObject_->activeInHierarchy_) {
        Log::Warning("a sequence of a hidden object was not started");
        h.destroy();
        return {};
    }
    auto s = std::make_unique<RunningSequence>(RunningSequence{nextSequenceId_++, owner, h});
    RunningSequence* raw = s.get();
    sequences_.push_back(std::move(s));
    // Runs up to the first wait before returning. raw stays valid if more sequences start
    // meanwhile, because the vector holds pointers and dead entries stay until CompactSequences.
    Resume(raw);
    return SequenceHandle{raw->id};
}

void Engine::Resume(RunningSequence* s) {
    s->running = true;
    // Reset so that an old wait is not read again; a sequence that suspends without setting a new
    // one is never ready.
    s->handle.promise().wait = WaitKind::None;
    s->handle.resume();
    s->running = false;
    // A coroutine must not be destroyed while it runs, so a stop from inside it just sets stopped,
    // and its frame is freed here once it has suspended.
    if (s->stopped || s->handle.done()) {
        s->handle.destroy();
        s->dead = true;
    }
}

void Engine::StopSequence(SequenceHandle handle) {
    for (auto& s : sequences_) {
        if (s->id == handle.id && !s->dead) {
            if (s->running) {
                s->stopped = true;
            } else {
                s->handle.destroy();
                s->dead = true;
            }
            return;
        }
    }
}

void Engine::StopSequencesOf(const Component* owner) {
    for (auto& s : sequences_) {
        if (s->owner == owner && !s->dead) {
            if (s->running) {
                s->stopped = true;
            } else {
                s->handle.destroy();
                s->dead = true;
            }
        }
    }
}

size_t Engine::RunningSequenceCount() const {
    return size_t(
        std::count_if(sequences_.begin(), sequences_.end(), [](const auto& s) { return !s->dead; }));
}

void Engine::ResumeSequences(bool endOfFrame) {
    // Sequences started during the pass have already run to their first wait and are not looked at
    // again here.
    size_t n = sequences_.size();
    for (size_t i = 0; i < n; ++i) {
        RunningSequence* s = sequences_[i].get();
        if (s->dead || s->stopped) {
            continue;
        }
        const auto& p = s->handle.promise();
        bool ready = false;
        switch (p.wait) {
        // Game time stands still at a time scale of 0, so these waits hold while real-time waits
        // go on.
        case WaitKind::GameTime:
            ready = !endOfFrame && clock_.gameTime + kTimeEpsilon >= p.until;
            break;
        case WaitKind::RealTime:
            ready = !endOfFrame && clock_.realTime + kTimeEpsilon >= p.until;
            break;
        case WaitKind::NextFrame:
            ready = !endOfFrame && clock_.frameCount >= p.frame;
            break;
        case WaitKind::EndOfFrame:
            ready = endOfFrame && clock_.frameCount >= p.frame;
            break;
        case WaitKind::None:
            break;
        }
        if (ready) {
            Resume(s);
        }
    }
}

void Engine::CompactSequences() {
    std::erase_if(sequences_, [](const auto& s) { return s->dead; });
}

// ---- the frame ----

void Engine::PhysicsSteps() {
    RunStarts();
    physicsAccumulator_ += clock_.deltaTime;
    int steps = 0;
    // A frame worth 2.5 steps runs two and keeps half a step for the next. With 8 due, five run,
    // and the 3 left over are cut to 1 below.
    while (physicsAccumulator_ + kTimeEpsilon >= Clock::kPhysicsStep && steps < kMaxPhysicsStepsPerFrame) {
        clock_.inPhysicsStep = true;
        ForEachLive([](Component* c) { c->PhysicsStep(); });
        for (auto& m : modules_) {
            m->PhysicsStep(Clock::kPhysicsStep);
        }
        clock_.inPhysicsStep = false;
        physicsAccumulator_ -= Clock::kPhysicsStep;
        ++steps;
    }
    if (steps == kMaxPhysicsStepsPerFrame) {
        // A long frame does not snowball into ever more steps.
        physicsAccumulator_ = std::min<double>(physicsAccumulator_, Clock::kPhysicsStep);
    }
}

void Engine::Frame(float frameTime) {
    // Between frames the count names the last frame run; inside one, the frame running.
    ++clock_.frameCount;
    // Headless runs ignore frameTime and advance by a fixed 1/60 s.
    float realStep = options_.headless ? 1.0f / 60.0f : std::max(frameTime, 0.0f);
    clock_.realTime += realStep;
    // A frame of 0.5 s at time scale 2 adds 0.5 to real time, but deltaTime is 0.1 * 2 = 0.2, and
    // game time moves by that.
    clock_.unscaledDeltaTime = std::min(realStep, 0.1f);
    clock_.deltaTime = clock_.unscaledDeltaTime * clock_.timeScale;
    clock_.gameTime += clock_.deltaTime;

    // Live list holes from last frame are closed before anything iterates it.
    if (std::count(live_.begin(), live_.end(), nullptr) > 0) {
        // Erasing shifts the components behind a hole, so liveIndex_ must be renumbered or Unlist
        // would miss their slots.
        std::erase(live_, nullptr);
        for (size_t i = 0; i < live_.size(); ++i) {
            live_[i]->liveIndex_ = i;
        }
    }

    for (auto& m : modules_) {
        m->PollInput(input_);
    }
    if (onAfterInput) {
        onAfterInput();
    }
    input_.BeginFrame();

    PhysicsSteps();

    for (auto& m : modules_) {
        m->PointerEvents();
    }
    if (onPointerEvents) {
        onPointerEvents();
    }

    // Run a second time for components that physics or pointer events brought in after
    // PhysicsSteps ran its own.
    RunStarts();
    ForEachLive([](Component* c) { c->FrameStep(); });

    ResumeSequences(false);

    ForEachLive([](Component* c) { c->LateStep(); });

    for (auto& m : modules_) {
        m->Render();
    }

    ResumeSequences(true);
    if (onEndOfFrame) {
        onEndOfFrame();
    }

    // Destroys come before a scene load, so queued objects are handled while their scene still
    // exists. Dead sequences are dropped last, when no pass over the list is running.
    ProcessDestroys();
    ProcessSceneLoad();
    CompactSequences();
}

// ---- short names ----

int RandomRange::Int(int minInclusive, int maxExclusive) {
    // An empty range gives the lower bound and draws nothing from the generator. The distribution
    // includes both ends, hence the - 1 below: Int(0, 3) gives 0, 1 or 2.
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Engine::Current().Random());
}

float RandomRange::Value() {
    std::uniform_real_distribution<float> d(0.0f, 1.0f);
    return d(Engine::Current().Random());
}

std::string SceneManager::LoadedSceneName() {
    Scene* s = Engine::Current().LoadedScene();
    return s ? s->Name() : std::string();
}

} // namespace kivrana
