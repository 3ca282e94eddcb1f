/*
 * Turns WAV and Ogg Vorbis files into 16-bit interleaved samples. A load goes through the asset
 * system, which calls the loader registered here at static initialisation; that reads the bytes
 * and lets the decoder pick a format by the leading signature. Failures travel back as a null clip
 * with an error text, which the load logs.
 */
#include "platform/audio/AudioClip.h"

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/RegularFile.h"

#include <stb_vorbis.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace kivrana {
namespace {

// Reads little-endian whatever the host's byte order: 44 AC 00 00 gives 44100. The casts to
// uint8_t stop a signed char from spreading its sign bit. The caller must make sure that four
// bytes exist at the offset.
uint32_t U32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}

uint16_t U16(const std::string& b, size_t at) {
    return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}

struct WavFormat {
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
};

bool ConvertWav(const WavFormat& f, const std::string& b, size_t at, size_t size, AudioClip& clip,
                std::string* error) {
    constexpr uint16_t kPcm = 1, kFloat = 3;
    size_t bytesPerSample = f.bits / 8;
    bool supported =
        (f.format == kPcm && (f.bits == 8 || f.bits == 16)) || (f.format == kFloat && f.bits == 32);
    // Has to precede the division below, as a depth under 8 bits makes the bytes per sample 0.
    if (!supported || f.channels == 0 || f.rate == 0) {
        *error = "unsupported WAV encoding (PCM 8/16-bit or 32-bit float only)";
        return false;
    }
    // Rounds down, so a cut-off sample at the end is dropped: 7 bytes of 16-bit sound give 3
    // samples.
    size_t count = size / bytesPerSample;
    clip.samples.resize(count);
    for (size_t i = 0; i < count; ++i) {
        size_t p = at + i * bytesPerSample;
        if (f.bits == 8) {
            // 8-bit WAV is unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255
            // becomes 32512.
            clip.samples[i] = int16_t((int(uint8_t(b[p])) - 128) << 8);
        } else if (f.bits == 16) {
            clip.samples[i] = int16_t(U16(b, p));
        } else {
            uint32_t bits = U32(b, p);
            float v;
            std::memcpy(&v, &bits, sizeof v);
            // Clamping keeps loud samples from wrapping around; 1.0 maps to 32767 and -1.0 to
            // -32767.
            clip.samples[i] = int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
        }
    }
    clip.sampleRate = int(f.rate);
    clip.channels = f.channels;
    return true;
}

bool DecodeWav(const std::string& b, AudioClip& clip, std::string* error) {
    WavFormat f;
    bool haveFormat = false;
    // Chunks start after the 12-byte RIFF header. The loop condition guarantees a full chunk
    // header, so the body offset cannot lie past the end.
    for (size_t at = 12; at + 8 <= b.size();) {
        std::string id = b.substr(at, 4);
        size_t size = U32(b, at + 4);
        size_t body = at + 8;
        if (body + size > b.size()) {
            size = b.size() - body; // a truncated last chunk keeps what is there
        }
        if (id == "fmt " && size >= 16) {
            f = {U16(b, body), U16(b, body + 2), U16(b, body + 14), U32(b, body + 4)};
            constexpr uint16_t kExtensible = 0xFFFE;
            if (f.format == kExtensible && size >= 26) {
                // The extensible format keeps the real encoding in the first two bytes of its
                // subformat field, 24 bytes into the chunk.
                f.format = U16(b, body + 24);
            }
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                *error = "WAV data before its format";
                return false;
            }
            return ConvertWav(f, b, body, size, clip, error);
        }
        // Chunks are padded to even length: a 5-byte body at 20 puts the next chunk at 26.
        at = body + size + (size & 1);
    }
    *error = "WAV without sound data";
    return false;
}

bool DecodeOgg(const std::string& b, AudioClip& clip, std::string* error) {
    int channels = 0, rate = 0;
    short* out = nullptr;
    int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(b.data()), int(b.size()),
                                          &channels, &rate, &out);
    if (frames < 0 || !out || channels <= 0) {
        std::free(out);
        *error = "broken Ogg Vorbis data";
        return false;
    }
    // The decoder counts frames per channel, hence the multiplication. Its buffer comes from
    // malloc, so it is copied and then freed.
    clip.samples.assign(out, out + size_t(frames) * size_t(channels));
    std::free(out);
    clip.channels = channels;
    clip.sampleRate = rate;
    return true;
}

std::shared_ptr<Asset> LoadClipAsset(const std::string& path, std::string* error) {
    std::string bytes;
    if (!Assets::ReadResource(path, kMaxAssetFileBytes, &bytes, error)) {
        return nullptr;
    }
    return AudioClip::Decode(bytes, error);
}

// Only the initialiser's side effect matters; the constant is not read.
[[maybe_unused]] const bool kRegistered = [] {
    Assets::RegisterLoader(typeid(AudioClip), "AudioClip", &LoadClipAsset);
    return true;
}();

} // namespace

std::string AudioClip::Name() const {
    return std::filesystem::path(Path()).stem().string();
}

std::shared_ptr<AudioClip> AudioClip::Decode(const std::string& bytes, std::string* error) {
    auto clip = std::make_shared<AudioClip>();
    bool ok = false;
    // The length test comes first because compare throws when its start lies past the end of the
    // string.
    if (bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0) {
        ok = DecodeWav(bytes, *clip, error);
    } else if (bytes.size() >= 4 && bytes.compare(0, 4, "OggS") == 0) {
        ok = DecodeOgg(bytes, *clip, error);
    } else {
        *error = "neither WAV nor Ogg Vorbis";
    }
    return ok ? clip : nullptr;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    std::string error;
    bool first = false;
    auto asset = Assets::Load(typeid(AudioClip), path, &error, &first);
    if (!asset) {
        if (first) {
            Log::Warning("sound " + path + ": " + error + "; it plays nothing");
        }
        return nullptr;
    }
    return std::dynamic_pointer_cast<AudioClip>(asset);
}

} // namespace kivrana
