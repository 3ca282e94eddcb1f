/*
 * Packs small WAV files byte by byte in memory and checks what AudioClip::Decode makes of them,
 * both samples it must match exactly and input it must refuse with an error text. Then it loads
 * the game's own sounds and holds them to a mono format, a length range and a minimum loudness.
 * The last test goes through a whole engine: it writes a scene that names a bad clip, listens to
 * the log through a sink and counts the lines naming the file.
 */
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace kivrana {
namespace {

// Low byte first, as WAV numbers are stored: 22050 is 0x5622 and goes out as 0x22, 0x56.
void Put16(std::string& s, uint16_t v) {
    s += char(v & 0xFF);
    s += char(v >> 8);
}
void Put32(std::string& s, uint32_t v) {
    Put16(s, uint16_t(v & 0xFFFF));
    Put16(s, uint16_t(v >> 16));
}

// A RIFF/WAVE file around raw sample bytes; an odd-sized extra chunk comes first to test padding.
std::string Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, const std::string& data) {
    std::string fmt;
    Put16(fmt, format);
    Put16(fmt, channels);
    Put32(fmt, rate);
    // Bytes per second, then below it bytes per frame: 16-bit mono at 22050 gives 44100 and 2.
    Put32(fmt, rate * channels * bits / 8);
    Put16(fmt, uint16_t(channels * bits / 8));
    Put16(fmt, bits);
    std::string body = "WAVE";
    body += "LIST";
    // The size says 3 although 4 bytes follow, because a RIFF chunk's pad byte is not counted. A
    // reader that steps by the bare size would land on the pad byte and miss the format chunk. The
    // zero is added as a char, since one inside the literal would end the string there.
    Put32(body, 3);
    body += std::string("abc") + '\0';
    body += "fmt ";
    Put32(body, uint32_t(fmt.size()));
    body += fmt;
    body += "data";
    Put32(body, uint32_t(data.size()));
    body += data;
    std::string file = "RIFF";
    // The RIFF size covers all that follows it, the WAVE tag included, so it can be written only
    // once the body is complete.
    Put32(file, uint32_t(body.size()));
    return file + body;
}

TEST(AudioClips, DecodesWavEncodings) {
    std::string pcm16;
    for (int16_t v : {int16_t(0), int16_t(32767), int16_t(-32768), int16_t(1000)}) {
        Put16(pcm16, uint16_t(v));
    }
    // 8-bit WAV samples are unsigned with silence at 128, so 255 becomes 127 << 8 and 0 becomes
    // -128 << 8, which is -32768.
    std::string pcm8 = {char(128), char(255), char(0), char(128)};
    std::string f32;
    for (float v : {0.0f, 1.0f, -1.0f, 0.5f}) {
        uint32_t bits;
        // Copies the float's bit pattern, so Put32 writes its IEEE bytes and not a converted
        // number.
        std::memcpy(&bits, &v, 4);
        Put32(f32, bits);
    }
    struct Case {
        const char* what;
        std::string file;
        int channels;
        std::vector<int16_t> expected;
    };
    // Samples stay interleaved, so the stereo case expects four values for two frames. Floats are
    // scaled by 32767, which makes -1.0 come out as -32767 and 0.5, at 16383.5, round to 16384.
    const Case cases[] = {
        {"16-bit mono", Wav(1, 1, 22050, 16, pcm16), 1, {0, 32767, -32768, 1000}},
        {"8-bit stereo", Wav(1, 2, 22050, 8, pcm8), 2, {0, 127 << 8, -32768, 0}},
        {"float mono", Wav(3, 1, 22050, 32, f32), 1, {0, 32767, -32767, 16384}},
    };
    for (const Case& c : cases) {
        std::string error;
        auto clip = AudioClip::Decode(c.file, &error);
        ASSERT_TRUE(clip) << c.what << ": " << error;
        EXPECT_EQ(clip->channels, c.channels) << c.what;
        EXPECT_EQ(clip->sampleRate, 22050) << c.what;
        EXPECT_EQ(clip->samples, c.expected) << c.what;
    }
}

TEST(AudioClips, RejectsWhatItCannotDecode) {
    // The 24-bit case holds two whole samples, so its depth is what must be refused. In the cut
    // file the extra chunk pushes the format body to offset 32, so 44 bytes end 12 bytes into it
    // and no data chunk follows.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"text", "hello, this is not a sound at all"},
        {"24-bit", Wav(1, 1, 22050, 24, std::string(6, '\0'))},
        {"no data", Wav(1, 1, 22050, 16, "").substr(0, 44)},
        {"broken ogg", "OggS" + std::string(200, 'x')},
    };
    for (const auto& [what, bytes] : cases) {
        std::string error;
        EXPECT_FALSE(AudioClip::Decode(bytes, &error)) << what;
        EXPECT_FALSE(error.empty()) << what;
    }
}

TEST(AudioClips, TheGamesSoundsDecodeAsShortMonoClips) {
    struct Case {
        const char* name;
        float minSeconds, maxSeconds;
    };
    const Case cases[] = {
        {"engine_truck", 1, 4},
        {"engine_crane", 1, 4},
        {"engine_loader", 1, 4},
        {"horn", 0.3f, 2},
        {"engine_start", 0.5f, 3},
        {"engine_stop", 0.5f, 3},
        {"indicator_tick", 0.02f, 0.5f},
        {"suspension", 0.5f, 3},
        {"suspension_stop", 0.2f, 2},
        {"door_clunk", 0.1f, 1},
        {"lift_hum", 1, 4},
        {"hydraulic_whine", 1, 4},
        {"button_click", 0.02f, 0.3f},
        {"coupling_clunk", 0.1f, 1},
        {"music_calm", 20, 30},
    };
    test::TestEngine t;
    for (const Case& c : cases) {
        auto clip = AudioClip::Load(std::string("sounds/") + c.name + ".wav");
        ASSERT_TRUE(clip) << c.name;
        EXPECT_EQ(clip->Name(), c.name);
        EXPECT_EQ(clip->channels, 1) << c.name;
        EXPECT_EQ(clip->sampleRate, 22050) << c.name;
        EXPECT_GE(clip->Length(), c.minSeconds) << c.name;
        EXPECT_LE(clip->Length(), c.maxSeconds) << c.name;
        // The loudest sample of either sign. The limit of 8000 is about a quarter of the 16-bit
        // range.
        int16_t peak = 0;
        for (int16_t v : clip->samples) {
            peak = std::max<int16_t>(peak, int16_t(std::abs(v)));
        }
        EXPECT_GT(peak, 8000) << c.name << " is audible";
    }
}

// A scene naming a clip that is missing or broken: one line naming the file, the source is silent.
TEST(AudioClips, MissingOrBrokenClipLogsOneLineAndPlaysNothing) {
    test::TempDir dir;
    // The resources directory is shared by the whole process, so it is put back at the end for the
    // tests that run later.
    auto saved = Assets::ResourcesDir();
    Assets::SetResourcesDir(dir.Path());
    dir.Write("sounds/broken.wav", "RIFF....WAVEjunk");
    for (const char* clipName : {"sounds/missing_horn.wav", "sounds/broken.wav"}) {
        dir.Write("scenes/S.json", std::string(R"({"objects": [{"id": "Truck", "components": [)"
                                               R"({"type": "AudioSource", "clip": ")") +
                                       clipName + R"("}]}]})");
        std::vector<std::string> lines;
        // The sink is in place before the engine exists, so lines logged while the scene loads are
        // caught too. Each line is copied, since a string_view does not own its text.
        int sink = Log::AddSink([&](std::string_view line) { lines.emplace_back(line); });
        Log::SetQuiet(true);
        {
            test::TestEngine t;
            std::string error;
            ASSERT_TRUE(t.engine().LoadSceneNow("S", &error)) << error;
            auto* source = GameObject::Find("Truck")->GetComponent<AudioSource>();
            source->Play();
            EXPECT_FALSE(source->IsPlaying()) << clipName;
            // Frames after the failed Play give a source that tries its clip again the chance to
            // log a second line, which the count below would show.
            t.Frames(2);
        }
        Log::SetQuiet(false);
        Log::RemoveSink(sink);
        std::string file = std::filesystem::path(clipName).filename().string();
        int naming = 0;
        for (const std::string& line : lines) {
            naming += line.find(file) != std::string::npos ? 1 : 0;
        }
        EXPECT_EQ(naming, 1) << clipName;
    }
    Assets::SetResourcesDir(saved);
}

} // namespace
} // namespace kivrana
