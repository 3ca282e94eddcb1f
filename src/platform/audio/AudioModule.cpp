/*
 * Carries the state of the enabled AudioSources over to OpenAL, one way: nothing read from the
 * device flows back into a source. Each Render runs Device::Sync, which finds or makes a Voice per
 * source, brings its clip and one-shots into line, drops voices whose source has left the enabled
 * list and then places the listener. Serial numbers tell a restart from a clip that merely goes
 * on. Without a device device_ stays null, and Render and the queries return at once.
 */
#include "platform/audio/AudioModule.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace kivrana {
namespace {

// Puts the index in the high 32 bits and the generation in the low ones: index 3, generation 2
// gives 0x300000002. Ids that share an index but differ in generation therefore get separate
// voices.
uint64_t Key(const Object& o) {
    return uint64_t(o.Id().index) << 32 | o.Id().generation;
}

// The game is left-handed, OpenAL right-handed: z flips at this boundary.
void SetPosition(ALuint source, const Vector3& p) {
    alSource3f(source, AL_POSITION, p.x, p.y, -p.z);
}

} // namespace

struct AudioModule::Device {
    struct OneShotVoice {
        ALuint source = 0;
        uint64_t serial = 0;
    };
    struct Voice {
        ALuint source = 0;
        // The PlaySerial last acted on. It starts at 0 like the source's own, so a source that
        // never played or stopped triggers nothing.
        uint64_t serial = 0;
        // Highest one-shot serial started so far; AudioSource numbers them from 1, so 0 means
        // none.
        uint64_t lastOneShot = 0;
        std::vector<OneShotVoice> oneShots;
        bool seen = false;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    // The stored shared_ptr keeps the clip alive, so its address, which is the key, cannot be
    // reused by another clip.
    std::unordered_map<const AudioClip*, std::pair<std::shared_ptr<AudioClip>, ALuint>> buffers;
    std::unordered_map<uint64_t, Voice> voices;

    ~Device() {
        // The order matters: OpenAL deletes sources and buffers only through a current context,
        // and refuses to delete a buffer that a source still uses. So sources go first, then
        // buffers, context and device.
        for (auto& [key, voice] : voices) {
            Release(voice);
        }
        for (auto& [clip, entry] : buffers) {
            alDeleteBuffers(1, &entry.second);
        }
        alcMakeContextCurrent(nullptr);
        if (context) {
            alcDestroyContext(context);
        }
        if (device) {
            alcCloseDevice(device);
        }
    }

    static void Release(Voice& voice) {
        for (OneShotVoice& shot : voice.oneShots) {
            alSourceStop(shot.source);
            alDeleteSources(1, &shot.source);
        }
        voice.oneShots.clear();
        if (voice.source) {
            alSourceStop(voice.source);
            alDeleteSources(1, &voice.source);
            voice.source = 0;
        }
    }

    ALuint Buffer(const std::shared_ptr<AudioClip>& clip) {
        if (auto it = buffers.find(clip.get()); it != buffers.end()) {
            return it->second.second;
        }
        ALuint buffer = 0;
        if (clip->channels == 1 || clip->channels == 2) {
            alGenBuffers(1, &buffer);
            alBufferData(buffer, clip->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                         clip->samples.data(), ALsizei(clip->samples.size() * sizeof(int16_t)),
                         clip->sampleRate);
        } else {
            Log::Warning("sound " + clip->Path() + ": " + std::to_string(clip->channels) +
                         " channels cannot be played (mono or stereo only)");
        }
        // A clip with an unsupported channel count is stored with buffer 0, so its warning is
        // logged once and not at every play.
        buffers[clip.get()] = {clip, buffer};
        return buffer;
    }

    static ALint State(ALuint source) {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state;
    }

    void Place(ALuint source, const AudioSource& s, float gain) {
        alSourcef(source, AL_GAIN, s.mute ? 0.0f : gain);
        // OpenAL needs a pitch above 0, so a pitch of 0 becomes 0.01 here and SyncClip pauses the
        // clip's voice instead.
        alSourcef(source, AL_PITCH, std::max(s.pitch, 0.01f));
        // A non-spatial source sits at the origin relative to the listener, so it sounds the same
        // wherever the listener goes.
        alSourcei(source, AL_SOURCE_RELATIVE, s.spatial ? AL_FALSE : AL_TRUE);
        SetPosition(source, s.spatial ? s.GetTransform()->Position() : Vector3());
    }

    void SyncClip(Voice& voice, const AudioSource& s) {
        if (!voice.source) {
            alGenSources(1, &voice.source);
        }
        // A changed serial means Play or Stop was called since the last sync, even if the source
        // looks the same as before, as after a restart.
        if (voice.serial != s.PlaySerial()) {
            voice.serial = s.PlaySerial();
            alSourceStop(voice.source);
            // OpenAL rejects a buffer change on a playing or paused source, hence the stop first.
            alSourcei(voice.source, AL_BUFFER, 0);
            if (s.ClipPlaying()) {
                alSourcei(voice.source, AL_BUFFER, ALint(Buffer(s.clip)));
                // Joins at the source's own position, which may be past 0 by the time the voice
                // starts.
                alSourcef(voice.source, AL_SEC_OFFSET, s.Time());
                alSourcePlay(voice.source);
            }
        }
        alSourcei(voice.source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
        Place(voice.source, s, s.volume);
        // Read after the restart above, so a clip started at pitch 0 is paused in the same pass. A
        // voice that has already run out reads as stopped, matches no branch and is not started
        // again.
        ALint state = State(voice.source);
        if (!s.ClipPlaying() && state == AL_PLAYING) {
            alSourceStop(voice.source);
        } else if (s.ClipPlaying() && s.pitch <= 0 && state == AL_PLAYING) {
            alSourcePause(voice.source);
        } else if (s.ClipPlaying() && s.pitch > 0 && state == AL_PAUSED) {
            alSourcePlay(voice.source);
        }
    }

    void SyncOneShots(Voice& voice, const AudioSource& s) {
        const auto& wanted = s.OneShots();
        // Frees a voice when its one-shot has left the source's list or when the device has
        // finished it, whichever comes first.
        std::erase_if(voice.oneShots, [&](OneShotVoice& shot) {
            bool kept = std::any_of(wanted.begin(), wanted.end(),
                                    [&](const AudioSource::OneShot& w) { return w.serial == shot.serial; });
            if (kept && State(shot.source) != AL_STOPPED) {
                return false;
            }
            alSourceStop(shot.source);
            alDeleteSources(1, &shot.source);
            return true;
        });
        for (const AudioSource::OneShot& w : wanted) {
            // Serials only grow, so this skips one-shots already started, including one the device
            // has finished while the source still lists it.
            if (w.serial <= voice.lastOneShot) {
                continue;
            }
            voice.lastOneShot = w.serial;
            OneShotVoice shot{0, w.serial};
            alGenSources(1, &shot.source);
            alSourcei(shot.source, AL_BUFFER, ALint(Buffer(w.clip)));
            Place(shot.source, s, s.volume * w.volumeScale);
            alSourcePlay(shot.source);
            voice.oneShots.push_back(shot);
        }
    }

    void PlaceListener() {
        AudioListener* listener = AudioListener::Current();
        // With no listener enabled, the device keeps the last placement.
        if (!listener) {
            return;
        }
        Transform* t = listener->GetTransform();
        Vector3 p = t->Position(), f = t->Forward(), u = t->Up();
        alListener3f(AL_POSITION, p.x, p.y, -p.z);
        // OpenAL takes the forward vector followed by the up vector; both get the same z flip as
        // positions.
        const ALfloat orientation[6] = {f.x, f.y, -f.z, u.x, u.y, -u.z};
        alListenerfv(AL_ORIENTATION, orientation);
    }

    void Sync() {
        // Mark and sweep: voices left unseen after the pass over the enabled sources belong to
        // disabled or destroyed ones, and are released before they are erased.
        for (auto& [key, voice] : voices) {
            voice.seen = false;
        }
        for (AudioSource* s : AudioSource::Enabled()) {
            Voice& voice = voices[Key(*s)];
            voice.seen = true;
            SyncClip(voice, *s);
            SyncOneShots(voice, *s);
        }
        for (auto it = voices.begin(); it != voices.end();) {
            if (it->second.seen) {
                ++it;
            } else {
                Release(it->second);
                it = voices.erase(it);
            }
        }
        PlaceListener();
    }
};

AudioModule::AudioModule(bool headless) {
    if (headless) {
        return;
    }
    auto device = std::make_unique<Device>();
    device->device = alcOpenDevice(nullptr);
    if (device->device) {
        device->context = alcCreateContext(device->device, nullptr);
    }
    // On failure the local Device goes out of scope, and its destructor closes whatever was
    // opened; device_ stays null.
    if (!device->context || !alcMakeContextCurrent(device->context)) {
        Log::Warning("audio: no sound device could be opened; the game plays silently");
        return;
    }
    const ALCchar* name = alcGetString(device->device, ALC_DEVICE_SPECIFIER);
    deviceName_ = name ? name : "OpenAL";
    device_ = std::move(device);
}

// Defined here because unique_ptr needs the complete Device type to delete it.
AudioModule::~AudioModule() = default;

std::optional<AudioModule::VoiceState> AudioModule::DeviceVoice(const AudioSource& source) const {
    if (!device_) {
        return std::nullopt;
    }
    auto it = device_->voices.find(Key(source));
    // A voice appears at the first Render after its source is enabled; until then there is nothing
    // to report.
    if (it == device_->voices.end() || !it->second.source) {
        return std::nullopt;
    }
    ALuint s = it->second.source;
    VoiceState v;
    v.playing = Device::State(s) == AL_PLAYING;
    alGetSourcef(s, AL_PITCH, &v.pitch);
    alGetSourcef(s, AL_GAIN, &v.gain);
    ALint looping = AL_FALSE;
    alGetSourcei(s, AL_LOOPING, &looping);
    v.looping = looping == AL_TRUE;
    return v;
}

size_t AudioModule::DeviceOneShots(const AudioSource& source) const {
    if (!device_) {
        return 0;
    }
    auto it = device_->voices.find(Key(source));
    if (it == device_->voices.end()) {
        return 0;
    }
    return size_t(std::count_if(it->second.oneShots.begin(), it->second.oneShots.end(),
                                [](const auto& shot) { return Device::State(shot.source) == AL_PLAYING; }));
}

void AudioModule::Render() {
    if (device_) {
        device_->Sync();
    }
}

} // namespace kivrana
