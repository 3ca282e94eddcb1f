/*
 * Keeps the enabled listeners in one shared list in the order they were enabled, so the last entry
 * is current and disabling it hands the role back to the one before.
 */
#include "platform/audio/AudioListener.h"

#include "platform/core/Register.h"

#include <algorithm>
#include <vector>

namespace kivrana {
namespace {

std::vector<AudioListener*>& Listeners() {
    static std::vector<AudioListener*> listeners;
    return listeners;
}

} // namespace

AudioListener* AudioListener::Current() {
    return Listeners().empty() ? nullptr : Listeners().back();
}

void AudioListener::OnEnabled() {
    Listeners().push_back(this);
}

void AudioListener::OnDisabled() {
    std::erase(Listeners(), this);
}

AudioListener::~AudioListener() {
    // Covers a listener destroyed while still listed; erasing an absent pointer does nothing.
    std::erase(Listeners(), this);
}

KIVRANA_COMPONENT(AudioListener) {}

} // namespace kivrana
