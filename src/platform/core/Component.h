#pragma once

#include "platform/core/Object.h"
#include "platform/core/Sequence.h"

#include <cstddef>
#include <string>

namespace kivrana {

class Collider;
class GameObject;
class Transform;
struct TypeInfo;

// A behaviour on a game object. The engine calls, for components on active objects:
// OnCreated once (when the object is first active), OnEnabled / OnDisabled, Start once before the
// first frame step, then FrameStep, LateStep and PhysicsStep while enabled, trigger enter / exit, and
// OnDestroyed when it goes.
class Component : public Object {
public:
    ~Component() override;

    GameObject* GetGameObject() const { return gameObject_; }
    Transform* GetTransform() const;
    const TypeInfo& Type() const { return *type_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, created and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool IsCreated() const { return created_; }
    bool IsStarted() const { return started_; }

    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    virtual void Start() {}
    virtual void FrameStep() {}
    virtual void LateStep() {}
    virtual void PhysicsStep() {}
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    virtual void OnDestroyed() {}
    // Checked after a scene file has set the fields; false with a message rejects the file.
    virtual bool Validate(std::string* problem) const {
        (void)problem;
        return true;
    }

    // Starts a sequence owned by this component; on a hidden object nothing starts (empty handle).
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle& handle);
    void StopAllSequences();

private:
    friend class GameObject;
    friend class Engine;

    GameObject* gameObject_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool listed_ = false; // in the engine's list of live components
    size_t liveIndex_ = 0;
    bool destroyPending_ = false;
};

} // namespace kivrana
