/*
 * Plays a clip on its object's own audio source, then waits out the clip and returns the object to
 * its pool.
 */
#include "sound/SoundFx.h"

#include "platform/core/GameObject.h"
#include "platform/core/Register.h"
#include "sound/ObjectPool.h"
#include "sound/PooledObject.h"

namespace kivrana {

void SoundFx::OnCreated() {
    audioSource = GetGameObject()->GetComponent<AudioSource>();
}

void SoundFx::Play(std::shared_ptr<AudioClip> clip, bool loop) {
    AudioSource* source = audioSource.Get();
    if (!source || !clip) {
        return;
    }
    // Must be read before the clip is moved into the source, which leaves this pointer empty.
    float length = clip->Length();
    source->clip = std::move(clip);
    source->loop = loop;
    source->Play();
    // A 1.5 second clip sends the object back after 1.6 seconds.
    StartSequence(ReturnAfter(length + 0.1f));
}

Sequence SoundFx::ReturnAfter(float seconds) {
    co_await WaitSeconds{seconds};
    auto* pooled = GetGameObject()->GetComponent<PooledObject>();
    if (ObjectPool* pool = pooled ? pooled->pool.Get() : nullptr) {
        pool->ReturnObject(GetGameObject());
    }
}

KIVRANA_COMPONENT(SoundFx) {
    KV_FIELD(audioSource);
}

} // namespace kivrana
