/*
 * Passes a component's enabling and its sequences on to the engine, and answers whether the
 * component is active.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace kivrana {

Component::~Component() = default;

Transform* Component::GetTransform() const {
    return gameObject_ ? gameObject_->GetTransform() : nullptr;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    // Stored first, so that callbacks run by the engine see the new value; with no engine, just
    // the flag changes.
    enabled_ = enabled;
    if (Engine* engine = Engine::CurrentOrNull()) {
        engine->OnComponentEnabledChanged(this, enabled);
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && created_ && gameObject_ && gameObject_->ActiveInHierarchy();
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    return Engine::Current().StartSequence(this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle& handle) {
    if (handle) {
        Engine::Current().StopSequence(handle);
        // Emptied so that a second call with the same handle does nothing.
        handle = SequenceHandle{};
    }
}

void Component::StopAllSequences() {
    Engine::Current().StopSequencesOf(this);
}

} // namespace kivrana
